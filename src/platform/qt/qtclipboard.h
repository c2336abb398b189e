#pragma once

#include "core/platform/pasteboard.h"

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): Qt's class, only named here
class QClipboard;

// The CLIPBOARD selection through QClipboard; the change count rises at every change notification.
// Reads are answered at the next turn of the event loop, from QClipboard: in-process without X11,
// but a round trip to the owner that may wait seconds on X11.
class QtClipboard final : public Pasteboard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtClipboard)

public:
    explicit QtClipboard(QClipboard* clipboard, QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    /// Valid until control returns to the event loop: the clipboard may replace its data then.
    std::unique_ptr<PasteboardContents> contents() const override;
    void requestTypes(QObject* context, ReadDone done) override;
    void requestData(const QString& type, qint64 limit, QObject* context, ReadDone done) override;
    void writeString(const QString& text) override;
    void writeUrls(const QList<QUrl>& urls) override;
    void writeImage(const QImage& image) override;
    void writeData(std::unique_ptr<QMimeData> data) override;
    void clear() override;

private:
    QClipboard* m_clipboard;
    qint64 m_changeCount = 0;
};
