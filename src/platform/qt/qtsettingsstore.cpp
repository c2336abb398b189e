#include "platform/qt/qtsettingsstore.h"

#include "core/platform/setaside.h"
#include "core/platform/settingsrepair.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// Far beyond any settings file; a larger one is left to Qt's reader as it is.
constexpr qint64 kMaxRepairedSize = qint64(16) * 1024 * 1024;

bool readsInFull(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    // The status is known only once the file has been read.
    (void)settings.allKeys();
    return settings.status() != QSettings::FormatError;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QtSettingsStore::QtSettingsStore(const QString& path, QObject* parent)
    : SettingsStore(parent), m_path(path.isEmpty() ? defaultPath() : path), m_frozen(!repair()),
      m_settings(m_path, QSettings::IniFormat)
{
}

QString QtSettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lumbrel/Lumbrel.conf");
}

bool QtSettingsStore::repair()
{
    struct stat info;
    const QByteArray name = QFile::encodeName(m_path);
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxRepairedSize)
        return true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray contents = file.read(kMaxRepairedSize + 1);
    file.close();
    // A file Qt reads without an error is left as it reads: what it holds is what Lumbrel shows.
    // Qt stops at a NUL without a word, though, and loses every line after it.
    QVariantMap readByQt;
    bool formatError = false;
    {
        const QSettings settings(m_path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            readByQt.insert(key, settings.value(key));
        formatError = settings.status() == QSettings::FormatError;
    }
    if (!formatError && !contents.contains('\0'))
        return true;
    const SettingsRepair::Result readable = SettingsRepair::readableLines(contents);

    const QString lines =
        readable.dropped == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(readable.dropped);
    const QString intro =
        QStringLiteral("Lumbrel: the settings in \u201c%1\u201d did not read in full (%2 unreadable); ")
            .arg(m_path, lines);
    QString error;
    m_damagedCopy = SetAside::move(m_path, error);
    if (!m_damagedCopy) {
        m_repairReport = intro + QStringLiteral("it could not be set aside (%1), so no change of a setting "
                                                "is saved until it is dealt with.")
                                     .arg(error);
        return false;
    }
    // What reads of it is kept; should even that not read, the settings start afresh.
    if (!writeFile(m_path, readable.kept) || !readsInFull(m_path))
        writeFile(m_path, QByteArray());
    // What Qt read of the file wins over the lines read here: nothing it showed is lost.
    {
        QSettings repaired(m_path, QSettings::IniFormat);
        for (auto it = readByQt.cbegin(); it != readByQt.cend(); ++it)
            repaired.setValue(it.key(), it.value());
        repaired.sync();
    }
    m_repairReport = intro + QStringLiteral("it is kept as \u201c%1\u201d, and the settings that could be "
                                            "read are kept.")
                                 .arg(*m_damagedCopy);
    const QStringList removed = SetAside::prune(m_path);
    if (!removed.isEmpty())
        m_repairReport +=
            QStringLiteral(" Older copies removed: %1.").arg(removed.join(QStringLiteral(", ")));
    return true;
}

QVariant QtSettingsStore::userValue(const QString& key) const
{
    return m_settings.value(key);
}

void QtSettingsStore::storeUserValue(const QString& key, const QVariant& value)
{
    if (m_frozen)
        return;
    m_settings.setValue(key, value);
    m_settings.sync();
}

void QtSettingsStore::removeUserValue(const QString& key)
{
    if (m_frozen)
        return;
    m_settings.remove(key);
    m_settings.sync();
}
