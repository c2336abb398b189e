#pragma once

#include <QObject>

// Desktop-wide keyboard shortcuts: a combination taken from every program while it is grabbed.
// Key codes and modifiers are the public constants of GlobalHotKey (Space 49, Escape 53; Command
// 256, Shift 512, Option 2048, Control 4096).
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
};
