#include "app/remoterequests.h"

#include "platform/panel.h"
#include "platform/pointer.h"
#include "shelves/shelf.h"
#include "shelves/shelfmanager.h"

#include <QFileInfo>
#include <QUrl>

using Command = InstanceProtocol::Request::Command;

RemoteRequests::RemoteRequests(ShelfManager& shelves, Pointer& pointer, std::function<void()> openMenu)
    : m_shelves(shelves), m_pointer(pointer), m_openMenu(std::move(openMenu))
{
}

void RemoteRequests::handle(const InstanceProtocol::Request& request)
{
    switch (request.command) {
    case Command::OpenMenu:
        m_openMenu();
        return;
    case Command::Show:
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
    for (const QString& link : request.links)
        items.append(ShelfItem::make(ShelfItem::Content::link(QUrl(link))));
    if (items.isEmpty())
        return;
    const QList<Shelf*> open = m_shelves.shelves();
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
}
