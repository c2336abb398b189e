/*
 * One constant table drives the page list, titles and symbols, its row order being the order `all`
 * returns; the selection signals only when the page differs.
 */
#include "core/info/infopage.h"

#include <QCoreApplication>

namespace {

struct Row
{
    InfoPage page;
    const char* title;
    const char* symbol;
};

constexpr Row kPages[] = {
    {InfoPage::App, QT_TRANSLATE_NOOP("InfoPages", "About the app"), "tray.and.arrow.down"},
    {InfoPage::Terms, QT_TRANSLATE_NOOP("InfoPages", "Terms of Use"), "doc.text"},
    {InfoPage::Privacy, QT_TRANSLATE_NOOP("InfoPages", "Privacy (GDPR)"), "hand.raised"},
    {InfoPage::Copyright, QT_TRANSLATE_NOOP("InfoPages", "Copyright"), "c.circle"},
    {InfoPage::Legal, QT_TRANSLATE_NOOP("InfoPages", "Legal Notices"), "building.columns"},
};

const Row& rowOf(InfoPage page)
{
    for (const Row& row : kPages) {
        if (row.page == page)
            return row;
    }
    // A page without a row borrows the title and symbol of the first row.
    return kPages[0];
}

} // namespace

namespace InfoPages {

QList<InfoPage> all()
{
    QList<InfoPage> pages;
    for (const Row& row : kPages)
        pages.append(row.page);
    return pages;
}

QString title(InfoPage page)
{
    return QCoreApplication::translate("InfoPages", rowOf(page).title);
}

QString symbol(InfoPage page)
{
    return QString::fromLatin1(rowOf(page).symbol);
}

} // namespace InfoPages

void InfoSelection::setPage(InfoPage page)
{
    if (page == m_page)
        return;
    // Stored before the signal, so a slot calling page() during it already reads the new page.
    m_page = page;
    Q_EMIT pageChanged();
}
