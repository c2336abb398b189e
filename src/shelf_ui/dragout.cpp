/*
 * Turns shelf items into what a drag needs: MIME data for the receiver, a URL list, and the
 * picture under the pointer. cellData() is handleData() with one item, so a cell and a handle
 * follow the same rules. fannedImage() places thumbnails with fanOffset() and sizes its canvas
 * from the same step, so the two have to change together.
 */
#include "shelf_ui/dragout.h"

#include "actions/itemfiles.h"

#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace {

QString address(const QUrl& url)
{
    return QString::fromUtf8(url.toEncoded());
}

} // namespace

namespace DragOut {

std::unique_ptr<QMimeData> cellData(const ShelfItem& item)
{
    return handleData({item});
}

std::unique_ptr<QMimeData> handleData(const QList<ShelfItem>& items)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QStringList texts;
    for (const ShelfItem& item : items) {
        switch (item.content.kind) {
        case ShelfItem::Content::Kind::File:
            urls.append(item.content.url);
            break;
        case ShelfItem::Content::Kind::Text:
            texts.append(item.content.text);
            break;
        case ShelfItem::Content::Kind::Link:
            urls.append(item.content.url);
            texts.append(address(item.content.url));
            break;
        }
    }
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!texts.isEmpty())
        data->setText(texts.join(u'\n'));
    return data;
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
    // One full square plus a step for each further thumbnail: three need 40 + 6 * 2 = 52 pixels a
    // side.
    const int side = kImageSide + kFanStep * (count - 1);
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The last one first, so the first item lies on top of the pile.
    for (int i = count - 1; i >= 0; --i) {
        const QImage& image = thumbnails.at(i);
        // A missing thumbnail leaves its place empty; the others keep their positions.
        if (image.isNull())
            continue;
        const QSize fitted = image.size().scaled(kImageSide, kImageSide, Qt::KeepAspectRatio);
        // Centres the fitted image in its square: 100 x 50 fits as 40 x 20, so at index 2 its
        // corner is (12, 12) + (0, 10) = (12, 22).
        const QPoint corner = fanOffset(i) + QPoint((kImageSide - fitted.width()) / 2, (kImageSide - fitted.height()) / 2);
        painter.drawImage(QRect(corner, fitted), image);
    }
    return canvas;
}

} // namespace DragOut
