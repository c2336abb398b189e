#pragma once

#include <QLabel>

// A one-line plain-text label that takes the room its layout gives it and ends its text with "…"
// where it does not fit, at any font size. A screen reader reads the whole text.
class ElidedLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_full; }

    /// The whole text's size: the label shrinks below it, to nothing, as its layout needs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_full;
};
