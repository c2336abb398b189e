/*
 * Builds the inside of a shelf panel from child widgets and keeps it matched to one Shelf. The
 * constructor creates the header, the stacked content, the status line, the job strip and the
 * toolbar, then runs applySettings, which sizes them and ends in render. After that control goes
 * round in a loop: a button, key or drop changes the shelf or starts an action, the shelf's
 * signals call render, and render reads the shelf afresh. Drags pass through m_drop, which decides
 * whether they are taken. The outline is a separate widget laid over the rest, so it has to be
 * resized and raised by hand.
 */
#include "ui/shelf/shelfview.h"

#include "core/actions/shelfactions.h"
#include "core/base/prefs.h"
#include "core/interaction/shelflayout.h"
#include "core/platform/pasteboard.h"
#include "core/platform/settingsstore.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfpaste.h"
#include "platform/x11/x11dropcontents.h"
#include "ui/shelf/actionmenu.h"
#include "ui/shelf/dragallhandle.h"
#include "ui/shelf/itemgrid.h"
#include "ui/shelf/jobstrip.h"
#include "ui/shelf/shelfstyle.h"
#include "ui/shelf/windowdragarea.h"
#include "ui/windows/elidedlabel.h"
#include "ui/windows/viewstyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kCornerRadius = 16;
constexpr int kSymbolPixels = 16;
constexpr int kHandleHeight = 22;
constexpr int kSendLabelSpacing = 4;
// The alpha given to the window colour when the panel is translucent; otherwise the colour is used
// as it stands.
constexpr float kTranslucentFill = 0.92f;
constexpr double kFocusRing = 2;
constexpr double kFocusRadius = 5;

// Only marked for translation here; applySettings looks them up with tr(). The context has to stay
// "ShelfView", the class whose tr() is called, or the lookup finds no translation.
const char* const kShortDescription = QT_TRANSLATE_NOOP("ShelfView", "Files, photos, text or links.");
const char* const kLongDescription = QT_TRANSLATE_NOOP(
    "ShelfView", "Files, photos, text or links. They wait here until you drag them where you want.");

// A button's tooltip is also what a screen reader calls it: the buttons show only a symbol.
void setTip(QToolButton* button, const QString& tip)
{
    button->setToolTip(tip);
    button->setAccessibleName(tip);
}

QLabel* label(const QString& name, const QFont& font, const QColor& color, QWidget* parent)
{
    // Plain text keeps Qt from guessing at rich text, so a string with angle brackets is shown as
    // written.
    auto* result = new QLabel(parent);
    result->setObjectName(name);
    result->setFont(font);
    result->setTextFormat(Qt::PlainText);
    ViewStyle::setTextColor(*result, color);
    return result;
}

// The border drawn over everything else: the accent colour while a drag hovers, else a faint line;
// and the ring around the button the keyboard is on.
class PanelOutline final : public QWidget
{
public:
    // The shelf is held by reference and read at each paint, so it has to outlive this widget.
    PanelOutline(const Shelf& shelf, QWidget* parent) : QWidget(parent), m_shelf(shelf)
    {
        // The outline covers the whole panel, so without this it would take the clicks meant for
        // the buttons and the grid beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // A focus change tells the shelf nothing, so the ring needs a repaint of its own; changes
        // of the shelf reach the outline through render.
        connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool targeted = m_shelf.targeted();
        const double line = targeted ? 3.0 : 1.0;
        const QColor color =
            targeted ? ShelfStyle::accent(palette()) : ViewStyle::withAlpha(Qt::white, 0.15f);
        // A pen straddles its path, so the path moves in by half the line and the radius shrinks
        // as much. At 3 pixels the inset is 1.5 and the radius 14.5, at 1 pixel 0.5 and 15.5;
        // either way the outer edge of the line follows the panel's own corner of 16.
        const double inset = line / 2;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius - inset,
                             kCornerRadius - inset);
        painter.setPen(QPen(color, line));
        painter.drawPath(shape);

        // Buttons take the focus from Tab alone, so a focused one is always the keyboard's.
        const auto* focused = qobject_cast<const QToolButton*>(QApplication::focusWidget());
        // The focus widget belongs to the whole application and may sit in another window, hence
        // the test for an ancestor.
        if (focused && focused->isVisible() && parentWidget()->isAncestorOf(focused)) {
            // Positions in the parent are also positions here, because resizeEvent gives the
            // outline the parent's full rectangle. Moving in by 1, half of the 2-pixel pen, keeps
            // the ring inside the button's bounds.
            const QRect area(focused->mapTo(parentWidget(), QPoint(0, 0)), focused->size());
            painter.setPen(QPen(ShelfStyle::accent(palette()), kFocusRing));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), kFocusRadius, kFocusRadius);
        }
    }

private:
    const Shelf& m_shelf;
};

} // namespace

// The shelf and the references in the services are kept, not copied, so they must outlive the
// view. The order of the body matters: applySettings and render use the child widgets without null
// checks, so both may run only once the last of them exists.
ShelfView::ShelfView(Shelf& shelf, ShelfViewActions actions, ShelfViewServices services, bool translucent,
                     QWidget* parent)
    : QWidget(parent), m_shelf(shelf), m_actions(std::move(actions)), m_services(std::move(services)),
      m_translucent(translucent), m_drop(&shelf)
{
    setObjectName(QStringLiteral("shelfView"));
    setAcceptDrops(true);
    // A click on the shelf takes the keyboard, which the shortcuts in keyPressEvent need, while
    // Tab passes over the shelf itself.
    setFocusPolicy(Qt::ClickFocus);
    // The keyboard lands on the shelf itself when its panel takes it, not on its first button.
    setFocus(Qt::OtherFocusReason);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    // The order of adding gives the page numbers render relies on: 0 is the empty state, 1 the
    // grid.
    m_content = new QStackedWidget(this);
    m_content->addWidget(buildEmptyState());
    m_grid = new ItemGrid(m_shelf, m_services.thumbs, m_content);
    m_content->addWidget(m_grid);
    column->addWidget(m_content, 1);

    m_status = label(QStringLiteral("statusLine"), ShelfStyle::smallCaption(font()),
                     ShelfStyle::secondary(palette()), this);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setContentsMargins(6, 0, 6, 2);
    column->addWidget(m_status);
    m_jobs = new JobStrip(m_services.actions.jobs(), &m_shelf, this);
    // The status line gives way to a running job, so its visibility has to be worked out again
    // when a job starts or ends.
    connect(m_jobs, &JobStrip::activeChanged, this, &ShelfView::render);
    column->addWidget(m_jobs);
    column->addWidget(buildToolbar());

    // Made after the other children, so it starts on top of them. It is in no layout; resizeEvent
    // sets its geometry.
    m_outline = new PanelOutline(m_shelf, this);

    connect(m_grid, &ItemGrid::openRequested, this,
            [this](const ShelfItem& item) { m_services.actions.open({item}); });
    connect(m_grid, &ItemGrid::menuRequested, this, &ShelfView::showCellMenu);
    // The signals share one handler that redraws from the shelf's present state, so their order
    // doesn't matter and a repeated call does no harm. The braces compile only while the signals
    // have the same signature.
    for (auto signal : {&Shelf::itemsChanged, &Shelf::selectionChanged, &Shelf::statusChanged,
                        &Shelf::targetedChanged, &Shelf::temporaryChanged, &Shelf::drawerOpenChanged})
        connect(&m_shelf, signal, this, &ShelfView::render);
    // Only the size needs watching. The destination folder is read anew whenever an action menu is
    // filled.
    connect(&m_services.settings, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == Prefs::Key::shelfSize)
            applySettings();
    });

    applySettings();
}

QWidget* ShelfView::buildHeader()
{
    // The header is itself the drag area: a press that no button takes reaches it and can move the
    // panel.
    auto* header = new WindowDragArea(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(6, 4, 6, 0);
    row->setSpacing(2);

    QToolButton* close = iconButton(QStringLiteral("closeButton"), QStringLiteral("xmark.circle.fill"),
                                    tr("Close this shelf (your files are not deleted)"), header);
    // The owner may leave an action unset, and calling an empty std::function throws, hence the
    // test here and in the handlers below.
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_actions.close)
            m_actions.close();
    });
    row->addWidget(close);

    // The title takes what the buttons leave, and ends in "…" where a large font needs more.
    m_title = new ElidedLabel(header);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setFont(ShelfStyle::title(font()));
    ViewStyle::setTextColor(*m_title, ShelfStyle::secondary(palette()));
    row->addWidget(m_title);
    row->addStretch(1);

    // The tip is left empty because render sets both tip and symbol from whether the drawer is
    // open, before the constructor returns.
    m_folder = iconButton(QStringLiteral("folderButton"), QStringLiteral("folder"), QString(), header);
    // At the next turn: the folder chooser runs a loop of its own, and a screen reader's "Press"
    // must have its answer before it.
    connect(
        m_folder, &QToolButton::clicked, this,
        [this] {
            if (m_actions.toggleFolder)
                m_actions.toggleFolder();
        },
        Qt::QueuedConnection);
    row->addWidget(m_folder);

    QToolButton* paste = iconButton(QStringLiteral("pasteButton"), QStringLiteral("doc.on.clipboard"),
                                    tr("Add what you last copied"), header);
    connect(paste, &QToolButton::clicked, this, &ShelfView::paste);
    row->addWidget(paste);

    QToolButton* another = iconButton(QStringLiteral("newShelfButton"),
                                      QStringLiteral("plus.square.on.square"), tr("New shelf"), header);
    connect(another, &QToolButton::clicked, this, [this] {
        if (m_actions.newShelf)
            m_actions.newShelf();
    });
    row->addWidget(another);
    return header;
}

QWidget* ShelfView::buildEmptyState()
{
    // Only the fixed parts are set here. The symbol's picture, the description and the spacing
    // come from applySettings, the headline and the hint's visibility from render.
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(m_empty);
    column->setContentsMargins(12, 0, 12, 0);
    const QColor secondary = ShelfStyle::secondary(palette());
    m_emptySymbol = label(QStringLiteral("emptySymbol"), font(), secondary, m_empty);
    m_emptySymbol->setAlignment(Qt::AlignCenter);
    m_headline = label(QStringLiteral("emptyHeadline"), ShelfStyle::headline(font()), secondary, m_empty);
    m_headline->setAlignment(Qt::AlignCenter);
    m_description =
        label(QStringLiteral("emptyDescription"), ShelfStyle::caption(font()), secondary, m_empty);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_temporaryHint = label(QStringLiteral("temporaryHint"), ShelfStyle::smallCaption(font()),
                            ShelfStyle::tertiary(palette()), m_empty);
    m_temporaryHint->setAlignment(Qt::AlignCenter);
    m_temporaryHint->setWordWrap(true);
    m_temporaryHint->setText(tr("Changed your mind? Just let go, or press Esc."));
    // Equal stretches above and below keep the lines in the middle of whatever height the page
    // gets.
    column->addStretch(1);
    for (QLabel* line : {m_emptySymbol, m_headline, m_description, m_temporaryHint})
        column->addWidget(line);
    column->addStretch(1);
    return m_empty;
}

QWidget* ShelfView::buildToolbar()
{
    // The row's margins and spacing, and the size of its buttons, are left to applySettings, since
    // they depend on the chosen shelf size.
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    auto* row = new QHBoxLayout(m_toolbar);

    QToolButton* copy = iconButton(QStringLiteral("copyButton"), QStringLiteral("doc.on.doc"),
                                   tr("Copy to the clipboard"), m_toolbar);
    // The targets are asked for inside the handler, so the action works on what the shelf answers
    // at the click, not on what it held when the toolbar was built. Send, zip and share do the
    // same.
    connect(copy, &QToolButton::clicked, this,
            [this] { m_services.actions.copyToClipboard(m_shelf.inPlace(m_shelf.targets()), m_shelf); });
    row->addWidget(copy);
    QToolButton* share = iconButton(QStringLiteral("shareButton"), QStringLiteral("square.and.arrow.up"),
                                    tr("Share…"), m_toolbar);
    connect(share, &QToolButton::clicked, this, [this, share] { showShareMenu(share); });
    row->addWidget(share);
    m_send = iconButton(QStringLiteral("sendButton"), QStringLiteral("dot.radiowaves.left.and.right"),
                        tr("Send everything (or just the selected items) to your phone or another device"),
                        m_toolbar);
    m_send->setFont(ShelfStyle::buttonLabel(font()));
    connect(m_send, &QToolButton::clicked, this,
            [this] { m_services.actions.send(m_shelf.inPlace(m_shelf.targets()), m_shelf); });
    row->addWidget(m_send);
    QToolButton* zip = iconButton(QStringLiteral("zipButton"), QStringLiteral("archivebox"),
                                  tr("Compress into a zip file"), m_toolbar);
    connect(zip, &QToolButton::clicked, this,
            [this] { m_services.actions.zip(m_shelf.inPlace(m_shelf.targets()), m_shelf); });
    row->addWidget(zip);

    auto* more = iconButton(QStringLiteral("moreButton"), QStringLiteral("ellipsis.circle"),
                            tr("More actions"), m_toolbar);
    m_moreMenu = new QMenu(more);
    m_moreMenu->setObjectName(QStringLiteral("moreMenu"));
    // Opened as a popup, not a menu of the button's, whose loop would hold a screen reader's "Press".
    connect(
        more, &QToolButton::clicked, this,
        [this, more] { m_moreMenu->popup(more->mapToGlobal(QPoint(0, more->height()))); },
        Qt::QueuedConnection);
    // Filled just before each showing, so its entries fit the targets, the destination and the
    // custom actions of that moment.
    connect(m_moreMenu, &QMenu::aboutToShow, this,
            [this] { fillActionMenu(*m_moreMenu, m_shelf.inPlace(m_shelf.targets())); });
    row->addWidget(more);
    row->addStretch(1);

    m_handle = new DragAllHandle(m_services.paths, m_services.thumbs, m_toolbar);
    // The handle gets a function rather than a list, so the view need not pass it a new list
    // whenever the items or the selection change.
    m_handle->setItems([this] { return m_shelf.inPlace(m_shelf.targets()); });
    row->addWidget(m_handle);

    m_remove = iconButton(QStringLiteral("removeButton"), QStringLiteral("minus.circle"),
                          tr("Take the selected items off the shelf (files are not deleted)"), m_toolbar);
    connect(m_remove, &QToolButton::clicked, this, [this] { m_shelf.remove(m_shelf.selection()); });
    row->addWidget(m_remove);

    m_clear = iconButton(QStringLiteral("emptyShelfButton"), QStringLiteral("trash"),
                         tr("Empty this shelf (files are not deleted)"), m_toolbar);
    // The selection is a set of item ids kept apart from the items, so it is cleared explicitly
    // along with them.
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_shelf.setItems({});
        m_shelf.setSelection({});
    });
    row->addWidget(m_clear);
    return m_toolbar;
}

// The symbol buttons of the header and toolbar have to be made here: this puts them in
// m_iconButtons, the list applySettings goes through to size them.
QToolButton* ShelfView::iconButton(const QString& name, const QString& symbol, const QString& tip,
                                   QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Tab reaches every button; a click leaves the keyboard where it was.
    button->setFocusPolicy(Qt::TabFocus);
    setTip(button, tip);
    button->setIconSize(QSize(kSymbolPixels, kSymbolPixels));
    setSymbol(button, symbol);
    m_iconButtons.append(button);
    return button;
}

void ShelfView::setSymbol(QToolButton* button, const QString& symbol)
{
    // render calls this on every change of the shelf, so the icon is drawn only when the name
    // differs from the one kept on the button. A new button has no such property yet, so its first
    // symbol is drawn.
    if (button->property("symbol").toString() == symbol)
        return;
    button->setProperty("symbol", symbol);
    button->setIcon(ShelfStyle::symbolIcon(symbol, kSymbolPixels, palette().color(QPalette::WindowText),
                                           devicePixelRatioF()));
}

// Applies the measures of the chosen shelf size, at construction and whenever that setting
// changes. It can run any number of times: what one size sets, the next overwrites, including both
// forms of the Send button.
void ShelfView::applySettings()
{
    const ShelfLayout layout = ShelfLayout::of(Prefs::shelfSize(m_services.settings));
    // Send is in this list too and becomes square here; the branch for its label below has to undo
    // that.
    for (QToolButton* button : std::as_const(m_iconButtons))
        button->setFixedSize(layout.iconButton, layout.iconButton);
    // The cast holds because buildToolbar gives the toolbar a QHBoxLayout.
    auto* toolbar = static_cast<QHBoxLayout*>(m_toolbar->layout());
    toolbar->setContentsMargins(layout.toolbarMargin, 2, layout.toolbarMargin, 5);
    toolbar->setSpacing(layout.toolbarSpacing);
    m_handle->setFixedSize(layout.iconButton, kHandleHeight);
    m_grid->setMeasures(layout.columnMinimum, layout.iconSize);
    m_description->setText(tr(layout.longDescription ? kLongDescription : kShortDescription));
    m_empty->layout()->setSpacing(layout.emptySpacing);
    m_emptySymbol->setPixmap(ShelfStyle::symbol(QStringLiteral("tray.and.arrow.down"), layout.emptySymbol,
                                                ShelfStyle::secondary(palette()), devicePixelRatioF()));
    if (layout.sendLabel) {
        m_send->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // setFixedSize above pinned both the minimum and the maximum width. Both have to be
        // released, or the label would be squeezed into the square; only the height stays fixed.
        m_send->setMinimumWidth(0);
        m_send->setMaximumWidth(QWIDGETSIZE_MAX);
        m_send->setFixedHeight(layout.iconButton);
        // The right padding comes to 4 + 2 = 6 pixels against 4 on the left.
        m_send->setStyleSheet(QStringLiteral("QToolButton { padding-left: 4px; padding-right: %1px; }")
                                  .arg(kSendLabelSpacing + 2));
    } else {
        m_send->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Clears the padding a labelled size may have left behind.
        m_send->setStyleSheet(QString());
        m_send->setFixedSize(layout.iconButton, layout.iconButton);
    }
    // Has to come last: render writes Send's text only if the button's style, chosen just above,
    // shows text.
    render();
}

// Brings the widgets in line with the shelf, working from its present state alone. With three
// items and one selected, the title reads "Shelf · 3", the grid is shown, Send says "Send 1" if it
// has a label, and Remove is enabled. With no items the empty page shows, and Send and Clear are
// disabled.
void ShelfView::render()
{
    const QList<ShelfItem>& items = m_shelf.items();
    const qsizetype selected = m_shelf.selection().size();
    m_title->setFullText(items.isEmpty() ? tr("Shelf") : tr("Shelf · %1").arg(items.size()));
    // What a screen reader calls the panel; its X title stays the same for window managers.
    window()->setAccessibleName(items.isEmpty() ? tr("Shelf, empty")
                                                : tr("Shelf · %n items", nullptr, int(items.size())));

    const bool open = m_shelf.drawerOpen();
    setSymbol(m_folder, open ? QStringLiteral("folder.fill") : QStringLiteral("folder"));
    setTip(m_folder, open ? tr("Close the folder") : tr("Open a folder under this shelf"));

    m_content->setCurrentIndex(items.isEmpty() ? 0 : 1);
    m_headline->setText(m_shelf.targeted() ? tr("Let go to add") : tr("Drop files here"));
    m_temporaryHint->setVisible(m_shelf.temporary());

    const std::optional<QString>& status = m_shelf.status();
    m_status->setText(status.value_or(QString()));
    // A running job's line stands in for the status line.
    m_status->setVisible(status.has_value() && !m_jobs->isActive());

    m_send->setEnabled(!items.isEmpty());
    if (m_send->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        m_send->setText(selected == 0 ? tr("Send all") : tr("Send %1").arg(selected));
    m_remove->setEnabled(selected > 0);
    m_clear->setEnabled(!items.isEmpty());
    // The border's colour and width depend on whether a drag hovers, and the outline doesn't
    // listen to the shelf itself.
    m_outline->update();
}

void ShelfView::fillActionMenu(QMenu& menu, const QList<ShelfItem>& items)
{
    // Destination and custom actions are read at each call, so a change in the settings shows in
    // the next menu without a signal. Without a customActions function the field keeps its
    // default.
    ActionMenu::Services inputs;
    inputs.destination = m_services.settings.stringValue(Prefs::Key::destinationFolder);
    if (m_services.customActions)
        inputs.customActions = m_services.customActions();
    ActionMenu::fill(menu, items, m_shelf, m_services.actions, inputs);
}

void ShelfView::showShareMenu(QToolButton* button)
{
    // Taken once, at the click. The callback and the menu's actions carry copies, so what is
    // shared is what was targeted then, even if the selection changes before a device is chosen.
    const QList<ShelfItem> items = m_shelf.inPlace(m_shelf.targets());
    if (items.isEmpty())
        return;
    // The senders are looked for anew each time: devices come and go.
    m_services.actions.findSenders(button, [this, button, items](const QList<ShelfActions::Sender>& senders) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("shareMenu"));
        // popup() returns while the menu is still open, so the menu can't be deleted here and has
        // to delete itself on closing. showCellMenu does the same.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const ShelfActions::Sender& sender : senders) {
            QAction* action = menu->addAction(sender.title);
            action->setObjectName(sender.kind == ShelfActions::Sender::Kind::Email
                                      ? QStringLiteral("shareEmail")
                                      : QStringLiteral("shareDevice"));
            connect(action, &QAction::triggered, this,
                    [this, items, sender] { m_services.actions.share(items, sender, m_shelf); });
        }
        // A disabled line explains why there is nothing to choose, instead of an empty menu.
        if (senders.isEmpty())
            menu->addAction(tr("Nothing to share with on this computer"))->setEnabled(false);
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

void ShelfView::showCellMenu(const QList<ShelfItem>& items, QPoint globalPosition)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cellMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillActionMenu(*menu, items);
    menu->popup(globalPosition);
}

void ShelfView::paste()
{
    ShelfPaste::start(m_services.clipboard, m_shelf);
}

bool ShelfView::isOwnDrag(const QObject* source) const
{
    // Qt gives a null source for a drag from another application; the cast keeps it null and the
    // answer is no. Comparing windows rather than widgets makes the grid and the drag handle of
    // this panel both count as its own.
    const auto* widget = qobject_cast<const QWidget*>(source);
    return widget && widget->window() == window();
}

void ShelfView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor window = palette().color(QPalette::Window);
    // Only the rounded shape is filled; the corners outside it are left unpainted.
    ViewStyle::fillRounded(painter, QRectF(rect()), kCornerRadius,
                           m_translucent ? ViewStyle::withAlpha(window, kTranslucentFill) : window);
}

void ShelfView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_outline->setGeometry(rect());
    // Raised again so that no sibling can cover the border.
    m_outline->raise();
}

// Gets the keys the focused child didn't take, since Qt passes an ignored key on to the parent. A
// handled key ends in accept(); others go to the base class, which lets them travel further up.
void ShelfView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Copy)) {
        m_services.actions.copyToClipboard(m_shelf.targets(), m_shelf);
    } else if (event->matches(QKeySequence::Delete)) {
        m_shelf.remove(m_shelf.selection());
    } else if (event->key() == Qt::Key_Escape && m_jobs->isActive()) {
        m_jobs->stop();
    } else if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // What the menu key does, for keyboards without one: the focused widget's menu, else ours.
        QWidget* target = QApplication::focusWidget();
        if (!target || !isAncestorOf(target))
            target = this;
        // A key has no pointer position, so the middle of the target stands in for it. sendEvent
        // delivers before it returns, so the event can live on the stack; if the target ignores
        // it, Qt offers it to its parents.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(target->width() / 2, target->height() / 2),
                               target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2)));
        QApplication::sendEvent(target, &menu);
    } else if (event->matches(QKeySequence::SelectAll)) {
        QSet<QUuid> all;
        for (const ShelfItem& item : m_shelf.items())
            all.insert(item.id);
        m_shelf.setSelection(all);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ShelfView::contextMenuEvent(QContextMenuEvent* event)
{
    // The grid answers for the selected items; with nothing selected the keys ask for the tray menu.
    if (event->reason() != QContextMenuEvent::Keyboard || !m_services.openMenu) {
        // Ignoring passes the event on to the parent, as for a right click on the shelf's own
        // surface.
        event->ignore();
        return;
    }
    m_services.openMenu();
}

void ShelfView::dragEnterEvent(QDragEnterEvent* event)
{
    // The order counts: m_drop.entered is called only for a drag that offers a readable type and
    // allows copying, so the drop target never hears of the others.
    if (!ShelfDropTarget::offersReadableType(event->mimeData()->formats()) ||
        !(event->possibleActions() & Qt::CopyAction) ||
        m_drop.entered(isOwnDrag(event->source())) != Qt::CopyAction) {
        event->ignore();
        return;
    }
    // The source may have proposed another action, such as a move. Setting copy before accepting
    // tells it that its originals stay where they are.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ShelfView::dragMoveEvent(QDragMoveEvent* event)
{
    // Asked again at each move, so the answer may change while the drag is over the panel.
    if (m_drop.updated(isOwnDrag(event->source())) != Qt::CopyAction) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ShelfView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_drop.exited();
    event->accept();
}

void ShelfView::dropEvent(QDropEvent* event)
{
    const X11DropContents contents(event->mimeData());
    // The result of performed decides what the source is told: a refused drop is ignored, not
    // reported as a copy.
    if (!m_drop.performed(contents, isOwnDrag(event->source()))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
