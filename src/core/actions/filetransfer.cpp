/*
 * Transfers sources into a folder one after another and turns the tally into a short text. A first
 * pass measures every source and announces the sum; a second skips, refuses or hands each one to
 * FileCopy. The caller's control is wrapped once for the whole run, and a source the loop is
 * through with, even a failed one, is topped up to its measured size. A stop ends the loop at
 * once, leaving the tally of what came before.
 */
#include "core/actions/filetransfer.h"

#include "core/actions/filecopy.h"
#include "core/actions/itemfiles.h"
#include "core/actions/jobcontrol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The path with every symbolic link resolved; the plain cleaned path when it does not exist.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// Passes progress on and counts it, so that each source ends at its share of the total whether it
// was copied byte by byte or renamed at once.
class Counted final : public JobControl
{
public:
    explicit Counted(JobControl* outer) : m_outer(outer) {}

    bool isCancelled() const override { return m_outer && m_outer->isCancelled(); }
    // Ignored, since run() has already announced the sum of all sources; one source's own total
    // would replace it.
    void setTotal(qint64) override {}
    void advance(qint64 amount) override
    {
        m_done += amount;
        if (m_outer)
            m_outer->advance(amount);
    }
    // Brings this source's progress to `size`.
    void complete(qint64 size)
    {
        // With 100 measured and 30 copied, 70 more are reported; a rename reports all 100 here. A
        // source that grew past its measured size takes nothing back.
        if (size > m_done)
            advance(size - m_done);
        m_done = 0;
    }

private:
    JobControl* m_outer;
    qint64 m_done = 0;
};

} // namespace

namespace FileTransfer {

Result run(const QList<QUrl>& urls, const QUrl& folder, bool move, JobControl* control,
           const QString& generated)
{
    // The closing slash limits the later prefix test to folders below: "/s/gen/" matches
    // "/s/gen/1" but neither "/s/gen" nor "/s/gender".
    const QString made = generated.isEmpty() ? QString() : resolved(generated) + u'/';
    Result result;
    const QString destination = resolved(folder.toLocalFile());
    QList<qint64> sizes;
    qint64 total = 0;
    for (const QUrl& url : urls) {
        // Measured before the loop, as a moved source is no longer there to measure; `sizes` keeps
        // the index of `urls`.
        sizes.append(FileCopy::size(QDir::cleanPath(url.toLocalFile())));
        total += sizes.last();
    }
    if (control)
        control->setTotal(total);
    Counted counted(control);
    for (qsizetype i = 0; i < urls.size(); ++i) {
        const QUrl& url = urls[i];
        if (counted.isCancelled()) {
            result.stopped = true;
            break;
        }
        // Drops a trailing slash, with which fileName() would be empty and path() the folder
        // itself.
        const QString source = QDir::cleanPath(url.toLocalFile());
        const QFileInfo info(source);
        // Only the parent is resolved, so a link lying in the destination counts as there wherever
        // it points.
        if (resolved(info.path()) == destination) {
            ++result.alreadyThere;
            counted.complete(sizes[i]);
            continue;
        }
        const QString self = resolved(source);
        // The added slash lets "/a/b" go into "/a/bc" while "/a/b/c" is refused.
        if (destination == self || destination.startsWith(self + u'/')) {
            ++result.failed;
            counted.complete(sizes[i]);
            continue;
        }
        const QUrl target =
            ItemFiles::uniqueUrl(QUrl::fromLocalFile(folder.toLocalFile() + u'/' + info.fileName()));
        // Checked before a move takes the source away.
        const bool document =
            !made.isEmpty() && resolved(info.path()).startsWith(made) && info.isFile() && !info.isSymLink();
        QStringList left;
        const bool ok = move ? FileCopy::move(source, target.toLocalFile(), nullptr, &counted, &left)
                             : FileCopy::copy(source, target.toLocalFile(), nullptr, &counted);
        // Both are needed: a source that finished despite a late stop request still counts as
        // done, and the next turn stops.
        if (!ok && counted.isCancelled()) {
            result.stopped = true;
            break;
        }
        counted.complete(sizes[i]);
        result.leftBehind += int(left.size());
        // A failure here leaves the source counted as done, with the bits the copy gave it.
        if (ok && document)
            FileCopy::makeDocument(target.toLocalFile());
        if (ok)
            result.done.append(url);
        else
            ++result.failed;
    }
    return result;
}

QString summary(const Result& result, bool move, const QUrl& folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder.toLocalFile())).fileName();
    QStringList sentences;
    if (!result.done.isEmpty()) {
        const int done = int(result.done.size());
        sentences.append((move
                              ? QCoreApplication::translate("FileTransfer", "Moved %n to %1", nullptr, done)
                              : QCoreApplication::translate("FileTransfer", "Copied %n to %1", nullptr, done))
                             .arg(name));
        // Leans on the folder named in the sentence before, so it appears only after one.
        if (result.alreadyThere > 0)
            sentences.append(QCoreApplication::translate("FileTransfer", "%n already there", nullptr,
                                                         int(result.alreadyThere)));
    } else if (result.alreadyThere > 0) {
        sentences.append(QCoreApplication::translate("FileTransfer", "Already in %1").arg(name));
    }
    if (result.failed > 0) {
        const int failed = int(result.failed);
        sentences.append(
            move ? QCoreApplication::translate("FileTransfer", "Couldn’t move %n", nullptr, failed)
                 : QCoreApplication::translate("FileTransfer", "Couldn’t copy %n", nullptr, failed));
    }
    if (result.leftBehind > 0)
        sentences.append(QCoreApplication::translate("FileTransfer", "%n left behind (changed meanwhile)",
                                                     nullptr, result.leftBehind));
    if (result.stopped)
        sentences.append(QCoreApplication::translate("FileTransfer", "Stopped"));
    return sentences.join(
        QCoreApplication::translate("FileTransfer", ". ", "between the sentences of a summary"));
}

} // namespace FileTransfer
