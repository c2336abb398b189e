#include "platform/qt/qtsettingsstore.h"

#include <QStandardPaths>

QtSettingsStore::QtSettingsStore(const QString& path, QObject* parent)
    : SettingsStore(parent), m_settings(path.isEmpty() ? defaultPath() : path, QSettings::IniFormat)
{
}

QString QtSettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lumbrel/Lumbrel.conf");
}

QVariant QtSettingsStore::userValue(const QString& key) const
{
    // A damaged file reads as holding nothing, so every key answers with its default.
    if (m_settings.status() == QSettings::FormatError)
        return {};
    return m_settings.value(key);
}

void QtSettingsStore::storeUserValue(const QString& key, const QVariant& value)
{
    // QSettings never writes over a file it could not parse; start the damaged file afresh instead.
    if (m_settings.status() == QSettings::FormatError)
        m_settings.clear();
    m_settings.setValue(key, value);
    m_settings.sync();
}

void QtSettingsStore::removeUserValue(const QString& key)
{
    m_settings.remove(key);
    m_settings.sync();
}
