// The settings file as a user or a crash may leave it. Lumbrel changes one setting; every other value
// the file held is still there afterwards, or, where the file could not be read, the file is kept
// aside byte for byte.
#include "core/base/prefs.h"
#include "fuzzing.h"
#include "platform/qt/qtsettingsstore.h"
#include "scratch.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = Fuzzing::bytes(data, size);
    // A new folder each time: QSettings keeps what it read of a path for the whole process.
    static int round = 0;
    QDir folder(Scratch::folder() + QStringLiteral("/%1").arg(++round));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(QStringLiteral("Lumbrel.conf"));
    const QString reference = folder.filePath(QStringLiteral("reference.ini"));
    FUZZ_CHECK(write(path, input) && write(reference, input));

    QVariantMap held;
    bool readable = false;
    {
        const QSettings qt(reference, QSettings::IniFormat);
        for (const QString& key : qt.allKeys())
            held.insert(key, qt.value(key));
        // Known only once the file has been read.
        readable = qt.status() == QSettings::NoError;
    }
    {
        QtSettingsStore store(path);
        Prefs::registerDefaults(store);
        (void)Prefs::shelfSide(store);
        (void)Prefs::shelfSize(store);
        for (const QString& key : {Prefs::Key::shakeSensitivity, Prefs::Key::emptyShelfDelay})
            (void)store.doubleValue(key);
        (void)store.intValue(Prefs::Key::clipboardLimit);
        store.setValue(Prefs::Key::welcomeShown, !store.boolValue(Prefs::Key::welcomeShown));
    }

    if (readable) {
        const QSettings after(path, QSettings::IniFormat);
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.key() == Prefs::Key::welcomeShown || after.value(it.key()) == it.value())
                continue;
            std::fprintf(stderr, "%s was \"%s\", is \"%s\"\n", qPrintable(it.key()),
                         qPrintable(it.value().toString()), qPrintable(after.value(it.key()).toString()));
            FUZZ_CHECK(after.value(it.key()) == it.value());
        }
    } else {
        // A file Qt cannot read is never written over: it is kept as it was.
        bool kept = read(path) == input;
        for (const QString& name : folder.entryList({QStringLiteral("Lumbrel.conf.damaged-*")}, QDir::Files))
            kept = kept || read(folder.filePath(name)) == input;
        FUZZ_CHECK(kept);
    }
    folder.removeRecursively();
    return 0;
}
