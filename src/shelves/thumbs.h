#pragma once

#include <QCache>
#include <QImage>
#include <QString>

#include <optional>

class Workspace;
struct ShelfItem;

// The thumbnail cache the views draw with: shelf images keyed by item id, downsampled files keyed
// by size and path. Main thread only; downsample() itself is safe on any thread.
class Thumbs
{
public:
    explicit Thumbs(const Workspace& workspace);
    Thumbs(const Thumbs&) = delete;
    Thumbs& operator=(const Thumbs&) = delete;

    /// The image shown for `item` on a shelf: a 160-pixel thumbnail of an image file, else the
    /// file's icon, the text symbol or the link symbol. Never null for a file.
    QImage image(const ShelfItem& item);
    /// A downsampled image of `path` at `maxPixel`, cached; none when it cannot be decoded.
    std::optional<QImage> cached(const QString& path, int maxPixel);
    /// The image kept for `item`, if any; decodes nothing.
    std::optional<QImage> peek(const ShelfItem& item) const;
    /// Keeps `image` as the one shown for `item`, as image() would have.
    void put(const ShelfItem& item, const QImage& image);

    /// Decodes `path` with its longer side at most `maxPixel` pixels, orientation applied, from
    /// the full image (never an embedded preview), shrinking while decoding where the format
    /// allows. A null image when the file cannot be decoded.
    static QImage downsample(const QString& path, int maxPixel);
    /// Starts the decoders ahead of the first downsample(), which would otherwise pay for it (about
    /// a tenth of a second). Safe on any thread; later calls do nothing.
    static void prepare();

private:
    void store(const QString& key, const QImage& image);

    const Workspace& m_workspace;
    QCache<QString, QImage> m_cache;
};
