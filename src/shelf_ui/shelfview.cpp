/*
 * Shows a shelf as two labels on a painted background. The shelf's signals drive it: a change of
 * items runs render(), which rebuilds the texts from scratch, while a change of the targeted state
 * only repaints, since paintEvent() reads it afresh for the border. The view keeps a reference to
 * a shelf it does not own, so the shelf has to outlive it.
 */
#include "shelf_ui/shelfview.h"

#include "shelves/shelf.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kCornerRadius = 16;

QString itemName(const ShelfItem& item)
{
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File:
        return QFileInfo(item.content.url.toLocalFile()).fileName();
    case ShelfItem::Content::Kind::Text:
        // Runs of white space, line breaks included, become single spaces before the cut, so the
        // text adds no line breaks of its own to the joined list.
        return item.content.text.simplified().left(60);
    case ShelfItem::Content::Kind::Link:
        return item.content.url.toString();
    }
    return {};
}

} // namespace

ShelfView::ShelfView(Shelf& shelf, ShelfViewActions actions, bool translucent, QWidget* parent)
    : QWidget(parent), m_shelf(shelf), m_actions(std::move(actions)), m_translucent(translucent),
      m_title(new QLabel(this)), m_body(new QLabel(this))
{
    setObjectName(QStringLiteral("shelfView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    auto* header = new QHBoxLayout;
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(m_title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close shelf"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_actions.close)
            m_actions.close();
    });
    header->addWidget(close);
    layout->addLayout(header);
    m_body->setAlignment(Qt::AlignCenter);
    m_body->setWordWrap(true);
    // Left to guess the format, the label could take an item's text for rich text and not show it
    // as written.
    m_body->setTextFormat(Qt::PlainText);
    layout->addWidget(m_body, 1);

    connect(&m_shelf, &Shelf::itemsChanged, this, &ShelfView::render);
    connect(&m_shelf, &Shelf::targetedChanged, this, qOverload<>(&QWidget::update));
    render();
}

void ShelfView::render()
{
    const qsizetype count = m_shelf.items().size();
    m_title->setText(count == 0 ? QStringLiteral("Shelf")
                                : QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items")));
    if (count == 0) {
        m_body->setText(QStringLiteral("Drop files, text or links here"));
        return;
    }
    QStringList names;
    for (const ShelfItem& item : m_shelf.items())
        names.append(itemName(item));
    m_body->setText(names.join(u'\n'));
}

void ShelfView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Window);
    if (m_translucent)
        fill.setAlphaF(0.92);
    // A 1 pixel pen is centred on the path, so the path moves in by half a pixel: a view 200
    // pixels wide gets edges at 0.5 and 199.5, and the line fills its outermost pixels exactly.
    // The 2 pixel line reaches half a pixel further out and is clipped there.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, fill);
    const QColor edge = m_shelf.targeted() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    painter.setPen(QPen(edge, m_shelf.targeted() ? 2.0 : 1.0));
    painter.drawPath(shape);
}
