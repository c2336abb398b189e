/*
 * Builds an Edit menu whose entries call a slot, by name, on the widget that has the focus when
 * the entry is chosen. The menu has no parent and is held by a static QPointer: should it be
 * deleted, the next call builds a new one.
 */
#include "ui/windows/editmenu.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace {

// `slot` is kept as a bare pointer and must outlive the menu, as string literals do.
void addEditAction(QMenu* menu, const QString& title, QKeySequence::StandardKey key, const char* slot)
{
    QAction* action = menu->addAction(title);
    action->setShortcut(QKeySequence(key));
    QObject::connect(action, &QAction::triggered, menu, [slot] {
        // Without a focused widget nothing happens.
        if (QWidget* focused = QApplication::focusWidget())
            QMetaObject::invokeMethod(focused, slot);
    });
}

} // namespace

QMenu* installEditMenu()
{
    static QPointer<QMenu> menu;
    if (menu)
        return menu;
    menu = new QMenu(QCoreApplication::translate("EditMenu", "Edit"));
    addEditAction(menu, QCoreApplication::translate("EditMenu", "Cut"), QKeySequence::Cut, "cut");
    addEditAction(menu, QCoreApplication::translate("EditMenu", "Copy"), QKeySequence::Copy, "copy");
    addEditAction(menu, QCoreApplication::translate("EditMenu", "Paste"), QKeySequence::Paste, "paste");
    addEditAction(menu, QCoreApplication::translate("EditMenu", "Select All"), QKeySequence::SelectAll,
                  "selectAll");
    return menu;
}
