#pragma once

#include "app/instanceprotocol.h"

#include <functional>

class Pointer;
class ShelfManager;

// Carries out what another start of Lumbrel or its command line asked for over the socket.
class RemoteRequests final
{
public:
    /// `suspension` tells why shelves may not open now (an update is required), or nothing.
    RemoteRequests(ShelfManager& shelves, Pointer& pointer, std::function<void()> openMenu,
                   std::function<QString()> suspension = {});

    /// Why `request` is refused now, or an empty string: nothing that opens a shelf is done while
    /// the shelves are suspended, so nothing can be saved over the shelves not restored yet.
    QString refusal(const InstanceProtocol::Request& request) const;
    void handle(const InstanceProtocol::Request& request);

private:
    void add(const InstanceProtocol::Request& request);
    void showAll(bool shown);

    ShelfManager& m_shelves;
    Pointer& m_pointer;
    std::function<void()> m_openMenu;
    std::function<QString()> m_suspension;
};
