#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The per-user defaults store: registered defaults held in memory, user values in a backing store.
// A value the user has stored wins over the registered default; registering never writes.
class SettingsStore : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsStore)

public:
    explicit SettingsStore(QObject* parent = nullptr) : QObject(parent) {}
    ~SettingsStore() override = default;

    /// Adds `defaults` to the registered defaults, replacing earlier ones of the same key.
    void registerDefaults(const QVariantMap& defaults);

    /// The user's value, else the registered default, else an invalid QVariant.
    QVariant value(const QString& key) const;

    bool boolValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    int intValue(const QString& key) const;
    QString stringValue(const QString& key) const;

    /// Stores a user value; emits changed(key) when the stored value really changes.
    void setValue(const QString& key, const QVariant& value);
    /// Forgets the user value, so the registered default answers again.
    void remove(const QString& key);

Q_SIGNALS:
    void changed(const QString& key);

protected:
    /// The stored user value, or an invalid QVariant when there is none.
    virtual QVariant userValue(const QString& key) const = 0;
    virtual void storeUserValue(const QString& key, const QVariant& value) = 0;
    virtual void removeUserValue(const QString& key) = 0;

private:
    QVariantMap m_defaults;
};
