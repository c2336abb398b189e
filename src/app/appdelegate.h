#pragma once

#include "app/services.h"

#include <QObject>

class ShelfManager;

// The spine of the program: the launch sequence in its order, the start of the shelf features,
// and the save when Lumbrel quits.
class AppDelegate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    AppDelegate(const Services& services, ShelfManager& shelves, QObject* parent = nullptr);

    /// Runs the launch sequence once; later calls do nothing.
    void launch();
    /// Every way of quitting ends here, once: saves what must survive the restart.
    void terminate();

    bool shelvesRestored() const { return m_shelvesRestored; }

private:
    /// Starts the shelf features, restoring the saved shelves the first time.
    void apply();

    Services m_services;
    ShelfManager& m_shelves;
    bool m_launched = false;
    bool m_terminated = false;
    bool m_shelvesRestored = false;
};
