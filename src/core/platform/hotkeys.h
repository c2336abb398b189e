#pragma once

#include <QObject>

// The key codes and modifier bits of desktop-wide shortcuts, the same on every platform; each
// platform maps them to its own keys.
namespace HotKeyCode {
inline constexpr quint32 space = 49;
inline constexpr quint32 escape = 53;
inline constexpr quint32 command = 256;
inline constexpr quint32 shift = 512;
inline constexpr quint32 option = 2048;
inline constexpr quint32 control = 4096;
} // namespace HotKeyCode

// Desktop-wide keyboard shortcuts: a combination taken from every program while it is grabbed,
// named by the HotKeyCode values.
class HotKeys : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HotKeys)

public:
    explicit HotKeys(QObject* parent = nullptr) : QObject(parent) {}
    ~HotKeys() override = default;

    /// Takes the combination for `id`, whatever lock keys are on. False, holding nothing, when the
    /// desktop refuses it (another program holds it, or there are no desktop-wide shortcuts).
    virtual bool grab(quint32 id, quint32 keyCode, quint32 modifiers) = 0;
    /// Gives the combination of `id` back; unknown ids are ignored.
    virtual void release(quint32 id) = 0;

Q_SIGNALS:
    /// The combination of `id` was pressed (once per press; held keys do not repeat).
    void pressed(quint32 id);
    /// A desktop that grants combinations later (the desktop portal) gave `id` the keys it names
    /// in its own words, which the user may have chosen instead of the combination asked for.
    void granted(quint32 id, const QString& keys);
    /// Such a desktop refused the combination of `id`.
    void refused(quint32 id);
};
