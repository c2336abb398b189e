/*
 * Keeps a shared table from shortcut id to action, grabs the keys from the platform, and runs the
 * action when a press for that id comes back. A GlobalHotKey adds its entry on construction and
 * removes it on destruction through a reference, so the table must outlive it. Presses go through
 * the scheduler, not straight to the action.
 */
#include "core/base/globalhotkey.h"

#include "core/platform/hotkeys.h"
#include "core/platform/scheduler.h"

#include <QCoreApplication>
#include <QStringList>

HotKeyTable::HotKeyTable(HotKeys& keys, Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_keys(keys), m_scheduler(scheduler)
{
}

quint32 HotKeyTable::add(quint32 keyCode, quint32 modifiers, std::function<void()> action, bool& registered)
{
    if (!m_installed) {
        m_installed = true;
        connect(&m_keys, &HotKeys::pressed, this, &HotKeyTable::pressed);
        connect(&m_keys, &HotKeys::granted, this, [this](quint32 id, const QString& keys) {
            if (m_handlers.contains(id))
                Q_EMIT granted(id, keys);
        });
        connect(&m_keys, &HotKeys::refused, this, [this](quint32 id) {
            if (m_handlers.contains(id))
                Q_EMIT refused(id);
        });
    }
    const quint32 id = m_nextId++;
    // Stored before the grab, since the granted and refused handlers above drop ids the table does
    // not hold.
    m_handlers.insert(id, std::move(action));
    registered = m_keys.grab(id, keyCode, modifiers);
    return id;
}

void HotKeyTable::remove(quint32 id, bool registered)
{
    if (registered)
        m_keys.release(id);
    m_handlers.remove(id);
}

void HotKeyTable::pressed(quint32 id)
{
    // The action is looked up when the timer runs, not now: if the shortcut is removed in between,
    // value() gives an empty function and nothing is called.
    m_scheduler.after(0, this, [this, id] {
        // A copy: the action may release its own registration, and with it the table's entry.
        const std::function<void()> action = m_handlers.value(id);
        if (action)
            action();
    });
}

// add() writes m_registered while m_id is being initialised, so m_registered must stay declared
// before m_id; otherwise its default of false would overwrite the answer.
GlobalHotKey::GlobalHotKey(HotKeyTable& table, quint32 keyCode, quint32 modifiers,
                           std::function<void()> action)
    : m_table(table), m_id(table.add(keyCode, modifiers, std::move(action), m_registered))
{
}

GlobalHotKey::~GlobalHotKey()
{
    m_table.remove(m_id, m_registered);
}

QString GlobalHotKey::describe(quint32 keyCode, quint32 modifiers)
{
    QStringList parts;
    if (modifiers & HotKeyCode::control)
        parts.append(QCoreApplication::translate("GlobalHotKey", "Ctrl"));
    if (modifiers & HotKeyCode::option)
        parts.append(QCoreApplication::translate("GlobalHotKey", "Alt"));
    if (modifiers & HotKeyCode::shift)
        parts.append(QCoreApplication::translate("GlobalHotKey", "Shift"));
    if (modifiers & HotKeyCode::command)
        parts.append(QCoreApplication::translate("GlobalHotKey", "Super"));
    // Other keys show their number: control and option with key code 65 give "Ctrl+Alt+key 65".
    if (keyCode == HotKeyCode::space)
        parts.append(QCoreApplication::translate("GlobalHotKey", "Space"));
    else if (keyCode == HotKeyCode::escape)
        parts.append(QCoreApplication::translate("GlobalHotKey", "Escape"));
    else
        parts.append(QCoreApplication::translate("GlobalHotKey", "key %1").arg(keyCode));
    return parts.join(QLatin1Char('+'));
}
