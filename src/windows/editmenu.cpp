/*
 * Builds one Edit menu and returns the same one on later calls. Each entry has a standard shortcut
 * and, when triggered, invokes a slot by name on the widget that has the focus at that moment;
 * with no focused widget nothing happens.
 */
#include "windows/editmenu.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace {

void addEditAction(QMenu* menu, const QString& title, QKeySequence::StandardKey key, const char* slot)
{
    QAction* action = menu->addAction(title);
    action->setShortcut(QKeySequence(key));
    QObject::connect(action, &QAction::triggered, menu, [slot] {
        if (QWidget* focused = QApplication::focusWidget())
            QMetaObject::invokeMethod(focused, slot);
    });
}

} // namespace

QMenu* installEditMenu()
{
    // The QPointer turns null once the menu is deleted elsewhere, so the next call builds a new
    // menu instead of returning a dangling pointer.
    static QPointer<QMenu> menu;
    if (menu)
        return menu;
    menu = new QMenu(QStringLiteral("Edit"));
    addEditAction(menu, QStringLiteral("Cut"), QKeySequence::Cut, "cut");
    addEditAction(menu, QStringLiteral("Copy"), QKeySequence::Copy, "copy");
    addEditAction(menu, QStringLiteral("Paste"), QKeySequence::Paste, "paste");
    addEditAction(menu, QStringLiteral("Select All"), QKeySequence::SelectAll, "selectAll");
    return menu;
}
