#pragma once

#include "platform/settingsstore.h"

#include <QSettings>

// User values in an INI file, by default ~/.config/Lumbrel/Lumbrel.conf (XDG_CONFIG_HOME honoured).
class QtSettingsStore final : public SettingsStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtSettingsStore)

public:
    /// `path` empty: the user's XDG config file.
    explicit QtSettingsStore(const QString& path = QString(), QObject* parent = nullptr);

    static QString defaultPath();

protected:
    QVariant userValue(const QString& key) const override;
    void storeUserValue(const QString& key, const QVariant& value) override;
    void removeUserValue(const QString& key) override;

private:
    QSettings m_settings;
};
