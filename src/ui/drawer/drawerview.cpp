/*
 * Shows one drawer as a header, a page with either a message or the entries, a footer and a strip
 * for running jobs. The folder's state stays in the model: its signals lead to render(), which
 * reads it afresh, while clicks go back to the model, the workspace or the shelf actions. Button,
 * icon and cell sizes follow the shelf size setting through applySize() and layoutCells(). A drag
 * over the view is judged by m_drop at each move and carried out by it at the drop, and the
 * highlight is drawn from what the model then reports.
 */
#include "ui/drawer/drawerview.h"

#include "core/actions/shelfactions.h"
#include "core/base/prefs.h"
#include "core/drawer/drawermodel.h"
#include "core/platform/settingsstore.h"
#include "core/platform/workspace.h"
#include "platform/x11/x11dropcontents.h"
#include "ui/drawer/drawerentries.h"
#include "ui/drawer/drawerlist.h"
#include "ui/shelf/itemcell.h"
#include "ui/shelf/itemcelldelegate.h"
#include "ui/shelf/jobstrip.h"
#include "ui/shelf/shelfstyle.h"
#include "ui/windows/viewstyle.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kCornerRadius = 16;
// The strip render() leaves free at the top of the view, or at the bottom when the model says
// above().
constexpr int kTuck = 18;
constexpr int kGridInset = 6;
// Gap between cells, counted as part of each grid square.
constexpr int kCellSpacing = 2;
// Opacity of the background, used where the window can be translucent; elsewhere it is filled
// solid.
constexpr float kTranslucentFill = 0.92F;

// Pixel sizes that go with one shelf size: the side of a header button, the least width of a cell,
// and the side of its icon.
struct Dimensions
{
    int control;
    int minimumCell;
    int icon;
};

Dimensions dimensions(ShelfSize size)
{
    switch (size) {
    case ShelfSize::Small:
        return {26, 68, 36};
    case ShelfSize::Large:
        return {28, 82, 50};
    case ShelfSize::Medium:
        break;
    }
    // Medium ends here, and so would a value outside the enum.
    return {28, 80, 42};
}

QIcon symbolIcon(const QString& symbol, int pixels, const QPalette& palette, qreal ratio)
{
    return ShelfStyle::symbolIcon(symbol, pixels, ShelfStyle::secondary(palette), ratio);
}

QString folderName(const QUrl& folder)
{
    // Cleaning drops a trailing slash, which would leave fileName() empty: "/data/photos/" becomes
    // "/data/photos" and gives "photos". The root "/" has no name even then, so its path is shown
    // instead.
    const QString path = QDir::cleanPath(folder.toLocalFile());
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace

// m_drop takes its scheduler and paths from the member m_services, since the parameter has been
// moved from by then. Members are initialised in the order of their declaration, so m_services has
// to be declared before m_drop.
DrawerView::DrawerView(DrawerModel& model, DrawerViewServices services, std::function<void()> close,
                       bool translucent, QWidget* parent)
    : QWidget(parent), m_model(model), m_services(std::move(services)), m_close(std::move(close)),
      m_translucent(translucent), m_drop(&model, m_services.scheduler, m_services.paths)
{
    setObjectName(QStringLiteral("drawerView"));
    setAcceptDrops(true);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_content = new QStackedWidget(this);
    // The message is page 0 and the list page 1; render() switches between them by these numbers,
    // so the order of the two addWidget() calls matters.
    m_content->addWidget(buildMessage());
    m_entries = new DrawerEntries(m_model, m_services.thumbs, this);
    m_list = new DrawerList(m_content);
    m_list->setObjectName(QStringLiteral("drawerEntries"));
    m_list->setModel(m_entries);
    m_cells = new ItemCellDelegate(m_list);
    m_list->setItemDelegate(m_cells);
    // Rows of cells left to right, as the shelf's grid; the cell width is set with the width (layoutCells).
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setContentsMargins(kGridInset, 0, kGridInset, 0);
    // The viewport is watched rather than the list, because it also narrows when the vertical
    // scroll bar appears, which changes how many cells fit.
    m_list->viewport()->installEventFilter(this);
    // A double click activates as well: one connection, one opening.
    connect(m_list, &QListView::activated, this, &DrawerView::openEntry);
    connect(m_list, &QWidget::customContextMenuRequested, this, &DrawerView::showEntryMenu);
    m_content->addWidget(m_list);
    column->addWidget(m_content, 1);

    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("drawerFooter"));
    // Messages name files and folders, which are never markup.
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setFont(ShelfStyle::smallCaption(font()));
    m_footer->setContentsMargins(10, 2, 10, 7);
    column->addWidget(m_footer);
    m_jobs = new JobStrip(m_model.jobs(), &m_model, this);
    // The footer gives way to the strip while a job runs, so a change there has to go through
    // render() too.
    connect(m_jobs, &JobStrip::activeChanged, this, &DrawerView::render);
    column->addWidget(m_jobs);

    // The loop deduces one type for the whole list, so a signal added here must have the same
    // parameters as the others. Several signals in a row do no harm: render() rebuilds its state
    // from the model and adds nothing up.
    for (auto signal :
         {&DrawerModel::folderChanged, &DrawerModel::entriesChanged, &DrawerModel::availableChanged,
          &DrawerModel::answeringChanged, &DrawerModel::linkTargetChanged, &DrawerModel::hoverChanged,
          &DrawerModel::statusChanged, &DrawerModel::aboveChanged})
        connect(&m_model, signal, this, &DrawerView::render);
    connect(&m_services.settings, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == Prefs::Key::shelfSize)
            applySize();
    });
    // These two touch the buttons, the delegate, the list, the footer and the job strip, so they
    // come after the last of those is made.
    applySize();
    render();
}

DrawerView::~DrawerView() = default;

bool DrawerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        layoutCells();
    // The event is not consumed: the viewport still has to handle its own resize.
    return QWidget::eventFilter(watched, event);
}

void DrawerView::applySize()
{
    const Dimensions size = dimensions(Prefs::shelfSize(m_services.settings));
    for (const auto& [button, symbol] : std::as_const(m_buttons)) {
        button->setFixedSize(size.control, size.control);
        // The symbol is 10 pixels smaller than its button: at the small size, a 26-pixel button
        // gets a 16-pixel symbol.
        button->setIcon(symbolIcon(symbol, size.control - 10, palette(), devicePixelRatioF()));
    }
    m_folderMenu->setFixedHeight(size.control);
    m_cells->setIconSize(size.icon);
    // The least cell width and the icon size both enter the grid, so it is worked out again even
    // though the viewport kept its width.
    layoutCells();
}

void DrawerView::layoutCells()
{
    // Adaptive columns of at least the minimum width sharing the row, as many as fit.
    const Dimensions size = dimensions(Prefs::shelfSize(m_services.settings));
    // The list leaves the spacing out of each grid square, and wraps a row that would reach its last
    // pixel column.
    const int width = m_list->viewport()->width() - 1;
    // The last column needs no gap after it, hence the spacing added to the width. At the medium
    // size a 261-pixel viewport gives a width of 260, and 262 / 82 makes 3 columns of 260 / 3 = 86
    // pixels, the 2 left over staying empty at the end of the row. At least one column is kept, so
    // that the division below never has a zero divisor.
    const int columns = std::max(1, (width + kCellSpacing) / (size.minimumCell + kCellSpacing));
    m_list->setGridSize(QSize(width / columns, ItemCell::height(size.icon, m_list->font()) + kCellSpacing));
}

QWidget* DrawerView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(6, 2, 6, 0);
    row->setSpacing(2);
    // Makes a header button that shows a symbol alone, so the tooltip doubles as its name for
    // screen readers. It has no size or icon yet: applySize() sets both, going through m_buttons,
    // and a button left out of that list would stay blank.
    const auto button = [&](const QString& name, const QString& symbol, const QString& tip) {
        auto* b = new QToolButton(header);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        m_buttons.append({b, symbol});
        return b;
    };
    m_back = button(QStringLiteral("backButton"), QStringLiteral("chevron.left"), tr("Back"));
    connect(m_back, &QToolButton::clicked, this, [this] { m_model.up(); });
    row->addWidget(m_back);

    // A push button: the one whose face takes a leading alignment, as the folder's name should.
    m_folderMenu = new QPushButton(header);
    m_folderMenu->setObjectName(QStringLiteral("folderMenu"));
    m_folderMenu->setFlat(true);
    // The width the name asks for is ignored, so a long folder name cannot widen the panel; the
    // button takes what the other buttons leave.
    m_folderMenu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The menu's arrow follows the name on its line, where a style would put it in the lower corner.
    m_folderMenu->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding-left: 6px; padding-right: 14px; border: none; }"
        "QPushButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center;"
        " right: 2px; }"));
    auto* menu = new QMenu(m_folderMenu);
    // Filled at each opening, so that the recent folders are up to date.
    connect(menu, &QMenu::aboutToShow, this, &DrawerView::fillFolderMenu);
    m_folderMenu->setMenu(menu);
    row->addWidget(m_folderMenu, 1);

    m_open = button(QStringLiteral("openButton"), QStringLiteral("arrow.up.forward.square"),
                    tr("Open in File Manager"));
    connect(m_open, &QToolButton::clicked, this, [this] { m_services.workspace.open(m_model.folder()); });
    row->addWidget(m_open);
    QToolButton* close = button(QStringLiteral("closeFolderButton"), QStringLiteral("xmark.circle.fill"),
                                tr("Close the folder"));
    connect(close, &QToolButton::clicked, this, [this] {
        // Calling an empty std::function would throw.
        if (m_close)
            m_close();
    });
    row->addWidget(close);
    return header;
}

QWidget* DrawerView::buildMessage()
{
    auto* message = new QWidget(this);
    message->setObjectName(QStringLiteral("drawerMessage"));
    auto* column = new QVBoxLayout(message);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(4);
    const QColor secondary = ShelfStyle::secondary(palette());
    QPalette tinted = palette();
    // QLabel draws its text in the WindowText colour, so changing this one role tints the three
    // lines.
    tinted.setColor(QPalette::WindowText, secondary);
    m_messageSymbol = new QLabel(message);
    m_messageTitle = new QLabel(message);
    m_messageTitle->setObjectName(QStringLiteral("drawerMessageTitle"));
    m_messageTitle->setTextFormat(Qt::PlainText);
    QFont title = font();
    title.setPixelSize(12);
    title.setWeight(QFont::Medium);
    m_messageTitle->setFont(title);
    m_messageDetail = new QLabel(message);
    m_messageDetail->setObjectName(QStringLiteral("drawerMessageDetail"));
    m_messageDetail->setTextFormat(Qt::PlainText);
    m_messageDetail->setFont(ShelfStyle::smallCaption(font()));
    m_messageDetail->setWordWrap(true);
    // Equal stretches above and below keep the message in the middle of the page.
    column->addStretch(1);
    for (QLabel* line : {m_messageSymbol, m_messageTitle, m_messageDetail}) {
        line->setAlignment(Qt::AlignCenter);
        line->setPalette(tinted);
        column->addWidget(line);
    }
    column->addStretch(1);
    return message;
}

void DrawerView::fillFolderMenu()
{
    QMenu* menu = m_folderMenu->menu();
    // Clearing deletes the actions of the last opening along with their connections; without it
    // the list would grow each time.
    menu->clear();
    for (const QUrl& folder : DrawerModel::recents(m_services.settings)) {
        // A folder named "Tom & Jerry" keeps its "&"; a menu would take it for a mnemonic.
        QAction* entry = menu->addAction(folderName(folder).replace(u'&', QLatin1String("&&")));
        entry->setToolTip(folder.toLocalFile());
        // The folder is captured by value, since the action fires long after the loop variable is
        // gone.
        connect(entry, &QAction::triggered, this, [this, folder] { m_model.open(folder); });
    }
    menu->addSeparator();
    QAction* other = menu->addAction(tr("Choose Another Folder…"));
    connect(other, &QAction::triggered, this, [this] {
        // A missing chooser and a cancelled one look the same here: no folder comes back and the
        // drawer stays where it is.
        if (const std::optional<QUrl> folder = m_services.choose ? m_services.choose() : std::nullopt)
            m_model.open(*folder);
    });
}

// Brings the view in line with the model's present state. It may be called at any time once the
// constructor has made the widgets, and as often as needed.
void DrawerView::render()
{
    const bool above = m_model.above();
    layout()->setContentsMargins(0, above ? 0 : kTuck, 0, above ? kTuck : 0);
    // Both paths are cleaned first, so "/data/in/" and "/data/in" count as the same folder and the
    // button stays hidden at the drawer's root.
    m_back->setVisible(QDir::cleanPath(m_model.folder().toLocalFile()) !=
                       QDir::cleanPath(m_model.root().toLocalFile()));
    // A folder that is a link says where it leads: files dropped here land there.
    QString name = folderName(m_model.folder());
    QString path = m_model.folder().toLocalFile();
    // A folder "Inbox" that links to "/data/in" is titled "Inbox → in", with the full paths in the
    // tooltip. Both names go into one arg() call, so a "%2" inside a folder's name is not taken
    // for a place marker.
    if (const QString& target = m_model.linkTarget(); !target.isEmpty()) {
        name = tr("%1 → %2").arg(name, folderName(QUrl::fromLocalFile(target)));
        path = tr("%1 → %2").arg(path, target);
    }
    // A folder named "Tom & Jerry" keeps its "&"; a button would take it for a mnemonic.
    m_folderMenu->setText(name.replace(u'&', QLatin1String("&&")));
    m_folderMenu->setToolTip(path);
    // Nothing to open in the file manager where the folder is gone.
    m_open->setEnabled(m_model.available());

    const auto message = [this](const QString& symbol, const QString& title, const QString& detail) {
        const QIcon icon = symbolIcon(symbol, 24, palette(), devicePixelRatioF());
        m_messageSymbol->setPixmap(icon.pixmap(24, 24));
        m_messageTitle->setText(title);
        m_messageDetail->setText(detail);
        m_content->setCurrentIndex(0);
    };
    // The first case that holds wins. The entries are looked at last, so a folder that cannot be
    // read is not reported as empty.
    if (!m_model.answering())
        message(QStringLiteral("folder.badge.questionmark"), tr("This folder isn’t answering"),
                tr("Its disk or network share doesn’t respond. Pick another one from the menu above."));
    else if (!m_model.available())
        message(QStringLiteral("folder.badge.questionmark"), tr("This folder isn’t available"),
                tr("Pick another one from the menu above."));
    else if (m_model.entries().isEmpty())
        message(QStringLiteral("folder"), tr("This folder is empty"),
                tr("Drop files here to put them in it."));
    else
        m_content->setCurrentIndex(1);

    // A hovering drag comes first, then the model's status, then the standing hint. When none
    // applies the footer is left blank.
    QString footer;
    if (m_model.targeted())
        footer =
            m_model.moveMode() ? tr("Let go to move here") : tr("Let go to copy here  ·  hold Shift to move");
    else if (m_model.status())
        footer = *m_model.status();
    else if (m_model.acceptsDrops())
        footer = tr("Drop to copy here  ·  hold Shift to move");
    m_footer->setText(footer);
    // A running transfer's line stands in for the footer, except while a drag hovers.
    m_footer->setVisible(m_model.targeted() || !m_jobs->isActive());
    QPalette tinted = m_footer->palette();
    tinted.setColor(QPalette::WindowText,
                    m_model.targeted() ? ShelfStyle::accent(palette()) : ShelfStyle::secondary(palette()));
    m_footer->setPalette(tinted);
    // The border drawn in paintEvent() depends on targeted(), and no child widget would trigger
    // its repaint.
    update();
}

void DrawerView::openEntry(const QModelIndex& index)
{
    const ShelfItem item = m_entries->entry(index);
    // A blank item, from an index that no longer has a row, has nothing to open.
    if (!item.isFile())
        return;
    // The listing told which entries are folders: nothing here waits on the file system.
    if (m_model.isFolderEntry(item))
        m_model.enter(item.content.url);
    else
        m_services.workspace.open(item.content.url);
}

void DrawerView::showEntryMenu(QPoint position)
{
    // The position is in viewport coordinates, as a scroll area reports it, which is what
    // indexAt() and the viewport's mapToGlobal() below expect.
    const ShelfItem item = m_entries->entry(m_list->indexAt(position));
    if (!item.isFile())
        return;
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu cannot be deleted here and does it itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The item is copied into the action: if the listing changes while the menu is open, the
    // action still concerns the file that was clicked.
    connect(menu->addAction(tr("Open")), &QAction::triggered, this,
            [this, item] { m_services.actions.open({item}); });
    connect(menu->addAction(tr("Show in File Manager")), &QAction::triggered, this,
            [this, item] { m_services.actions.reveal({item}); });
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool DrawerView::isFromThisDrawer(const QObject* source) const
{
    // The source is null for a drag from another program, which gives false. Windows are compared,
    // not widgets, because the drag's source is the list inside this view and not the view itself.
    const auto* widget = qobject_cast<const QWidget*>(source);
    return widget && widget->window() == window();
}

void DrawerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor window = palette().color(QPalette::Window);
    const QRectF shape = QRectF(rect());
    ViewStyle::fillRounded(painter, shape, kCornerRadius,
                           m_translucent ? ViewStyle::withAlpha(window, kTranslucentFill) : window);
    const bool targeted = m_model.targeted();
    const double width = targeted ? 3 : 1;
    // White at 38 of 255, about 15 percent, as a faint edge on a translucent panel. An opaque one
    // takes the style's tertiary colour below, and a targeted one the accent.
    QColor line = targeted ? ShelfStyle::accent(palette()) : QColor(255, 255, 255, 38);
    if (!targeted && !m_translucent)
        line = ShelfStyle::tertiary(palette());
    painter.setPen(QPen(line, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the line it draws, so the shape is moved in by half its width: 1.5
    // pixels for the 3-pixel highlight. Otherwise the outer half would be cut off at the widget's
    // edge.
    painter.drawRoundedRect(shape.adjusted(width / 2, width / 2, -width / 2, -width / 2), kCornerRadius,
                            kCornerRadius);
}

void DrawerView::dragEnterEvent(QDragEnterEvent* event)
{
    // An enter event is a kind of move event, so the first answer is reached in the same way as
    // the later ones.
    dragMoveEvent(event);
}

void DrawerView::dragMoveEvent(QDragMoveEvent* event)
{
    // Shift may be pressed or let go at any point of the hover, so every move asks again.
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const Qt::DropAction action =
        m_drop.evaluate(isFromThisDrawer(event->source()), shift, event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // The chosen action is set and then accepted with accept(); acceptProposedAction() would put
    // the source's own proposal back in its place.
    event->setDropAction(action);
    event->accept();
}

void DrawerView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A hover ends in a leave or in a drop, so a drop does not pass through here.
    m_drop.exited();
    event->accept();
}

void DrawerView::dropEvent(QDropEvent* event)
{
    // Shift is read now, at the drop, whatever the hint said while the drag hovered.
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const X11DropContents contents(event->mimeData());
    // A source that is not null means the drag began inside this program. It is passed apart from
    // the check for this drawer, as a drag from another window of the program meets the first but
    // not the second.
    if (!m_drop.performed(contents, event->source() != nullptr, isFromThisDrawer(event->source()), shift)) {
        event->ignore();
        return;
    }
    // Copy: a source told "move" would delete what the drawer already moved itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
