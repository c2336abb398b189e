#include "ui/windows/elidedlabel.h"

#include <QEvent>
#include <QFontMetricsF>

#include <QLayout>
#include <cmath>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    if (text == m_full && !QLabel::text().isEmpty())
        return;
    m_full = text;
    setAccessibleName(text);
    updateGeometry();
    // The room for the new text is known at once, not at the next turn of the event loop.
    if (QWidget* parent = parentWidget(); parent && parent->layout())
        parent->layout()->activate();
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Rounded up: the text's width has fractions of a pixel, and all of it must fit.
    const int text = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_full)));
    return {text + margins.left() + margins.right() + 2 * margin(), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    const QString shown = QFontMetricsF(font()).elidedText(m_full, Qt::ElideRight, contentsRect().width());
    if (shown != text())
        setText(shown);
}
