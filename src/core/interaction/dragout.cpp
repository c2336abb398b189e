/*
 * Turns shelf items into what a drag carries: MIME data, lists of file URLs, files written on
 * request and the picture under the pointer. A handle's drag takes one of two routes. With a file
 * item present everything travels on the URI list; without one, directSaveName() offers a name and
 * saveTexts() writes the items where the target asks.
 */
#include "core/interaction/dragout.h"

#include "core/actions/itemfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace {

// The percent-encoded form is pure ASCII, so a space in a path travels as "%20" and the conversion
// loses nothing.
QString address(const QUrl& url)
{
    return QString::fromUtf8(url.toEncoded());
}

// Anything but text is written as its address; saveTexts() passes over file items before calling
// this.
QByteArray contents(const ShelfItem& item)
{
    return item.content.kind == ShelfItem::Content::Kind::Text ? item.content.text.toUtf8()
                                                               : address(item.content.url).toUtf8();
}

// Creates the file at `path`, or at the first free name beside it; false when nothing could be written.
bool writeNew(const QString& path, const QByteArray& bytes)
{
    // Another try happens only when a name is taken between the search and the open; the limit
    // keeps that from looping forever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QFile file(ItemFiles::uniqueUrl(QUrl::fromLocalFile(path)).toLocalFile());
        // Exclusive creation: a name taken meanwhile, or a link planted there, is never written through.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing file means the name was lost to someone else, so look for the next; any
            // other failure would only repeat.
            if (file.exists())
                continue;
            return false;
        }
        // QFile buffers its writes, so a full disk may show only at the flush.
        if (file.write(bytes) == bytes.size() && file.flush())
            return true;
        file.remove();
        return false;
    }
    return false;
}

} // namespace

namespace DragOut {

std::unique_ptr<QMimeData> cellData(const ShelfItem& item)
{
    return handleData({item}, item.isFile() ? QList<QUrl>{item.content.url} : QList<QUrl>{});
}

std::unique_ptr<QMimeData> handleData(const QList<ShelfItem>& items, const QList<QUrl>& files)
{
    auto data = std::make_unique<QMimeData>();
    QStringList texts;
    QString links;
    bool anyFile = false;
    for (const ShelfItem& item : items) {
        switch (item.content.kind) {
        case ShelfItem::Content::Kind::File:
            anyFile = true;
            break;
        case ShelfItem::Content::Kind::Text:
            texts.append(item.content.text);
            break;
        case ShelfItem::Content::Kind::Link:
            texts.append(address(item.content.url));
            links += address(item.content.url) + QStringLiteral("\n\n");
            break;
        }
    }
    // Without a file item `files` is ignored, even when it is not empty.
    if (anyFile)
        data->setUrls(files);
    if (!texts.isEmpty())
        data->setText(texts.join(u'\n'));
    // size() counts 16-bit units, hence the doubling. The bytes are copied, so `links` may go
    // afterwards.
    if (!links.isEmpty())
        data->setData(kBrowserLinks,
                      QByteArray(reinterpret_cast<const char*>(links.utf16()), links.size() * 2));
    return data;
}

QString directSaveName(const QList<ShelfItem>& items)
{
    if (items.isEmpty() ||
        std::any_of(items.cbegin(), items.cend(), [](const ShelfItem& item) { return item.isFile(); }))
        return {};
    return ItemFiles::fileName(items.first());
}

bool saveTexts(const QList<ShelfItem>& items, const QString& path)
{
    const QString folder = QFileInfo(path).path();
    bool first = true;
    for (const ShelfItem& item : items) {
        if (item.isFile())
            continue;
        // Given "/d/Note.txt", two texts and a link become Note.txt, Text.txt and Link.txt in /d.
        const QString target = first ? path : folder + u'/' + ItemFiles::fileName(item);
        first = false;
        // Files already written by earlier rounds stay.
        if (!writeNew(target, contents(item)))
            return false;
    }
    return true;
}

QList<QUrl> cellUrls(const ShelfItem& item)
{
    if (item.isFile())
        return {item.content.url};
    return {};
}

QList<QUrl> handleUrls(const QList<ShelfItem>& items, const AppPaths& paths)
{
    return ItemFiles::fileUrls(items, paths);
}

QPoint fanOffset(int index)
{
    return {kFanStep * index, kFanStep * index};
}

QImage fannedImage(const QList<QImage>& thumbnails)
{
    const int count = std::min<int>(int(thumbnails.size()), kFanLimit);
    if (count == 0)
        return {};
    // Three thumbnails need 40 + 6 * 2 = 52 pixels a side.
    const int side = kImageSide + kFanStep * (count - 1);
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The last one first, so the first item lies on top of the pile.
    for (int i = count - 1; i >= 0; --i) {
        const QImage& image = thumbnails.at(i);
        // A missing thumbnail leaves its step in the fan empty.
        if (image.isNull())
            continue;
        // An 80 by 40 image becomes 40 by 20 and sits 10 pixels down in its square.
        const QSize fitted = image.size().scaled(kImageSide, kImageSide, Qt::KeepAspectRatio);
        const QPoint corner =
            fanOffset(i) + QPoint((kImageSide - fitted.width()) / 2, (kImageSide - fitted.height()) / 2);
        painter.drawImage(QRect(corner, fitted), image);
    }
    return canvas;
}

} // namespace DragOut
