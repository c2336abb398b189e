#pragma once

#include "core/platform/settingsstore.h"

// User values in memory; what a test stores is what the next read sees.
class MemorySettingsStore final : public SettingsStore
{
public:
    using SettingsStore::SettingsStore;

    /// Writes a user value without the change signal, as a value left from an earlier run.
    void seed(const QString& key, const QVariant& value) { m_values.insert(key, value); }

protected:
    QVariant userValue(const QString& key) const override { return m_values.value(key); }
    void storeUserValue(const QString& key, const QVariant& value) override { m_values.insert(key, value); }
    void removeUserValue(const QString& key) override { m_values.remove(key); }

private:
    QVariantMap m_values;
};
