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

    auto* quit = new QPushButton(Symbols::icon(QStringLiteral("power")), QStringLiteral("Quit"), this);
    quit->setObjectName(QStringLiteral("quitButton"));
    quit->setFlat(true);
    quit->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
    connect(quit, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT quitRequested();
    });
    layout->addWidget(quit);
    setFixedWidth(kWidth);
}

void MenuPopup::showBeside(const QRect& anchor)
{
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), size());
    const bool below = anchor.center().y() < area.center().y();
    QPoint origin(anchor.center().x() - width() / 2,
                  below ? anchor.bottom() + 1 + kGap : anchor.top() - height() - kGap);
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    move(origin);
    show();
    raise();
    activateWindow();
}
