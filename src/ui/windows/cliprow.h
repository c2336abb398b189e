#pragma once

#include "core/clipboard/clipentry.h"

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QMimeData;
class Thumbs;

// One entry of the clipboard history in the tray menu: its thumbnail, its title and a button that
// puts it on a new shelf. A click, or Space or Return while it has the focus, copies it again; it can be
// dragged out.
class ClipRow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipRow)

public:
    ClipRow(const ClipEntry& entry, Thumbs& thumbs, QWidget* parent = nullptr);

    const ClipEntry& entry() const { return m_entry; }
    bool hovering() const { return m_hovering; }

    /// What a drag of `entry` carries: the text; the PNG file; the first file. Empty when the
    /// file cannot be read.
    static std::unique_ptr<QMimeData> dragData(const ClipEntry& entry);
    /// The symbol shown when there is no picture: "doc.text", "photo" or "doc" by kind.
    static QString symbolFor(const ClipEntry& entry);

Q_SIGNALS:
    /// A click anywhere on the row but its button.
    void clicked();
    void putOnShelfRequested();
    /// A drag of the row went out and ended.
    void dragged();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap thumbnail(Thumbs& thumbs) const;
    void setHovering(bool hovering);

    const ClipEntry m_entry;
    bool m_hovering = false;
    // Where the button went down on the row, until it is released or a drag begins.
    std::optional<QPoint> m_pressedAt;
};
