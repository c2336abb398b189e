/*
 * Carries out decoded requests on the shelves. refusal() can be asked beforehand for an answer to
 * the sender, and handle() asks it again before it acts, then passes the command to the menu
 * callback, the shelf manager, showAll or add.
 */
#include "app/remoterequests.h"

#include "core/platform/panel.h"
#include "core/platform/pointer.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"

#include <QFileInfo>
#include <QUrl>

using Command = InstanceProtocol::Request::Command;

RemoteRequests::RemoteRequests(ShelfManager& shelves, Pointer& pointer, std::function<void()> openMenu,
                               std::function<QString()> suspension)
    : m_shelves(shelves), m_pointer(pointer), m_openMenu(std::move(openMenu)),
      m_suspension(std::move(suspension))
{
}

// Opening the menu and hiding shelves stay possible during a suspension; what would bring shelves
// up or fill them does not. An empty string means go ahead.
QString RemoteRequests::refusal(const InstanceProtocol::Request& request) const
{
    switch (request.command) {
    case Command::OpenMenu:
    case Command::Hide:
        return {};
    case Command::Show:
    case Command::Toggle:
    case Command::Add:
        return m_suspension ? m_suspension() : QString();
    }
    return {};
}

void RemoteRequests::handle(const InstanceProtocol::Request& request)
{
    if (!refusal(request).isEmpty())
        return;
    switch (request.command) {
    case Command::OpenMenu:
        m_openMenu();
        return;
    case Command::Show:
        // The shelves come up first, so that takeKeyboard has one to work with even if none was
        // open.
        showAll(true);
        m_shelves.takeKeyboard();
        return;
    case Command::Hide:
        showAll(false);
        return;
    case Command::Toggle:
        m_shelves.toggleAll();
        m_shelves.takeKeyboard();
        return;
    case Command::Add:
        add(request);
        return;
    }
}

void RemoteRequests::add(const InstanceProtocol::Request& request)
{
    QList<ShelfItem> items;
    // The caller checked its files; one removed since then is left out.
    for (const QString& file : request.files)
        if (QFileInfo::exists(file))
            items.append(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(file))));
    for (const QString& text : request.texts)
        items.append(ShelfItem::make(ShelfItem::Content::ofText(text)));
    // Addresses that do not parse are skipped one by one, and the rest are still added.
    for (const QString& link : request.links)
        if (const std::optional<QUrl> url = InstanceProtocol::webAddress(link))
            items.append(ShelfItem::make(ShelfItem::Content::link(*url)));
    // Without this, a request whose files have all vanished would open an empty shelf.
    if (items.isEmpty())
        return;
    const QList<Shelf*> open = m_shelves.shelves();
    // toLast is a preference: with no shelf open, the items go to a new one below.
    if (request.toLast && !open.isEmpty()) {
        Shelf* last = open.last();
        last->add(items);
        if (Panel* panel = m_shelves.panelOf(*last))
            panel->orderFront();
        return;
    }
    m_shelves.newShelf(m_pointer.location())->add(items);
}

void RemoteRequests::showAll(bool shown)
{
    // With no shelves, showing makes an empty one at the pointer and hiding does nothing.
    if (m_shelves.shelves().isEmpty()) {
        if (shown)
            m_shelves.newShelf(m_pointer.location());
        return;
    }
    for (Panel* panel : m_shelves.panels()) {
        if (shown)
            panel->orderFront();
        else
            panel->orderOut();
    }
    if (shown)
        m_shelves.followMovedFiles();
}
