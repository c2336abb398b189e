#include "ui/windows/windowstyle.h"

#include "ui/windows/menustyle.h"
#include "ui/windows/viewstyle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWidget>

namespace WindowStyle {

void makeWindow(QWidget& window, const QString& title)
{
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Lumbrel's windows must not keep the program alive or end it; it lives in the tray.
    window.setAttribute(Qt::WA_QuitOnClose, false);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

void present(QWidget& window)
{
    if (!window.property("lumbrelPlaced").toBool()) {
        window.setProperty("lumbrelPlaced", true);
        // A window given its size keeps it; the others take what their content asks for.
        if (!window.testAttribute(Qt::WA_Resized))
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
