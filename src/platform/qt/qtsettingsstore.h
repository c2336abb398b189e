#pragma once

#include "core/platform/settingsstore.h"

#include <QSettings>

#include <optional>

// User values in an INI file, by default ~/.config/Lumbrel/Lumbrel.conf (XDG_CONFIG_HOME honoured).
// A file that does not read in full is never written over: it is set aside as
// "Lumbrel.conf.damaged-<time>" and replaced by the lines of it that read, so one bad line costs
// only itself. Made once per start, under the instance lock.
class QtSettingsStore final : public SettingsStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtSettingsStore)

public:
    /// `path` empty: the user's XDG config file.
    explicit QtSettingsStore(const QString& path = QString(), QObject* parent = nullptr);

    static QString defaultPath();

    /// What was done about a file that did not read, one line for the log; empty when it read.
    QString repairReport() const { return m_repairReport; }
    /// Where the file that did not read was set aside, if it was.
    std::optional<QString> damagedCopy() const { return m_damagedCopy; }

protected:
    QVariant userValue(const QString& key) const override;
    void storeUserValue(const QString& key, const QVariant& value) override;
    void removeUserValue(const QString& key) override;

private:
    /// Sets a file that does not read aside and keeps what reads of it; false when it had to stay.
    bool repair();

    QString m_path;
    QString m_repairReport;
    std::optional<QString> m_damagedCopy;
    /// A damaged file that could not be set aside: read, never written.
    bool m_frozen = false;
    QSettings m_settings;
};
