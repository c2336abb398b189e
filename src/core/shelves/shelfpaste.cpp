/*
 * Runs a paste as a chain of callbacks, started by the constructor's request for the types. The
 * answer fills a queue of candidates, and readNext() and takeData() then alternate, one request at
 * a time, until a candidate gives usable content or the chain has to stop. Success, a silent
 * owner, oversized data and an empty queue all end in finish(), which also lets the next paste
 * into that shelf begin.
 */
#include "core/shelves/shelfpaste.h"

#include "core/platform/mimecontents.h"
#include "core/platform/mimetypes.h"
#include "core/platform/pasteboard.h"
#include "core/shelves/shelf.h"

#include <QImage>
#include <QPointer>

#include <algorithm>

void ShelfPaste::start(Pasteboard& clipboard, Shelf& shelf)
{
    if (!underWay(shelf))
        new ShelfPaste(clipboard, shelf);
}

bool ShelfPaste::underWay(const Shelf& shelf)
{
    // The shelf's direct children are the only record of its pastes. A finished one stays among
    // them until its deferred deletion runs, hence the test of m_done.
    const QList<ShelfPaste*> pastes = shelf.findChildren<ShelfPaste*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(pastes.cbegin(), pastes.cend(),
                       [](const ShelfPaste* paste) { return !paste->m_done; });
}

ShelfPaste::ShelfPaste(Pasteboard& clipboard, Shelf& shelf)
    : QObject(&shelf), m_clipboard(clipboard), m_shelf(shelf)
{
    m_clipboard.requestTypes(this, [this](const PasteboardRead& answer) { takeTypes(answer); });
}

void ShelfPaste::takeTypes(const PasteboardRead& answer)
{
    if (answer.status != PasteboardRead::Status::Answered) {
        finish();
        return;
    }
    m_candidates = MimeTypes::candidates(answer.types);
    readNext();
}

void ShelfPaste::readNext()
{
    if (m_candidates.isEmpty()) {
        finish();
        return;
    }
    // Taken off the queue before the request, so a type that is refused or unusable is not tried
    // twice and the chain must end.
    const Candidate candidate = m_candidates.takeFirst();
    const qint64 limit = candidate.kind == MimeTypes::Kind::Image ? kImageLimit : kTextLimit;
    m_clipboard.requestData(candidate.type, limit, this,
                            [this, candidate](const PasteboardRead& answer) { takeData(candidate, answer); });
}

void ShelfPaste::takeData(const Candidate& candidate, const PasteboardRead& answer)
{
    switch (answer.status) {
    case PasteboardRead::Status::Answered:
        if (decided(candidate, answer.data)) {
            m_shelf.addFromPasteboard(MimeContents(&m_read));
            finish();
            return;
        }
        break;
    case PasteboardRead::Status::Refused:
        break;
    case PasteboardRead::Status::TooLarge: {
        const qint64 limit = candidate.kind == MimeTypes::Kind::Image ? kImageLimit : kTextLimit;
        m_shelf.flash(tr("Couldn’t add that: it is larger than %1 MB").arg(limit / (qint64{1024} * 1024)));
        finish();
        return;
    }
    case PasteboardRead::Status::Unanswered:
        // The owner is not asked again until it changes: the other types would fail the same way.
        finish();
        return;
    }
    readNext();
}

bool ShelfPaste::decided(const Candidate& candidate, const QByteArray& bytes)
{
    switch (candidate.kind) {
    case MimeTypes::Kind::Files: {
        m_read.setData(candidate.type, bytes);
        const MimeContents contents(&m_read);
        // Files that cannot be named count too: such a list still goes to the shelf instead of
        // giving way to the text candidates.
        return !contents.fileUrls().isEmpty() || contents.unnamableFileCount() > 0;
    }
    case MimeTypes::Kind::Text:
        // Any text is taken, even an empty one.
        m_read.setText(MimeTypes::decodeText(candidate.type, bytes));
        return true;
    case MimeTypes::Kind::Image: {
        // Decoded once here; the shelf then takes the image as it is.
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return false;
        m_read.setImageData(image);
        return true;
    }
    }
    return false;
}

void ShelfPaste::finish()
{
    m_done = true;
    // Deferred because takeTypes(), readNext() or takeData() of this same object is still on the
    // stack.
    deleteLater();
}
