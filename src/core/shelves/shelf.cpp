/*
 * Keeps a shelf's items, selection and status message, and turns drops, pastes and clipboard
 * entries into items. Content is reduced to file, link or text items, images being written to
 * files first, and reaches m_items through setItems(), which signals before and after the change.
 * The selection holds ids apart from the items, so code that swaps or removes an item has to
 * update both. Refused files and failed copies are reported through flash().
 */
#include "core/shelves/shelf.h"

#include "core/actions/filecopy.h"
#include "core/base/apppaths.h"
#include "core/clipboard/clipentry.h"
#include "core/platform/pasteboardcontents.h"
#include "core/platform/scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>

#include <filesystem>

namespace {

constexpr std::filesystem::perms kPrivateFile =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

} // namespace

Shelf::Shelf(Scheduler& scheduler, const AppPaths& paths, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_paths(paths)
{
}

void Shelf::setItems(const QList<ShelfItem>& items)
{
    if (items == m_items)
        return;
    // Emitted while m_items still holds the old list, so a directly connected listener can compare
    // it with the new one.
    Q_EMIT itemsAboutToChange(items);
    m_items = items;
    Q_EMIT itemsChanged();
}

void Shelf::setSelection(const QSet<QUuid>& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

void Shelf::setTargeted(bool targeted)
{
    if (targeted == m_targeted)
        return;
    m_targeted = targeted;
    Q_EMIT targetedChanged();
}

void Shelf::setTemporary(bool temporary)
{
    if (temporary == m_temporary)
        return;
    m_temporary = temporary;
    Q_EMIT temporaryChanged();
}

void Shelf::setDrawerOpen(bool open)
{
    if (open == m_drawerOpen)
        return;
    m_drawerOpen = open;
    Q_EMIT drawerOpenChanged();
}

// Asks the locator which files have moved and returns `items` with those replaced, bringing the
// shelf's own list and selection along. Without a locator, or with nothing moved, the items come
// back untouched and the shelf is left alone.
QList<ShelfItem> Shelf::inPlace(const QList<ShelfItem>& items)
{
    if (!m_locator)
        return items;
    const QList<FollowedFile> moved = m_locator(items);
    if (moved.isEmpty())
        return items;
    QList<ShelfItem> result = items;
    QList<ShelfItem> next = m_items;
    QSet<QUuid> selection = m_selection;
    for (const FollowedFile& file : moved) {
        const ShelfItem followed = ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(file.to)));
        for (ShelfItem& item : result) {
            if (item.id == file.id)
                item = followed;
        }
        for (ShelfItem& item : next) {
            // The shelf's item is swapped only while it still has the path the file was followed
            // from; in the caller's list the id alone decides.
            if (item.id == file.id && item.content.url.toLocalFile() == file.from)
                item = followed;
        }
        if (selection.remove(file.id))
            selection.insert(followed.id);
    }
    // Items before selection, so that a listener to selectionChanged finds the followed items
    // already in the list.
    setItems(next);
    setSelection(selection);
    return result;
}

QList<ShelfItem> Shelf::targets() const
{
    // No selection means the whole shelf. Otherwise walking m_items gives shelf order, which the
    // set lacks, and skips selected ids that are not on the shelf.
    if (m_selection.isEmpty())
        return m_items;
    QList<ShelfItem> result;
    for (const ShelfItem& item : m_items) {
        if (m_selection.contains(item.id))
            result.append(item);
    }
    return result;
}

void Shelf::add(const ShelfItem& item)
{
    // Only files are held to one per URL; the same text or link can be added again.
    if (item.isFile()) {
        for (const ShelfItem& existing : m_items) {
            if (existing.isFile() && existing.content.url == item.content.url)
                return;
        }
    }
    QList<ShelfItem> items = m_items;
    items.append(item);
    setItems(items);
}

void Shelf::add(const QList<ShelfItem>& items)
{
    // One pass with a set instead of a scan of the shelf per item: a drop may hold thousands.
    QSet<QUrl> files;
    for (const ShelfItem& existing : std::as_const(m_items)) {
        if (existing.isFile())
            files.insert(existing.content.url);
    }
    QList<ShelfItem> next = m_items;
    next.reserve(m_items.size() + items.size());
    for (const ShelfItem& item : items) {
        if (item.isFile()) {
            if (files.contains(item.content.url))
                continue;
            // Also catches repeats within the batch: with A on the shelf, adding A, B, B leaves A,
            // B.
            files.insert(item.content.url);
        }
        next.append(item);
    }
    setItems(next);
}

void Shelf::addText(const QString& text)
{
    // Trimming serves the test and the link only; a text item keeps its surrounding white space.
    const QString trimmed = text.trimmed();
    // The cheap tests first, so that a huge text is not parsed as an address.
    if (!trimmed.startsWith(QLatin1String("http"), Qt::CaseInsensitive) || trimmed.contains(u' ')) {
        add(ShelfItem::make(ShelfItem::Content::ofText(text)));
        return;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    // A word such as httpd passes the prefix test but has no scheme, so it ends up as plain text.
    if (url.isValid() && url.scheme().startsWith(QLatin1String("http"))) {
        add(ShelfItem::make(ShelfItem::Content::link(url)));
        return;
    }
    add(ShelfItem::make(ShelfItem::Content::ofText(text)));
}

// Takes the first kind present, in this order: files, promised files, a web link, text, an image.
bool Shelf::receive(const PasteboardContents& pasteboard)
{
    const QList<QUrl> files = pasteboard.fileUrls();
    const bool refused = reportUnnamable(pasteboard);
    // A refused file ends the search even when no usable file came with it; the list added is then
    // empty and the answer false.
    if (!files.isEmpty() || refused) {
        QList<ShelfItem> items;
        items.reserve(files.size());
        for (const QUrl& file : files)
            items.append(ShelfItem::make(
                ShelfItem::Content::file(QUrl::fromLocalFile(QDir::cleanPath(file.toLocalFile())))));
        add(items);
        return !files.isEmpty();
    }

    if (pasteboard.filePromiseCount() > 0) {
        // The shelf may be gone by the time a promised file arrives, hence the guarded pointer.
        // True is returned for the promise itself; a file that fails shows only as a flashed
        // message.
        const QPointer<Shelf> self(this);
        pasteboard.receivePromisedFiles(m_paths.tempDir(), [self](const QString& path, const QString& error) {
            if (!self)
                return;
            if (path.isEmpty())
                self->flash(tr("Couldn’t add that: %1").arg(error));
            else
                self->add(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
        });
        return true;
    }

    const QList<QUrl> urls = pasteboard.urls();
    if (!urls.isEmpty() && urls.first().scheme().startsWith(QLatin1String("http"))) {
        add(ShelfItem::make(ShelfItem::Content::link(urls.first())));
        return true;
    }

    const std::optional<QString> text = pasteboard.string();
    if (text && !text->isEmpty()) {
        addText(*text);
        return true;
    }

    const QImage image = pasteboard.image();
    return !image.isNull() && addImageFile(image, QStringLiteral("Image.png"));
}

// Unlike receive(), this asks for no promised files, finds a link only through the pasteboard's
// text, and adds file URLs without cleaning their paths.
void Shelf::addFromPasteboard(const PasteboardContents& pasteboard)
{
    const QList<QUrl> files = pasteboard.fileUrls();
    const bool refused = reportUnnamable(pasteboard);
    if (!files.isEmpty() || refused) {
        QList<ShelfItem> items;
        items.reserve(files.size());
        for (const QUrl& file : files)
            items.append(ShelfItem::make(ShelfItem::Content::file(file)));
        add(items);
        return;
    }
    if (const std::optional<QString> text = pasteboard.string()) {
        addText(*text);
        return;
    }
    const QImage image = pasteboard.image();
    if (!image.isNull())
        addImageFile(image, QStringLiteral("Clipboard Image.png"));
}

void Shelf::add(const ClipEntry& entry)
{
    switch (entry.content.kind) {
    case ClipEntry::Content::Kind::Text:
        addText(entry.content.text);
        return;
    case ClipEntry::Content::Kind::Image: {
        // value(0) yields an empty URL for an empty list, so an entry without a file ends in the
        // message below.
        const QString source = entry.content.urls.value(0).toLocalFile();
        const QString copy = m_paths.tempDir() + u'/' + QFileInfo(source).fileName();
        // A copy checked to its last byte: a full disk gives no truncated image.
        const bool copied = !source.isEmpty() && FileCopy::copy(source, copy);
        std::error_code error;
        // The copy takes the source's mode; in its owner-only folder it is private before this.
        if (copied)
            std::filesystem::permissions(copy.toStdString(), kPrivateFile, error);
        if (!copied || error)
            flash(tr("That image is no longer available"));
        else
            add(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(copy))));
        return;
    }
    case ClipEntry::Content::Kind::Files:
        for (const QUrl& file : entry.content.urls)
            add(ShelfItem::make(ShelfItem::Content::file(file)));
        return;
    }
}

void Shelf::flash(const QString& message)
{
    if (m_status != message) {
        m_status = message;
        Q_EMIT statusChanged();
    }
    // A message is cleared only if it is still the one shown. With A at 0 s and B at 2 s, A's
    // timer at 3 s finds B and leaves it; B goes at 5 s.
    m_scheduler.after(3.0, this, [this, message] {
        if (m_status == message) {
            m_status.reset();
            Q_EMIT statusChanged();
        }
    });
}

// Puts `item` in the same position and drops the old id from the selection without selecting the
// new item, unlike inPlace(). An unknown id changes nothing.
void Shelf::replace(const QUuid& id, const ShelfItem& item)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id != id)
            continue;
        QList<ShelfItem> items = m_items;
        items[i] = item;
        setItems(items);
        QSet<QUuid> selection = m_selection;
        selection.remove(id);
        setSelection(selection);
        return;
    }
}

void Shelf::remove(const QSet<QUuid>& ids)
{
    QList<ShelfItem> items;
    for (const ShelfItem& item : m_items) {
        if (!ids.contains(item.id))
            items.append(item);
    }
    setItems(items);
    // Without this the selection would go on naming items that have left the shelf.
    setSelection(m_selection - ids);
}

bool Shelf::reportUnnamable(const PasteboardContents& pasteboard)
{
    // Such a file is refused rather than parked under a path that reaches nothing, and rather than
    // becoming a text item: what was dropped or pasted is a file.
    const int count = pasteboard.unnamableFileCount();
    if (count == 1)
        flash(tr("Couldn’t add a file: its name is not valid UTF-8"));
    else if (count > 1)
        flash(tr("Couldn’t add %n files: their names are not valid UTF-8", nullptr, count));
    // True even when other files were usable: it tells the caller that the content was files, so
    // text is not tried.
    return count > 0;
}

// Writes the image as an owner-only PNG in the temporary folder and adds it as a file item. On
// failure the partial file is removed and nothing is added.
bool Shelf::addImageFile(const QImage& image, const QString& name)
{
    const QString path = m_paths.tempDir() + u'/' + name;
    QFile file(path);
    // The PNG is written through QFile's buffer: a full disk shows only at the flush.
    if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !image.save(&file, "PNG") || !file.flush()) {
        file.close();
        QFile::remove(path);
        return false;
    }
    file.close();
    add(ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path))));
    return true;
}
