#pragma once

#include "core/platform/hotkeys.h"

#include <QHash>
#include <QObject>
#include <QtGlobal>

#include <functional>

class Scheduler;

// What all desktop-wide shortcuts of the process share: the ids, and the table from id to action.
// It listens to the platform's presses from the first registration on. Main thread only.
class HotKeyTable final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HotKeyTable)

public:
    HotKeyTable(HotKeys& keys, Scheduler& scheduler, QObject* parent = nullptr);

Q_SIGNALS:
    /// The desktop gave the shortcut of `id` the keys it names, maybe others than asked for.
    void granted(quint32 id, const QString& keys);
    /// The desktop refused the shortcut of `id` after its registration seemed to succeed.
    void refused(quint32 id);

private:
    friend class GlobalHotKey;

    /// Registers the action under a fresh id; `registered` tells whether the desktop gave the keys.
    quint32 add(quint32 keyCode, quint32 modifiers, std::function<void()> action, bool& registered);
    void remove(quint32 id, bool registered);
    void pressed(quint32 id);

    HotKeys& m_keys;
    Scheduler& m_scheduler;
    bool m_installed = false;
    quint32 m_nextId = 1;
    QHash<quint32, std::function<void()>> m_handlers;
};

// One desktop-wide shortcut, from construction to destruction. Its action runs on the main thread,
// always later than the press, never inside it; the action may create or destroy shortcuts,
// its own included. A combination another program holds registers nothing and never fires.
class GlobalHotKey final
{
    Q_DISABLE_COPY_MOVE(GlobalHotKey)

public:
    GlobalHotKey(HotKeyTable& table, quint32 keyCode, quint32 modifiers, std::function<void()> action);
    ~GlobalHotKey();

    quint32 id() const { return m_id; }
    /// Whether the desktop gave this shortcut to Lumbrel.
    bool isRegistered() const { return m_registered; }
    /// "Ctrl+Alt+Space" and the like, for messages.
    static QString describe(quint32 keyCode, quint32 modifiers);

private:
    HotKeyTable& m_table;
    bool m_registered = false;
    quint32 m_id;
};
