/*
 * Gives windows a common frame, brings them to the front and makes small caption labels.
 * makeWindow sets a window up once; present can then be called as often as needed, and sizes and
 * centres the window just the first time.
 */
#include "windows/windowstyle.h"

#include "windows/menustyle.h"
#include "windows/viewstyle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace WindowStyle {

void makeWindow(QWidget& window, const QString& title)
{
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Closing merely hides the window, so its owner can present the same object again.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Lumbrel's windows must not keep the program alive or end it; it lives in the tray.
    window.setAttribute(Qt::WA_QuitOnClose, false);
}

void present(QWidget& window)
{
    // The mark is a dynamic property on the window itself, so later calls leave it where the user
    // has put it.
    if (!window.property("lumbrelPlaced").toBool()) {
        window.setProperty("lumbrelPlaced", true);
        window.adjustSize();
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen)
            window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                                   screen->availableGeometry()));
    }
    window.show();
    window.raise();
    window.activateWindow();
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(MenuStyle::caption(label->font()));
    ViewStyle::setTextColor(*label, MenuStyle::secondary(label->palette()));
    return label;
}

} // namespace WindowStyle
