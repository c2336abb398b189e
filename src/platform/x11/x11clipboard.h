#pragma once

#include "core/platform/pasteboard.h"
#include "platform/qt/qtclipboard.h"
#include "platform/x11/x11selectionreader.h"

#include <QPointer>
#include <QThread>

#include <map>
#include <memory>
#include <optional>

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): Qt's class, only named here
class QClipboard;

// The CLIPBOARD selection on X11: read by an X11SelectionReader on a thread of its own, so that no
// owner can keep the main thread waiting; written through QClipboard. The change count rises at
// every write and at every new owner but the one a write made (a copy in one of Lumbrel's own
// text fields counts). Without X11 (the offscreen platform) everything goes through QClipboard.
class X11Clipboard final : public Pasteboard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11Clipboard)

public:
    explicit X11Clipboard(QClipboard* clipboard, QObject* parent = nullptr);
    ~X11Clipboard() override;

    qint64 changeCount() const override;
    /// Through QClipboard, which waits on the owner; empty at once for an owner that left a read
    /// unanswered.
    std::unique_ptr<PasteboardContents> contents() const override;
    void requestTypes(QObject* context, ReadDone done) override;
    void requestData(const QString& type, qint64 limit, QObject* context, ReadDone done) override;
    void writeString(const QString& text) override;
    void writeUrls(const QList<QUrl>& urls) override;
    void writeImage(const QImage& image) override;
    void writeData(std::unique_ptr<QMimeData> data) override;
    void clear() override;

private:
    struct Pending
    {
        QPointer<QObject> context;
        ReadDone done;
    };

    void request(const QString& type, qint64 limit, QObject* context, ReadDone done);
    void ownerChanged(X11SelectionReader::Owner owner, bool counts);
    void answered(quint64 id, const PasteboardRead& read);
    /// Raises the count at once; the owner change the write made is not counted again.
    void wrote();

    QClipboard* m_clipboard;
    QtClipboard m_qt;
    std::unique_ptr<X11SelectionReader> m_reader;
    QThread m_thread;
    qint64 m_changeCount = 0;
    X11SelectionReader::Owner m_owner;
    std::optional<X11SelectionReader::Owner> m_skipped;
    quint32 m_ownBase = 0;
    quint32 m_ownMask = 0;
    /// Writes that took the clipboard, whose owner change has not come yet.
    int m_unseenWrites = 0;
    quint64 m_lastRequest = 0;
    std::map<quint64, Pending> m_pending;
};
