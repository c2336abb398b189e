#include "ui/windows/menustyle.h"

#include "core/platform/symbols.h"
#include "ui/windows/viewstyle.h"

#include <QFrame>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEntrySymbolPoints = 16;
// A row of the menu stays this high even with small fonts, so that it is easy to hit.
constexpr int kEntryHeight = 24;

QFont scaled(const QFont& body, double factor, double smallest)
{
    QFont font = body;
    if (body.pointSizeF() > 0)
        font.setPointSizeF(std::max(smallest, body.pointSizeF() * factor));
    else
        font.setPixelSize(std::max(int(smallest * 4 / 3), int(body.pixelSize() * factor)));
    return font;
}

// Hover and press show as a faint fill of the text colour, as in the rows of the history.
QString buttonSheet(bool leftAligned)
{
    return QStringLiteral("QPushButton { border: none; border-radius: 5px; background: transparent; padding: "
                          "3px 6px; %1 }"
                          "QPushButton:hover { background: rgba(127, 127, 127, 40); }"
                          // The keyboard's entry: the same box, its edge drawn.
                          "QPushButton:focus { border: 1px solid palette(highlight); padding: 2px 5px; }"
                          "QPushButton:pressed { background: rgba(127, 127, 127, 70); }")
        .arg(leftAligned ? QStringLiteral("text-align: left;") : QString());
}

} // namespace

namespace MenuStyle {

QFont callout(const QFont& body)
{
    return scaled(body, 0.95, 8);
}

QFont caption(const QFont& body)
{
    return scaled(body, 0.85, 7.5);
}

QColor primary(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondary(const QPalette& palette)
{
    return ViewStyle::withAlpha(palette.color(QPalette::WindowText), 0.55f);
}

QPixmap symbol(const QString& name, int points, const QColor& color, qreal devicePixelRatio)
{
    const int pixels = int(std::ceil(points * devicePixelRatio));
    QPixmap pixmap = Symbols::outline(name).pixmap(QSize(pixels, pixels));
    if (pixmap.isNull())
        return pixmap;
    pixmap = pixmap.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ViewStyle::tint(pixmap, color);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPushButton* plainButton(const QString& text, const QString& name, QWidget* parent)
{
    // An entry has no mnemonic: "&" in its text ("Terms & Privacy") is shown as itself.
    auto* button = new QPushButton(QString(text).replace(u'&', QLatin1String("&&")), parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::ArrowCursor);
    button->setStyleSheet(buttonSheet(false));
    button->setMinimumHeight(kEntryHeight);
    // Return gives the entry as Space does.
    button->setAutoDefault(true);
    return button;
}

QPushButton* entryButton(const QString& symbolName, const QString& text, const QString& name, QWidget* parent)
{
    QPushButton* button = plainButton(text, name, parent);
    button->setStyleSheet(buttonSheet(true));
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    button->setIcon(QIcon(symbol(symbolName, kEntrySymbolPoints, primary(button->palette()), ratio)));
    button->setIconSize(QSize(kEntrySymbolPoints, kEntrySymbolPoints));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    ViewStyle::setTextColor(*line, ViewStyle::withAlpha(MenuStyle::primary(line->palette()), 0.15f));
    return line;
}

} // namespace MenuStyle
