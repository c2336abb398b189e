#include "core/platform/settingsstore.h"

void SettingsStore::registerDefaults(const QVariantMap& defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_defaults.insert(it.key(), it.value());
}

QVariant SettingsStore::value(const QString& key) const
{
    QVariant stored = userValue(key);
    const QVariant fallback = m_defaults.value(key);
    if (!stored.isValid())
        return fallback;
    // Text-based stores hand every value back as a string: read it as the type of its default,
    // and let a value that cannot be read so (a damaged file) give the default.
    if (fallback.isValid() && stored.metaType() != fallback.metaType()) {
        if (!stored.convert(fallback.metaType()))
            return fallback;
    }
    return stored;
}

bool SettingsStore::boolValue(const QString& key) const
{
    return value(key).toBool();
}

double SettingsStore::doubleValue(const QString& key) const
{
    return value(key).toDouble();
}

int SettingsStore::intValue(const QString& key) const
{
    return value(key).toInt();
}

QString SettingsStore::stringValue(const QString& key) const
{
    return value(key).toString();
}

void SettingsStore::setValue(const QString& key, const QVariant& newValue)
{
    const QVariant before = value(key);
    storeUserValue(key, newValue);
    if (value(key) != before)
        Q_EMIT changed(key);
}

void SettingsStore::remove(const QString& key)
{
    if (!userValue(key).isValid())
        return;
    const QVariant before = value(key);
    removeUserValue(key);
    if (value(key) != before)
        Q_EMIT changed(key);
}
