#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class Workspace;
struct ShelfItem;

// The thumbnail cache the views draw with: shelf images keyed by item id, downsampled files keyed
// by size and path. It holds what the views show and little more: the image of an item some viewer
// shows stays until no viewer shows it, and then goes; an image kept while no viewer shows it (a
// clipboard row's, a drag's) shares a small store of kSpareBytes, the least recently used going
// first. Main thread only; downsample() itself is safe on any thread.
class Thumbs
{
public:
    /// What the images kept while no viewer showed them may take together.
    static constexpr qsizetype kSpareBytes = qsizetype{2} * 1024 * 1024;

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

    /// The items `viewer` shows now, a margin included, in place of those it showed before. Their
    /// images stay while it shows them; the images of those no viewer shows any more go.
    void show(const void* viewer, const QList<QUuid>& ids);
    /// `viewer` shows nothing any more; the images only it showed are dropped.
    void forget(const void* viewer);
    /// Whether some viewer shows item `id`.
    bool isShown(const QUuid& id) const { return m_showing.contains(key(id)); }
    /// The bytes of every image held.
    qsizetype bytes() const;

    /// Images whose header claims more pixels than this get no thumbnail: a few bytes can claim
    /// billions, each of which would be decoded. Well above any camera's photo and most panoramas.
    static constexpr qint64 kMaxPixels = 200'000'000;

    /// Decodes `path` with its longer side at most `maxPixel` pixels, orientation applied, from
    /// the full image (never an embedded preview), shrinking while decoding where the format
    /// allows. A null image when the file cannot be decoded or claims more than kMaxPixels.
    static QImage downsample(const QString& path, int maxPixel);
    /// Starts the decoders ahead of the first downsample(), which would otherwise pay for it (about
    /// a tenth of a second). Safe on any thread; later calls do nothing.
    static void prepare();

private:
    static QString key(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }
    const QImage* find(const QString& key) const;
    void store(const QString& key, const QImage& image);
    /// One viewer fewer shows `key`; when none is left, its image goes.
    void release(const QString& key);

    const Workspace& m_workspace;
    // Images of keys some viewer shows; m_showing counts the viewers of each key.
    QHash<QString, QImage> m_shown;
    QHash<QString, int> m_showing;
    QHash<const void*, QSet<QString>> m_viewers;
    // Costs are bytes.
    QCache<QString, QImage> m_spare;
};
