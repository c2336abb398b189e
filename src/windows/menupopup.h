#pragma once

#include <QRect>
#include <QWidget>

// The small frameless window that opens beside the tray icon and holds the menu.
class MenuPopup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuPopup)

public:
    explicit MenuPopup(QWidget* parent = nullptr);

    /// Shows the popup next to `anchor` (the tray icon, in X11 coordinates), inside its screen;
    /// below it when the icon is in the upper half of the screen, above it otherwise.
    void showBeside(const QRect& anchor);

Q_SIGNALS:
    void newShelfRequested();
    void quitRequested();

private:
    void addEntry(const QString& symbol, const QString& title, const QString& name, void (MenuPopup::*chosen)());
};
