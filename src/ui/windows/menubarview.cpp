/*
 * Lays out the tray menu's content as one column and keeps it in step with the clipboard history,
 * the shelf manager and the updater through their change signals. A command that takes the user
 * elsewhere goes through leaveFor(), which asks for the menu to close before the command runs; one
 * that shows a shelf goes through leaveForShelf(), which also hands over the keyboard. The
 * ordinary content sits in m_main, so showUpdate() can swap it as a whole for the update-required
 * view. The updater is optional: until setUpdater() is called, the update row stays hidden and
 * showing the menu checks nothing.
 */
#include "ui/windows/menubarview.h"

#include "core/clipboard/clipboardhistory.h"
#include "core/platform/pasteboard.h"
#include "core/platform/pointer.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfpaste.h"
#include "core/updates/updater.h"
#include "ui/windows/cliprow.h"
#include "ui/windows/menustyle.h"
#include "ui/windows/updaterequiredview.h"
#include "ui/windows/viewstyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 320;
constexpr int kMargin = 12;
constexpr int kSpacing = 8;
constexpr int kRowPitch = 36;
constexpr int kRowSpacing = 2;
constexpr int kListMaxHeight = 280;

void dim(QLabel* label)
{
    ViewStyle::setTextColor(*label, MenuStyle::secondary(label->palette()));
}

} // namespace

MenuBarView::MenuBarView(const Services& services, ClipboardHistory& history, ShelfManager& shelves,
                         Thumbs& thumbs, QWidget* parent)
    : QWidget(parent), m_services(services), m_history(history), m_shelves(shelves), m_thumbs(thumbs),
      m_main(new QWidget(this)), m_layout(new QVBoxLayout(m_main))
{
    setObjectName(QStringLiteral("menuBarView"));
    // At least this wide; wider where the user's font needs it for the texts.
    setMinimumWidth(kWidth);
    // Holds m_main and, after setUpdater(), the update-required view below it; showUpdate() leaves
    // just one of the two visible.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_main);
    m_layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_layout->setSpacing(kSpacing);

    connect(
        addEntry(QStringLiteral("plus.square.on.square"), tr("New Shelf"), QStringLiteral("newShelfButton")),
        &QPushButton::clicked, this,
        [this] { leaveForShelf([this] { m_shelves.newShelf(m_services.pointer.location()); }); });
    connect(addEntry(QStringLiteral("doc.on.clipboard"), tr("New Shelf from Clipboard"),
                     QStringLiteral("newShelfFromClipboardButton")),
            &QPushButton::clicked, this, [this] {
                // The pointer is read when the command runs, not when the menu is built. The shelf
                // is made first because the paste needs it as its target.
                leaveForShelf([this] {
                    Shelf* shelf = m_shelves.newShelf(m_services.pointer.location());
                    ShelfPaste::start(m_services.clipboard, *shelf);
                });
            });
    m_reopen = addEntry(QStringLiteral("arrow.uturn.backward"), tr("Reopen Closed Shelf"),
                        QStringLiteral("reopenButton"));
    connect(m_reopen, &QPushButton::clicked, this,
            [this] { leaveForShelf([this] { m_shelves.reopenLastClosed(); }); });
    m_toggle = addEntry(QStringLiteral("eye"), QString(), QStringLiteral("toggleShelvesButton"));
    // Gives the button its text, the command alone while no keys are known. It writes to m_toggle,
    // so it must follow the line that sets it.
    showHotKey({});
    connect(m_toggle, &QPushButton::clicked, this,
            [this] { leaveForShelf([this] { m_shelves.toggleAll(); }); });

    m_layout->addWidget(MenuStyle::divider(this));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(tr("Clipboard History"), this);
    caption->setObjectName(QStringLiteral("historyHeader"));
    caption->setFont(MenuStyle::caption(font()));
    dim(caption);
    header->addWidget(caption);
    header->addStretch(1);
    m_clear = MenuStyle::plainButton(tr("Clear"), QStringLiteral("clearButton"), this);
    m_clear->setFont(MenuStyle::caption(font()));
    m_clear->setMinimumHeight(0);
    // Does not go through leaveFor(): the menu stays open, and the list follows by entriesChanged.
    connect(m_clear, &QPushButton::clicked, this, [this] { m_history.clear(); });
    header->addWidget(m_clear);
    m_layout->addLayout(header);

    m_nothing = new QLabel(tr("Nothing copied yet"), this);
    m_nothing->setObjectName(QStringLiteral("nothingCopied"));
    m_nothing->setFont(MenuStyle::callout(font()));
    m_nothing->setAlignment(Qt::AlignCenter);
    m_nothing->setContentsMargins(0, kSpacing, 0, kSpacing);
    dim(m_nothing);
    m_layout->addWidget(m_nothing);

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* rows = new QWidget(m_list);
    // Neither the rows' widget nor the viewport paints a background, so the menu's own shows
    // through.
    rows->setAutoFillBackground(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(kRowSpacing);
    // This stretch stays behind the rows, which showEntries() inserts from index 0, and keeps a
    // short list packed at the top.
    m_rowsLayout->addStretch(1);
    m_list->setWidget(rows);
    m_layout->addWidget(m_list);

    m_layout->addWidget(MenuStyle::divider(this));

    // Shown once an updater is set.
    m_updateRow = addEntry(QStringLiteral("arrow.triangle.2.circlepath"), tr("Check for Updates…"),
                           QStringLiteral("updateButton"));
    m_updateRow->hide();
    connect(
        addEntry(QStringLiteral("info.circle"), tr("About, Terms & Privacy"), QStringLiteral("aboutButton")),
        &QPushButton::clicked, this, [this] { leaveFor([this] { Q_EMIT infoRequested(); }); });

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    QPushButton* preferences =
        MenuStyle::plainButton(tr("Preferences…"), QStringLiteral("preferencesButton"), this);
    connect(preferences, &QPushButton::clicked, this,
            [this] { leaveFor([this] { Q_EMIT preferencesRequested(); }); });
    bottom->addWidget(preferences);
    QPushButton* welcome =
        MenuStyle::plainButton(tr("How it works"), QStringLiteral("howItWorksButton"), this);
    connect(welcome, &QPushButton::clicked, this,
            [this] { leaveFor([this] { Q_EMIT welcomeRequested(); }); });
    bottom->addWidget(welcome);
    bottom->addStretch(1);
    QPushButton* quit = MenuStyle::plainButton(tr("Quit"), QStringLiteral("quitButton"), this);
    connect(quit, &QPushButton::clicked, this, [this] { leaveFor([this] { Q_EMIT quitRequested(); }); });
    bottom->addWidget(quit);
    m_layout->addLayout(bottom);

    connect(&m_history, &ClipboardHistory::entriesChanged, this, &MenuBarView::showEntries);
    connect(&m_shelves, &ShelfManager::lastClosedChanged, this, &MenuBarView::showReopen);
    // The signals tell only of later changes, so the present state is shown by hand, once the
    // widgets that both methods touch exist.
    showReopen();
    showEntries();
}

// To be called once: each call builds another required view and adds another set of connections.
void MenuBarView::setUpdater(Updater& updater)
{
    m_updater = &updater;
    m_required = new UpdateRequiredView(this);
    layout()->addWidget(m_required);
    connect(m_required, &UpdateRequiredView::offerRequested, this,
            [this] { leaveFor([this] { m_updater->offer(); }); });
    connect(m_required, &UpdateRequiredView::quitRequested, this,
            [this] { leaveFor([this] { Q_EMIT quitRequested(); }); });
    // The status is read at the click, so the one row either offers the version found or starts a
    // check. The argument is true for a check the user asked for and false for the automatic one
    // in showEvent().
    connect(m_updateRow, &QPushButton::clicked, this, [this] {
        if (m_updater->status().kind == UpdateStatus::Kind::Available)
            leaveFor([this] { m_updater->offer(); });
        else
            leaveFor([this] { m_updater->check(true); });
    });
    connect(m_updater, &Updater::statusChanged, this, &MenuBarView::showUpdate);
    showUpdate();
}

void MenuBarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_updater)
        m_updater->check(false);
}

// Runs only from setUpdater() and the updater's signal, so m_updater and m_required are set by
// then.
void MenuBarView::showUpdate()
{
    const UpdateStatus status = m_updater->status();
    const bool available = status.kind == UpdateStatus::Kind::Available;
    const QColor color = available ? palette().color(QPalette::Highlight) : MenuStyle::primary(palette());
    const QString symbol =
        available ? QStringLiteral("arrow.down.circle.fill") : QStringLiteral("arrow.triangle.2.circlepath");
    m_updateRow->setText(available ? tr("Update available: version %1").arg(status.version)
                                   : tr("Check for Updates…"));
    // The colour is painted into the icon, so a change of colour needs a new icon as well as a new
    // text colour.
    m_updateRow->setIcon(
        QIcon(MenuStyle::symbol(symbol, m_updateRow->iconSize().width(), color, devicePixelRatioF())));
    ViewStyle::setTextColor(*m_updateRow, color);
    // A build without a feed gets its new versions from the package manager: nothing to check.
    m_updateRow->setVisible(m_updater->isActive());
    // While an update is required the menu offers nothing but the way to it.
    if (status.isRequired()) {
        setFixedWidth(m_required->width());
    } else {
        // setFixedWidth() pins both the minimum and the maximum, so both are reset here. With the
        // maximum left alone, the menu would stay capped at the required view's width.
        setMinimumWidth(kWidth);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_main->setVisible(!status.isRequired());
    m_required->setVisible(status.isRequired());
    // Comes after the visibility changes, so that the new size counts only the view now shown.
    adjustSize();
}

int MenuBarView::historyHeight(qsizetype count)
{
    // Seven entries take 7 × 36 = 252 and fit in full; eight would take 288, so the list stops at
    // 280 and scrolls. No entries give 0.
    return int(std::min<qsizetype>(count * kRowPitch, kListMaxHeight));
}

void MenuBarView::showHotKey(const QString& keys)
{
    const QString command = tr("Show / Hide Shelves");
    // Both values go into one arg() call, so a percent sign within the keys is not taken for a
    // marker. With "Ctrl+K" the text reads "Show / Hide Shelves  (Ctrl+K)".
    m_toggle->setText(
        keys.isEmpty() ? command : tr("%1  (%2)", "a command and the keys that give it").arg(command, keys));
}

QPushButton* MenuBarView::addEntry(const QString& symbol, const QString& text, const QString& name)
{
    // `this` is only the first parent: m_layout belongs to m_main, which adopts the button when it
    // is added. That is why hiding m_main hides the entries too.
    QPushButton* button = MenuStyle::entryButton(symbol, text, name, this);
    m_layout->addWidget(button);
    return button;
}

void MenuBarView::leaveFor(const std::function<void()>& command)
{
    // The command runs within this call, after the close request, and has returned when leaveFor()
    // does. leaveForShelf() depends on that to give the keyboard to a shelf already asked for.
    Q_EMIT closeRequested();
    command();
}

void MenuBarView::leaveForShelf(const std::function<void()>& command)
{
    leaveFor(command);
    // Chosen from the keyboard, the paste that follows goes to the shelf.
    m_shelves.takeKeyboard();
}

void MenuBarView::showReopen()
{
    m_reopen->setVisible(!m_shelves.lastClosed().isEmpty());
}

// Matches the rows to the entries by id. With rows A, B, C and entries D, A, B, the rows A and B
// are taken over, D is made, and C, left behind in m_rows, is removed; the rows are then laid out
// as D, A, B.
void MenuBarView::showEntries()
{
    const QList<ClipEntry>& entries = m_history.entries();
    // Rows are kept by entry, so a row under the pointer stays the same row.
    QHash<QUuid, ClipRow*> rows;
    for (const ClipEntry& entry : entries) {
        ClipRow* row = m_rows.take(entry.id);
        if (!row) {
            row = new ClipRow(entry, m_thumbs, m_rowsLayout->parentWidget());
            connect(row, &ClipRow::clicked, this, [this, row] {
                // Copied out before the menu closes, so the command does not depend on a row that
                // a change of the history may remove.
                const ClipEntry chosen = row->entry();
                leaveFor([this, chosen] { m_history.copyBack(chosen); });
            });
            connect(row, &ClipRow::putOnShelfRequested, this, [this, row] {
                const ClipEntry chosen = row->entry();
                leaveForShelf(
                    [this, chosen] { m_shelves.newShelf(m_services.pointer.location())->add(chosen); });
            });
            connect(row, &ClipRow::dragged, this, &MenuBarView::closeRequested);
        }
        rows.insert(entry.id, row);
    }
    // Later, not now: the row may be in the middle of its own drag.
    for (ClipRow* gone : std::as_const(m_rows)) {
        // Hidden at once because deletion waits for the event loop. Until then the row stays in
        // the layout behind the live ones and, being hidden, takes no room.
        gone->hide();
        gone->deleteLater();
    }
    m_rows = rows;
    // Taking the rows out and inserting them again gives the entries' order whatever moved.
    // removeWidget() neither hides a row nor changes its parent, and does nothing for a new one
    // not yet in the layout.
    for (ClipRow* row : std::as_const(m_rows))
        m_rowsLayout->removeWidget(row);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ClipRow* row = m_rows.value(entries[i].id);
        m_rowsLayout->insertWidget(int(i), row);
        // At once rather than at the next turn of the event loop, so the list never lags behind.
        row->show();
    }

    const bool empty = entries.isEmpty();
    m_clear->setEnabled(!empty);
    m_nothing->setVisible(empty);
    m_list->setVisible(!empty);
    // A fixed height makes the menu grow and shrink with the list: three entries give 108.
    m_list->setFixedHeight(historyHeight(entries.size()));
}
