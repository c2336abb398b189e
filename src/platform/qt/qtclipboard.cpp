/*
 * Wraps QClipboard as a Pasteboard: writes go straight to the CLIPBOARD selection, and each
 * dataChanged signal raises the count and is passed on as changed(). Reads build a short-lived
 * MimeContents over the clipboard's current data.
 */
#include "platform/qt/qtclipboard.h"

#include "core/platform/mimecontents.h"

#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

QtClipboard::QtClipboard(QClipboard* clipboard, QObject* parent) : Pasteboard(parent), m_clipboard(clipboard)
{
    connect(m_clipboard, &QClipboard::dataChanged, this, [this] {
        // Counted before the signal, so a receiver of changed() already sees the new count.
        ++m_changeCount;
        Q_EMIT changed();
    });
}

std::unique_ptr<PasteboardContents> QtClipboard::contents() const
{
    return std::make_unique<MimeContents>(m_clipboard->mimeData(QClipboard::Clipboard));
}

void QtClipboard::requestTypes(QObject* context, ReadDone done)
{
    // The context cancels the read if it is destroyed first. The clipboard is fetched when the
    // timer fires, and if it is gone by then a default PasteboardRead is handed over.
    QTimer::singleShot(0, context, [clipboard = QPointer<QClipboard>(m_clipboard), done = std::move(done)] {
        done(clipboard ? MimeContents(clipboard->mimeData(QClipboard::Clipboard)).answerTypes()
                       : PasteboardRead());
    });
}

void QtClipboard::requestData(const QString& type, qint64 limit, QObject* context, ReadDone done)
{
    QTimer::singleShot(
        0, context, [clipboard = QPointer<QClipboard>(m_clipboard), type, limit, done = std::move(done)] {
            done(clipboard ? MimeContents(clipboard->mimeData(QClipboard::Clipboard)).answerData(type, limit)
                           : PasteboardRead());
        });
}

void QtClipboard::writeString(const QString& text)
{
    m_clipboard->setText(text, QClipboard::Clipboard);
}

void QtClipboard::writeUrls(const QList<QUrl>& urls)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    // File managers of GNOME and its relatives paste only their own list type.
    QByteArray gnome("copy");
    for (const QUrl& url : urls)
        gnome += '\n' + url.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    m_clipboard->setMimeData(data, QClipboard::Clipboard);
}

void QtClipboard::writeImage(const QImage& image)
{
    m_clipboard->setImage(image, QClipboard::Clipboard);
}

void QtClipboard::writeData(std::unique_ptr<QMimeData> data)
{
    // The clipboard takes ownership, so the pointer is released rather than lent.
    m_clipboard->setMimeData(data.release(), QClipboard::Clipboard);
}

void QtClipboard::clear()
{
    m_clipboard->clear(QClipboard::Clipboard);
}
