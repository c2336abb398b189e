/*
 * Draws a folder drawer and turns clicks, menus and drops into calls on its DrawerModel. The
 * constructor builds a header, a stack holding a message page and the file list, and a footer;
 * after that, render() is the one place that copies model state into those widgets, run once at
 * the end of construction and again on the model's signals. User actions change the model or go to
 * the workspace and the shelf actions, and the display follows when the model signals back. Drag
 * events pass through m_drop, which picks the action and carries out the drop.
 */
#include "drawer/drawerview.h"

#include "actions/shelfactions.h"
#include "app/prefs.h"
#include "drawer/drawerentries.h"
#include "drawer/drawermodel.h"
#include "platform/settingsstore.h"
#include "platform/workspace.h"
#include "platform/x11/x11dropcontents.h"
#include "shelf_ui/shelfstyle.h"
#include "windows/viewstyle.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kCornerRadius = 16;
// Height of the strip kept free of widgets: at the top normally, at the bottom when the model says
// `above`. See render().
constexpr int kTuck = 18;
constexpr float kTranslucentFill = 0.92F;

// Pixel sizes for one shelf size: the side of a header button, the width of a list cell and the
// side of a file icon. The cell height is derived from the icon.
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
        // Medium leaves the switch for the return below, which also gives any value outside the
        // enum a usable size.
        break;
    }
    return {28, 80, 42};
}

// The symbol, or the icon theme's stand-in where the bundled table has none.
QIcon symbolIcon(const QString& symbol, const QString& themed, int pixels, const QPalette& palette, qreal ratio)
{
    const QIcon bundled = ShelfStyle::symbolIcon(symbol, pixels, ShelfStyle::secondary(palette), ratio);
    if (!bundled.isNull())
        return bundled;
    const QIcon fromTheme = QIcon::fromTheme(themed);
    // Without a theme that has it, the nearest bundled picture: the button must not be blank.
    return fromTheme.isNull() ? ShelfStyle::symbolIcon(QStringLiteral("square.and.arrow.up"), pixels,
                                                       ShelfStyle::secondary(palette), ratio)
                              : fromTheme;
}

QString folderName(const QUrl& folder)
{
    // Cleaning drops a trailing slash, which would leave fileName() empty: "/home/docs/" gives
    // "docs". The root "/" has no file name even then, so its path is shown instead.
    const QString path = QDir::cleanPath(folder.toLocalFile());
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace

// m_drop is built from m_context, so m_context must be declared before m_drop in the class;
// members are initialised in that order, whatever the order written here.
DrawerView::DrawerView(DrawerModel& model, DrawerViewContext context, std::function<void()> close, bool translucent,
                       QWidget* parent)
    : QWidget(parent), m_model(model), m_context(std::move(context)), m_close(std::move(close)),
      m_translucent(translucent), m_drop(&model, m_context.scheduler, m_context.paths)
{
    setObjectName(QStringLiteral("drawerView"));
    setAcceptDrops(true);
    // Read while the drawer is built; the sizes set from it are not updated afterwards, so a
    // changed setting shows in the next drawer.
    const Dimensions size = dimensions(Prefs::shelfSize(m_context.settings));

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_content = new QStackedWidget(this);
    // The message page goes in first and the list second: render() switches between them by index,
    // 0 and 1.
    m_content->addWidget(buildMessage());
    m_entries = new DrawerEntries(m_model, m_context.thumbs, size.icon, this);
    m_list = new QListView(m_content);
    m_list->setObjectName(QStringLiteral("drawerEntries"));
    m_list->setModel(m_entries);
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWrapping(true);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(size.icon, size.icon));
    // The 30 pixels below the icon's height leave room for the name. At the small size a cell is
    // 68 by 66 pixels.
    m_list->setGridSize(QSize(size.minimumCell, size.icon + 30));
    m_list->setSpacing(2);
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Static movement switched dragging off, so this must come after setMovement(). DragOnly then
    // lets files be dragged out while the list takes no drops itself, which leaves them to the
    // drawer's own handlers.
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    m_list->setFrameShape(QFrame::NoFrame);
    // Lets the rounded background from paintEvent() show behind the files.
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setContentsMargins(6, 0, 6, 0);
    connect(m_list, &QListView::activated, this, &DrawerView::openEntry);
    connect(m_list, &QListView::doubleClicked, this, &DrawerView::openEntry);
    connect(m_list, &QWidget::customContextMenuRequested, this, &DrawerView::showEntryMenu);
    m_content->addWidget(m_list);
    column->addWidget(m_content, 1);

    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("drawerFooter"));
    m_footer->setFont(ShelfStyle::smallCaption(font()));
    m_footer->setContentsMargins(10, 2, 10, 7);
    column->addWidget(m_footer);

    // The signals share one type, so a single loop can connect them. render() reads the whole
    // state afresh, so it does not matter which signal came or in what order.
    for (auto signal : {&DrawerModel::folderChanged, &DrawerModel::entriesChanged, &DrawerModel::availableChanged,
                        &DrawerModel::hoverChanged, &DrawerModel::statusChanged, &DrawerModel::aboveChanged})
        connect(&m_model, signal, this, &DrawerView::render);
    // The signals tell of later changes only; this shows the state the model already has.
    render();
}

DrawerView::~DrawerView() = default;

QWidget* DrawerView::buildHeader()
{
    const Dimensions size = dimensions(Prefs::shelfSize(m_context.settings));
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(6, 2, 6, 0);
    row->setSpacing(2);
    // The icon is 10 pixels smaller than the button, so a 28-pixel button gets an 18-pixel icon
    // with 5 pixels around it. The buttons have no text, so the tooltip also serves as the
    // accessible name.
    const auto button = [&](const QString& name, const QString& symbol, const QString& themed, const QString& tip) {
        auto* b = new QToolButton(header);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setFixedSize(size.control, size.control);
        b->setIcon(symbolIcon(symbol, themed, size.control - 10, palette(), devicePixelRatioF()));
        return b;
    };
    m_back = button(QStringLiteral("backButton"), QStringLiteral("chevron.left"), QStringLiteral("go-previous"),
                    QStringLiteral("Back"));
    connect(m_back, &QToolButton::clicked, this, [this] { m_model.up(); });
    row->addWidget(m_back);

    m_folderMenu = new QToolButton(header);
    m_folderMenu->setObjectName(QStringLiteral("folderMenu"));
    m_folderMenu->setAutoRaise(true);
    m_folderMenu->setPopupMode(QToolButton::InstantPopup);
    m_folderMenu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_folderMenu->setFixedHeight(size.control);
    // Ignoring the text's width keeps a long folder name from widening the drawer; the stretch
    // given below hands this button whatever the others leave.
    m_folderMenu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_folderMenu->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 6px; }"));
    auto* menu = new QMenu(m_folderMenu);
    // Filled at each opening, so folders remembered since the last time are listed.
    connect(menu, &QMenu::aboutToShow, this, &DrawerView::fillFolderMenu);
    m_folderMenu->setMenu(menu);
    row->addWidget(m_folderMenu, 1);

    QToolButton* open = button(QStringLiteral("openButton"), QStringLiteral("arrow.up.forward.square"),
                               QStringLiteral("document-open-folder"), QStringLiteral("Open in File Manager"));
    // The folder is asked for at the click, since the model may have moved to another one after
    // the header was built.
    connect(open, &QToolButton::clicked, this, [this] { m_context.workspace.open(m_model.folder()); });
    row->addWidget(open);
    QToolButton* close = button(QStringLiteral("closeFolderButton"), QStringLiteral("xmark.circle.fill"),
                                QStringLiteral("window-close"), QStringLiteral("Close the folder"));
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
    // Labels draw their text in the WindowText colour, so changing that role is enough to tint
    // them.
    tinted.setColor(QPalette::WindowText, secondary);
    m_messageSymbol = new QLabel(message);
    m_messageTitle = new QLabel(message);
    m_messageTitle->setObjectName(QStringLiteral("drawerMessageTitle"));
    QFont title = font();
    title.setPixelSize(12);
    title.setWeight(QFont::Medium);
    m_messageTitle->setFont(title);
    m_messageDetail = new QLabel(message);
    m_messageDetail->setObjectName(QStringLiteral("drawerMessageDetail"));
    m_messageDetail->setFont(ShelfStyle::smallCaption(font()));
    m_messageDetail->setWordWrap(true);
    // Equal stretches here and after the labels centre the three lines vertically.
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
    // Deletes the actions the menu owns, and their connections with them, so entries do not pile
    // up from one opening to the next.
    menu->clear();
    for (const QUrl& folder : DrawerModel::recents(m_context.settings)) {
        QAction* entry = menu->addAction(folderName(folder));
        entry->setToolTip(folder.toLocalFile());
        // The folder is captured by value because the loop variable is gone when the entry is
        // clicked.
        connect(entry, &QAction::triggered, this, [this, folder] { m_model.open(folder); });
    }
    menu->addSeparator();
    QAction* other = menu->addAction(QStringLiteral("Choose Another Folder…"));
    connect(other, &QAction::triggered, this, [this] {
        // A missing chooser and a cancelled one both yield nothing, and the drawer stays where it
        // is.
        if (const std::optional<QUrl> folder = m_context.choose ? m_context.choose() : std::nullopt)
            m_model.open(*folder);
    });
}

void DrawerView::render()
{
    const bool above = m_model.above();
    // Moves the content clear of the strip of kTuck pixels: margins of 18 above and 0 below
    // normally, the reverse when `above`. paintEvent() still fills the strip.
    layout()->setContentsMargins(0, above ? 0 : kTuck, 0, above ? kTuck : 0);
    // Back is pointless at the root, so it is hidden there. Both paths are cleaned first, so that
    // "/a/b/" and "/a/b" count as the same folder.
    m_back->setVisible(QDir::cleanPath(m_model.folder().toLocalFile()) != QDir::cleanPath(m_model.root().toLocalFile()));
    m_folderMenu->setText(folderName(m_model.folder()));
    m_folderMenu->setToolTip(m_model.folder().toLocalFile());

    const auto message = [this](const QString& symbol, const QString& themed, const QString& title,
                                const QString& detail) {
        const QIcon icon = symbolIcon(symbol, themed, 24, palette(), devicePixelRatioF());
        m_messageSymbol->setPixmap(icon.pixmap(24, 24));
        m_messageTitle->setText(title);
        m_messageDetail->setText(detail);
        m_content->setCurrentIndex(0);
    };
    // Availability is tested before emptiness, because a folder that cannot be listed may have no
    // entries either and would wrongly be called empty.
    if (!m_model.available())
        message(QStringLiteral("folder.badge.questionmark"), QStringLiteral("dialog-question"),
                QStringLiteral("This folder isn’t available"), QStringLiteral("Pick another one from the menu above."));
    else if (m_model.entries().isEmpty())
        message(QStringLiteral("folder"), QStringLiteral("folder"), QStringLiteral("This folder is empty"),
                QStringLiteral("Drop files here to put them in it."));
    else
        m_content->setCurrentIndex(1);

    QString footer;
    // A hovering drag takes precedence over a status message; the message returns when the drag
    // ends if the model still holds it, and the general hint fills in otherwise.
    if (m_model.targeted())
        footer = m_model.moveMode() ? QStringLiteral("Let go to move here")
                                    : QStringLiteral("Let go to copy here  ·  hold Shift to move");
    else
        footer = m_model.status().value_or(QStringLiteral("Drop to copy here  ·  hold Shift to move"));
    m_footer->setText(footer);
    QPalette tinted = m_footer->palette();
    // The colours come from the view's palette and not the footer's, so the accent set during a
    // hover is fully replaced afterwards.
    tinted.setColor(QPalette::WindowText,
                    m_model.targeted() ? ShelfStyle::accent(palette()) : ShelfStyle::secondary(palette()));
    m_footer->setPalette(tinted);
    // The labels repaint themselves, but the outline in paintEvent() also depends on targeted()
    // and needs this request.
    update();
}

void DrawerView::openEntry(const QModelIndex& index)
{
    // Held for the whole call, because enter() changes the folder and the index may no longer fit
    // the new listing.
    const ShelfItem item = m_entries->entry(index);
    if (!item.isFile())
        return;
    if (DrawerModel::isFolder(item.content.url))
        m_model.enter(item.content.url);
    else
        m_context.workspace.open(item.content.url);
}

void DrawerView::showEntryMenu(QPoint position)
{
    // The position is in viewport coordinates, which indexAt() expects and the mapping to the
    // screen below starts from.
    const ShelfItem item = m_entries->entry(m_list->indexAt(position));
    if (!item.isFile())
        return;
    // popup() returns at once, so the menu has to outlive this call; it deletes itself on closing.
    // Its actions hold the item by value, as the listing may change while the menu is open.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(QStringLiteral("Open")), &QAction::triggered, this,
            [this, item] { m_context.actions.open({item}); });
    connect(menu->addAction(QStringLiteral("Show in File Manager")), &QAction::triggered, this,
            [this, item] { m_context.actions.reveal({item}); });
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool DrawerView::isFromThisDrawer(const QObject* source) const
{
    // The source is null for a drag from another program, and the cast passes that on as null. A
    // widget of another drawer has a different window, so it does not count either.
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
    QColor line = targeted ? ShelfStyle::accent(palette()) : QColor(255, 255, 255, 38);
    // The faint white line is for the translucent drawer; an opaque one gets the tertiary colour.
    // The accent of a hovering drag overrides both.
    if (!targeted && !m_translucent)
        line = ShelfStyle::tertiary(palette());
    painter.setPen(QPen(line, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the shape shrinks by half the width: the 3-pixel outline
    // moves in by 1.5 and is not cut off at the widget's edge.
    painter.drawRoundedRect(shape.adjusted(width / 2, width / 2, -width / 2, -width / 2), kCornerRadius, kCornerRadius);
}

void DrawerView::dragEnterEvent(QDragEnterEvent* event)
{
    // Asks the window system for the keys held now. During a drag from another program, Qt's
    // record from past events may be out of date.
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const Qt::DropAction action = m_drop.evaluate(isFromThisDrawer(event->source()), shift, event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // accept() keeps the action set here; acceptProposedAction() would put the source's proposal
    // back in its place.
    event->setDropAction(action);
    event->accept();
}

void DrawerView::dragMoveEvent(QDragMoveEvent* event)
{
    // Evaluated again on each move, so pressing or releasing Shift during the drag changes the
    // action.
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const Qt::DropAction action = m_drop.evaluate(isFromThisDrawer(event->source()), shift, event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void DrawerView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A drag that leaves is not followed by a drop, so m_drop has to be told here that the hover
    // is over.
    m_drop.exited();
    event->accept();
}

void DrawerView::dropEvent(QDropEvent* event)
{
    // Shift is read now, at the drop, whatever the hint said while the drag hovered.
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const X11DropContents contents(event->mimeData());
    // Two separate facts about the origin: whether the drag began in this application, and whether
    // it began in this very window. A drag from another drawer gives true and false, one from
    // another program gives false for both.
    if (!m_drop.performed(contents, event->source() != nullptr, isFromThisDrawer(event->source()), shift)) {
        event->ignore();
        return;
    }
    // Copy: a source told "move" would delete what the drawer already moved itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
