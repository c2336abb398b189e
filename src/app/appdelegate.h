#pragma once

#include "core/base/hotkeystate.h"
#include "core/base/services.h"

#include <QObject>

#include <memory>

class ClipboardHistory;
class GlobalHotKey;
class Jobs;
class ShakeDetector;
struct DesktopInput;
class ShelfManager;
class Updater;

// The spine of the program: the launch sequence in its order, the start of the shelf features,
// and the save when Lumbrel quits.
class AppDelegate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    AppDelegate(const Services& services, ShelfManager& shelves, ClipboardHistory& history,
                QObject* parent = nullptr);

    ~AppDelegate() override;

    /// The desktop-wide input for the shake gesture and Ctrl+Alt+Space; before launch(), which
    /// leaves both off without it. It must outlive the delegate.
    void setDesktopInput(const DesktopInput& input) { m_input = &input; }
    /// The updater whose verdict may suspend the shelf features; before launch(), which starts it.
    /// It must outlive the delegate.
    void setUpdater(Updater& updater) { m_updater = &updater; }
    /// The running jobs: the clean-up keeps what they write, and quitting stops them first.
    void setJobs(Jobs& jobs) { m_jobs = &jobs; }

    /// How long quitting waits for the jobs it stopped.
    static constexpr double kJobsWait = 2.0;

    /// Runs the launch sequence once; later calls do nothing.
    void launch();
    /// Every way of quitting ends here, once: stops the running jobs (what finished in time joins
    /// its shelf), saves what must survive the restart, and removes what no saved shelf shows.
    void terminate();

    bool shelvesRestored() const { return m_shelvesRestored; }
    HotKeyState hotKeyState() const { return m_hotKeyState; }
    /// "Ctrl+Alt+Space", for menus and messages.
    static QString hotKeyKeys();

    /// Suspends the shelf features while an update is required: copies are no longer recorded
    /// and every shelf panel is hidden, its shelf kept. The next apply() resumes them.
    void suspend();

Q_SIGNALS:
    /// Lumbrel took the shortcut that shows and hides the shelves (`keys` names it for menus), or
    /// gave it up (`keys` empty): no hint may promise it while another program holds it, while it is
    /// switched off or without X11. hotKeyState() says which.
    void hotKeyChanged(const QString& keys);
    /// The first launch of this user's Lumbrel started its features: the welcome should show.
    /// Once per user: welcomeShown is set before.
    void welcomeRequested();

private:
    /// Starts the shelf features, restoring the saved shelves the first time, or suspends them
    /// while an update is required.
    void apply();
    /// Wires the shake to the shelves and takes Ctrl+Alt+Space; says so when X11 is missing.
    void installDesktopInput();
    /// Holds Ctrl+Alt+Space while hotkeyEnabled is on and gives it back while it is off.
    void applyHotKey();
    void hotKeyPressed();

    Services m_services;
    ShelfManager& m_shelves;
    ClipboardHistory& m_history;
    bool m_launched = false;
    bool m_terminated = false;
    bool m_shelvesRestored = false;
    const DesktopInput* m_input = nullptr;
    Updater* m_updater = nullptr;
    Jobs* m_jobs = nullptr;
    ShakeDetector* m_shake = nullptr;
    std::unique_ptr<GlobalHotKey> m_hotKey;
    HotKeyState m_hotKeyState = HotKeyState::Unavailable;
    bool m_toldHotKeyTaken = false;
};
