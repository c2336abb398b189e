/*
 * Builds a fixed-width popup with a bold title and two flat buttons, and places it beside a given
 * rectangle. Both buttons go through addEntry, which ties a click to hiding the popup and emitting
 * the signal it was given. showBeside settles the size first, since the position is worked out
 * from it.
 */
#include "windows/menupopup.h"

#include "platform/symbols.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 300;
constexpr int kGap = 4;

} // namespace

MenuPopup::MenuPopup(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("menuPopup"));
    setWindowTitle(QStringLiteral("Lumbrel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    auto* title = new QLabel(QStringLiteral("Lumbrel"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    addEntry(QStringLiteral("tray.and.arrow.down.fill"), QStringLiteral("New Shelf"),
             QStringLiteral("newShelfButton"), &MenuPopup::newShelfRequested);
    addEntry(QStringLiteral("power"), QStringLiteral("Quit"), QStringLiteral("quitButton"), &MenuPopup::quitRequested);
    setFixedWidth(kWidth);
}

void MenuPopup::addEntry(const QString& symbol, const QString& title, const QString& name,
                         void (MenuPopup::*chosen)())
{
    auto* button = new QPushButton(Symbols::icon(symbol), title, this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
    connect(button, &QPushButton::clicked, this, [this, chosen] {
        // Hidden before the signal goes out, so the popup is off the screen by the time the
        // connected slots run.
        hide();
        Q_EMIT(this->*chosen)();
    });
    layout()->addWidget(button);
}

void MenuPopup::showBeside(const QRect& anchor)
{
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the area is a popup-sized rectangle at the anchor's corner, and the
    // clamps pin the popup there.
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), size());
    const bool below = anchor.center().y() < area.center().y();
    // QRect::bottom() is the last row inside, hence the + 1: an anchor of 24 rows at y 0 has
    // bottom() 23, and the popup starts at 23 + 1 + 4 = 28.
    QPoint origin(anchor.center().x() - width() / 2,
                  below ? anchor.bottom() + 1 + kGap : anchor.top() - height() - kGap);
    // std::clamp needs its low bound not above its high one; std::max ensures that when the popup
    // is wider than the area, which then leaves it at the left edge.
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    move(origin);
    show();
    raise();
    activateWindow();
}
