#pragma once

#include "core/platform/mimetypes.h"
#include "core/platform/pasteboardread.h"

#include <QMimeData>
#include <QObject>
#include <QString>

class Pasteboard;
class Shelf;

// A paste of the general pasteboard into a shelf that never waits on the pasteboard's owner: it
// asks for the types, then for the bytes of one type at a time in the order the shelf takes them
// (files, else text, else an image), and hands what was read to Shelf::addFromPasteboard. Lives as
// a child of its shelf until the answers are in, so a shelf closed meanwhile receives nothing.
// Main thread only.
class ShelfPaste final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfPaste)

public:
    /// The most bytes of text or of a file list read: a paste is deliberate, so far beyond the
    /// clipboard history's cap, yet small enough that the text still fits the saved shelves.
    static constexpr qint64 kTextLimit = qint64{64} * 1024 * 1024;
    /// The most bytes of image data read.
    static constexpr qint64 kImageLimit = qint64{256} * 1024 * 1024;

    /// Starts pasting `clipboard`'s content into `shelf`. Does nothing while a paste into `shelf`
    /// is under way: a second press of the key does not paste twice. An owner that does not answer
    /// or declines adds nothing; content beyond the limits is not read and the shelf says so.
    static void start(Pasteboard& clipboard, Shelf& shelf);
    /// Whether a paste into `shelf` is under way.
    static bool underWay(const Shelf& shelf);

private:
    using Candidate = MimeTypes::Candidate;

    ShelfPaste(Pasteboard& clipboard, Shelf& shelf);

    void takeTypes(const PasteboardRead& answer);
    /// Asks for the next candidate's bytes; adds nothing when none is left.
    void readNext();
    void takeData(const Candidate& candidate, const PasteboardRead& answer);
    /// Keeps `bytes` of `candidate` in `m_read`; true when they make what the shelf takes.
    bool decided(const Candidate& candidate, const QByteArray& bytes);
    /// No answer is awaited any more; the object goes at the next turn of the event loop, or
    /// with its shelf.
    void finish();

    Pasteboard& m_clipboard;
    Shelf& m_shelf;
    QList<Candidate> m_candidates;
    /// What was read so far, as the shelf reads a pasteboard.
    QMimeData m_read;
    bool m_done = false;
};
