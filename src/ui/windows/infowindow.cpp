/*
 * Builds the About window, a column of checkable rows beside a read-only text browser, and keeps
 * both on the selected page. That page is held by the InfoSelection given at construction: a row
 * click or open() only sets it there, and its pageChanged signal brings showPage(), which checks
 * the row and loads the text. The constructor renders each page's HTML once, so changing pages is
 * a lookup.
 */
#include "ui/windows/infowindow.h"

#include "core/info/infotext.h"
#include "core/platform/workspace.h"
#include "ui/windows/menustyle.h"
#include "ui/windows/windowstyle.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 540;
constexpr int kMinimumWidth = 660;
constexpr int kMinimumHeight = 400;
constexpr int kSidebarWidth = 215;
constexpr int kSidebarMargin = 10;
constexpr int kPageMargin = 24;
constexpr int kSymbolPoints = 16;

// The selected row is filled with the accent colour at 18 %.
const QString kRowSheet =
    QStringLiteral("QPushButton { border: none; border-radius: 7px; padding: 7px 8px; text-align: left; "
                   "background: transparent; }"
                   "QPushButton:checked { background: rgba(%1, %2, %3, 46); }"
                   "QPushButton:hover:!checked { background: rgba(127, 127, 127, 30); }");

} // namespace

InfoWindow::InfoWindow(InfoSelection& selection, Workspace& workspace, const LegalText::Facts& facts,
                       QWidget* parent)
    : QWidget(parent), m_selection(selection), m_workspace(workspace), m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("infoWindow"));
    WindowStyle::makeWindow(*this, tr("About Lumbrel"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kWidth, kHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("infoSidebar"));
    sidebar->setFixedWidth(kSidebarWidth);
    auto* rows = new QVBoxLayout(sidebar);
    rows->setContentsMargins(kSidebarMargin, kSidebarMargin, kSidebarMargin, kSidebarMargin);
    rows->setSpacing(2);
    const QColor accent = palette().color(QPalette::Highlight);
    // The window owns the group and the rows, which the analyzer cannot see through Qt's parents.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    auto* group = new QButtonGroup(this);
    for (const InfoPage page : InfoPages::all()) {
        // Rendered now from `facts`, which is not kept: facts that change later do not reach the
        // window.
        m_pages.insert(page, InfoText::documentHtml(LegalText::text(page, facts)));
        auto* row = new QPushButton(InfoPages::title(page), sidebar);
        row->setObjectName(QStringLiteral("infoRow"));
        row->setAccessibleName(row->text());
        row->setCheckable(true);
        row->setIcon(QIcon(MenuStyle::symbol(InfoPages::symbol(page), kSymbolPoints,
                                             MenuStyle::primary(palette()), devicePixelRatioF())));
        // Each arg() fills the lowest marker left, so the order must be red, green, blue: (10, 20,
        // 30) gives rgba(10, 20, 30, 46).
        row->setStyleSheet(kRowSheet.arg(accent.red()).arg(accent.green()).arg(accent.blue()));
        // The group is exclusive by default: checking a row unchecks the one before, and a click
        // on the checked row leaves it checked.
        group->addButton(row);
        rows->addWidget(row);
        m_rows.insert(page, row);
        connect(row, &QPushButton::clicked, this, [this, page] { m_selection.setPage(page); });
    }
    rows->addStretch(1);
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    layout->addWidget(sidebar);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    m_text->setObjectName(QStringLiteral("infoText"));
    m_text->setAccessibleName(tr("Page text"));
    m_text->setFrameShape(QFrame::NoFrame);
    // Otherwise the browser would follow a link itself and replace the page; anchorClicked is
    // emitted either way.
    m_text->setOpenLinks(false);
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_text->document()->setDocumentMargin(kPageMargin);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont callout = MenuStyle::callout(font());
    m_text->document()->setDefaultFont(callout);
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { m_workspace.open(url); });
    layout->addWidget(m_text, 1);

    // showPage() is called once by hand because the page already selected brings no signal. It
    // needs the rows and pages in their hashes, so it comes last.
    connect(&m_selection, &InfoSelection::pageChanged, this, &InfoWindow::showPage);
    showPage();
}

void InfoWindow::open(InfoPage page)
{
    m_selection.setPage(page);
    WindowStyle::present(*this);
}

void InfoWindow::showPage()
{
    const InfoPage page = m_selection.page();
    // value() gives null for an unknown page, so a selected page must be one of InfoPages::all().
    // setChecked() does not emit clicked, so this does not set the selection again.
    m_rows.value(page)->setChecked(true);
    m_text->setHtml(m_pages.value(page));
    // Another page starts at its top.
    m_text->verticalScrollBar()->setValue(0);
}
