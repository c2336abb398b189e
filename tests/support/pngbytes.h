#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

/// `image` encoded as a PNG file, as another program would put it on a clipboard or in a drag.
inline QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
