// What a drop or the clipboard offers, read as the shelves and the history read it. The input is up
// to eight NUL-separated records; each one's first byte chooses its type, the rest is its data.
#include "core/platform/mimecontents.h"
#include "fuzzing.h"

#include <QMimeData>
#include <QUrl>

#include <array>

namespace {

// The index is the record's first byte modulo seven, so byte 9 picks text/x-moz-url; reordering or
// adding entries changes what saved inputs mean.
const std::array<QString, 7> kTypes = {
    QStringLiteral("text/uri-list"),
    QStringLiteral("x-special/gnome-copied-files"),
    QStringLiteral("text/x-moz-url"),
    QStringLiteral("text/plain"),
    QStringLiteral("text/plain;charset=utf-8"),
    QStringLiteral("TARGETS"),
    QStringLiteral("x-kde-passwordManagerHint"),
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMimeData mime;
    for (const QByteArray& record : Fuzzing::parts(Fuzzing::bytes(data, size), 8)) {
        // An empty record has no byte to choose a type by. A one-byte record offers its type with
        // empty data, and a later record of the same type replaces the earlier one.
        if (!record.isEmpty())
            mime.setData(kTypes.at(uchar(record.front()) % kTypes.size()), record.mid(1));
    }
    const MimeContents contents(&mime);

    // A name without a slash must hold a lowercase letter: TARGETS may not be listed,
    // x-kde-passwordManagerHint may.
    for (const QString& type : contents.types())
        FUZZ_CHECK(type.contains(u'/') || type != type.toUpper());
    const QList<QUrl> files = contents.fileUrls();
    FUZZ_CHECK(contents.fileUrls() == files);
    for (const QUrl& url : files) {
        FUZZ_CHECK(url.isLocalFile());
        const QString path = url.toLocalFile();
        // A file URL that names a host turns into a path starting with two slashes.
        FUZZ_CHECK(path.startsWith(u'/') && !path.startsWith(QLatin1String("//")));
        FUZZ_CHECK(!path.contains(QChar(0)));
    }
    FUZZ_CHECK(contents.unnamableFileCount() >= 0);
    for (const QUrl& url : contents.urls())
        FUZZ_CHECK(url.isValid() && !url.scheme().isEmpty());
    (void)contents.string();

    const PasteboardRead types = contents.answerTypes();
    FUZZ_CHECK(types.types == contents.types());
    for (const QString& type : types.types) {
        // From 0 to 63: an input of 130 bytes gives 2.
        const qint64 limit = size % 64;
        const PasteboardRead read = contents.answerData(type, limit);
        // The limit binds whatever the status; only an Answered read must also hold the data in
        // full.
        FUZZ_CHECK(read.data.size() <= limit);
        if (read.status == PasteboardRead::Status::Answered)
            FUZZ_CHECK(read.data == contents.data(type));
    }
    return 0;
}
