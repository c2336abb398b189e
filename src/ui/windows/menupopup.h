#pragma once

#include <QRect>
#include <QWidget>

// The small frameless window that opens beside the tray icon and holds the menu. It takes the
// size of its content and keeps its place beside the icon when the content grows or shrinks. It
// closes when another window of the program opens (a shelf from the command line or the hot key):
// that window would otherwise cover it, as the later one stacks above.
class MenuPopup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuPopup)

public:
    explicit MenuPopup(QWidget* parent = nullptr);

    /// Puts `content` in the popup, which takes it over.
    void setContent(QWidget* content);

    /// Shows the popup next to `anchor` (the tray icon, in X11 coordinates), inside its screen;
    /// below it when the icon is in the upper half of the screen, above it otherwise.
    void showBeside(const QRect& anchor);
    /// Puts the keyboard on the first entry, for a popup opened from the keyboard.
    void focusFirstEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void place();

    QRect m_anchor;
};
