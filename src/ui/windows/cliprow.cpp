/*
 * Shows one clipboard entry as a row and turns mouse and keyboard input into signals, leaving the
 * copying to whoever listens. A left press notes its position; then either a move past the drag
 * distance starts a drag, or a release inside the row emits clicked. Both forget the position, so
 * one press never leads to both. The picture is chosen once, in the constructor; hovering and
 * focus change only what paintEvent draws behind it.
 */
#include "ui/windows/cliprow.h"

#include "ui/windows/elidedlabel.h"

#include "core/shelves/thumbs.h"
#include "ui/windows/menustyle.h"
#include "ui/windows/viewstyle.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kThumbPoints = 26;
constexpr int kThumbPixels = 64;
constexpr int kThumbRadius = 4;
constexpr int kRowRadius = 6;
constexpr int kButtonSymbolPoints = 16;

// Text that elides at its end instead of widening the row.
bool readable(const QString& path)
{
    // A folder does not pass, as isFile is false for it. Nor does an address that is not a local
    // file, whose local path is empty.
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isReadable();
}

} // namespace

ClipRow::ClipRow(const ClipEntry& entry, Thumbs& thumbs, QWidget* parent) : QWidget(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("clipRow"));
    setToolTip(tr("Click to copy again"));
    setAccessibleName(m_entry.title());
    setAccessibleDescription(tr("Click to copy again"));
    // Tab reaches the row; Space or Return copies it again.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("thumbnail"));
    picture->setFixedSize(kThumbPoints, kThumbPoints);
    picture->setPixmap(thumbnail(thumbs));
    layout->addWidget(picture);

    auto* title = new ElidedLabel(this);
    title->setFullText(m_entry.title());
    // A long copied text never widens the menu.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(MenuStyle::callout(font()));
    layout->addWidget(title, 1);
    layout->addSpacing(4);

    QPushButton* put = MenuStyle::plainButton(QString(), QStringLiteral("putOnShelfButton"), this);
    put->setToolTip(tr("Put on a new shelf"));
    put->setAccessibleName(tr("Put on a new shelf"));
    put->setIcon(QIcon(MenuStyle::symbol(QStringLiteral("tray.and.arrow.down"), kButtonSymbolPoints,
                                         MenuStyle::primary(palette()), devicePixelRatioF())));
    put->setIconSize(QSize(kButtonSymbolPoints, kButtonSymbolPoints));
    put->setFixedSize(kThumbPoints, kThumbPoints);
    connect(put, &QPushButton::clicked, this, &ClipRow::putOnShelfRequested);
    layout->addWidget(put);
}

QString ClipRow::symbolFor(const ClipEntry& entry)
{
    switch (entry.content.kind) {
    case ClipEntry::Content::Kind::Text:
        return QStringLiteral("doc.text");
    case ClipEntry::Content::Kind::Image:
        return QStringLiteral("photo");
    case ClipEntry::Content::Kind::Files:
        return QStringLiteral("doc");
    }
    // Reached only by a value outside the three kinds. Without a default case, the compiler can
    // warn when a new kind is not handled above.
    return {};
}

QPixmap ClipRow::thumbnail(Thumbs& thumbs) const
{
    const qreal ratio = devicePixelRatioF();
    if (m_entry.content.kind == ClipEntry::Content::Kind::Image) {
        // With no address in the list, value(0) gives an empty one, its path is empty, and the
        // symbol is shown.
        const QString path = m_entry.content.urls.value(0).toLocalFile();
        // The cache would still answer for a file deleted since.
        const std::optional<QImage> image = readable(path) ? thumbs.cached(path, kThumbPixels) : std::nullopt;
        if (image && !image->isNull()) {
            // Device pixels, rounded up so that the picture is not a fraction too small: 26 points
            // at a ratio of 1.25 are 32.5, so 33.
            const int side = int(std::ceil(kThumbPoints * ratio));
            QPixmap square(side, side);
            square.fill(Qt::transparent);
            // Filling the square, the overflow cut off evenly on both sides.
            const QImage filled =
                image->scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            QPainter painter(&square);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            // Painting is done in device pixels, since the pixmap gets its ratio only afterwards;
            // the radius is therefore scaled by hand.
            clip.addRoundedRect(QRectF(0, 0, side, side), kThumbRadius * ratio, kThumbRadius * ratio);
            painter.setClipPath(clip);
            // An image of 64 by 32 for a side of 52 is scaled to 104 by 52 and drawn at x = -26,
            // which cuts 26 pixels from each side.
            painter.drawImage(QPoint((side - filled.width()) / 2, (side - filled.height()) / 2), filled);
            painter.end();
            square.setDevicePixelRatio(ratio);
            return square;
        }
    }
    return MenuStyle::symbol(symbolFor(m_entry), kThumbPoints, MenuStyle::secondary(palette()), ratio);
}

std::unique_ptr<QMimeData> ClipRow::dragData(const ClipEntry& entry)
{
    auto data = std::make_unique<QMimeData>();
    switch (entry.content.kind) {
    case ClipEntry::Content::Kind::Text:
        data->setText(entry.content.text);
        break;
    case ClipEntry::Content::Kind::Image:
    case ClipEntry::Content::Kind::Files: {
        // Only the first of several files: one row, one item.
        const QUrl file = entry.content.urls.value(0);
        // Checked at the time of the drag, as the file may have gone since it was copied. The data
        // then stays empty instead of pointing to nothing.
        if (readable(file.toLocalFile()))
            data->setUrls({file});
        break;
    }
    }
    return data;
}

void ClipRow::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    update();
}

void ClipRow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void ClipRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void ClipRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the number pad carries KeypadModifier, so that one is let through. With Ctrl,
        // Shift or the like, the key goes on to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Q_EMIT clicked();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ClipRow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ClipRow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ClipRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressedAt = event->position().toPoint();
    // An accepted press makes the moves and the release that follow come to this row.
    event->accept();
}

void ClipRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    // Sideways and downward steps are added up. With a drag distance of 10, a move of 6 and 3 is
    // still part of a click, while 6 and 4 starts a drag.
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Forgotten before the drag begins, so a release that arrives afterwards is not taken for a
    // click.
    m_pressedAt.reset();
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data, hence release().
    drag->setMimeData(dragData(m_entry).release());
    if (const auto* picture = findChild<QLabel*>(QStringLiteral("thumbnail")))
        drag->setPixmap(picture->pixmap());
    // exec runs an event loop in which the row may be deleted; after it, no member may be touched
    // before this pointer is checked.
    const QPointer<ClipRow> self(this);
    // Copy only: an entry of the history is never moved away.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // The result of exec is not looked at: a drag that was given up is reported too.
    if (self)
        Q_EMIT self->dragged();
}

void ClipRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return QWidget::mouseReleaseEvent(event);
    m_pressedAt.reset();
    // Letting go outside the row calls the click off.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClipRow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_hovering && !hasFocus())
        return;
    QPainter painter(this);
    ViewStyle::fillRounded(painter, QRectF(rect()), kRowRadius,
                           ViewStyle::withAlpha(MenuStyle::primary(palette()), 0.10f));
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Drawn one unit inside the edge, so the outer half of the 1.5 wide pen (0.75) is not cut
        // off. The radius shrinks by the same unit to keep the corners parallel.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRowRadius - 1, kRowRadius - 1);
    }
}
