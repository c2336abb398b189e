/*
 * Maps the stages of a drag over a shelf to a drop action and to the shelf's targeted flag.
 * entered() sets the flag, and exited() or performed() clears it, while updated() only repeats the
 * answer. Each call checks the weak shelf pointer again, since the shelf may go away in mid-drag.
 */
#include "core/interaction/shelfdroptarget.h"

#include "core/platform/pasteboardcontents.h"
#include "core/shelves/shelf.h"

#include <algorithm>

ShelfDropTarget::ShelfDropTarget(Shelf* shelf) : m_shelf(shelf) {}

bool ShelfDropTarget::offersReadableType(const QStringList& formats)
{
    return std::any_of(formats.cbegin(), formats.cend(), [](const QString& format) {
        return format == QLatin1String("text/uri-list") ||
               format == QLatin1String("x-special/gnome-copied-files") ||
               format == QLatin1String("text/x-moz-url") || format == QLatin1String("text/plain") ||
               format.startsWith(QLatin1String("text/plain;")) ||
               format.startsWith(QLatin1String("image/")) || format == QLatin1String("XdndDirectSave0") ||
               format == QLatin1String("application/x-qt-image");
    });
}

Qt::DropAction ShelfDropTarget::entered(bool ownDrag)
{
    if (ownDrag || !m_shelf)
        return Qt::IgnoreAction;
    m_shelf->setTargeted(true);
    return Qt::CopyAction;
}

Qt::DropAction ShelfDropTarget::updated(bool ownDrag) const
{
    return ownDrag || !m_shelf ? Qt::IgnoreAction : Qt::CopyAction;
}

void ShelfDropTarget::exited()
{
    if (m_shelf)
        m_shelf->setTargeted(false);
}

bool ShelfDropTarget::performed(const PasteboardContents& contents, bool ownDrag)
{
    if (!m_shelf)
        return false;
    // Cleared before the refusals below, so the light goes out even when the shelf takes nothing.
    m_shelf->setTargeted(false);
    // The panel's own drag short-circuits here, so receive() never sees its contents.
    if (ownDrag || !m_shelf->receive(contents))
        return false;
    m_shelf->markReceived();
    return true;
}
