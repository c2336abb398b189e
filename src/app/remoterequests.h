#pragma once

#include "app/instanceprotocol.h"

#include <functional>

class Pointer;
class ShelfManager;

// Carries out what another start of Lumbrel or its command line asked for over the socket.
class RemoteRequests final
{
public:
    RemoteRequests(ShelfManager& shelves, Pointer& pointer, std::function<void()> openMenu);

    void handle(const InstanceProtocol::Request& request);

private:
    void add(const InstanceProtocol::Request& request);
    void showAll(bool shown);

    ShelfManager& m_shelves;
    Pointer& m_pointer;
    std::function<void()> m_openMenu;
};
