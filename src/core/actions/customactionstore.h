#pragma once

#include "core/actions/customaction.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <optional>

class SettingsStore;

// The user's custom actions, in the user's order, kept under "customActions" as a UTF-8 JSON array
// of {"id", "name", "command"} objects. Unreadable stored data gives the two default actions, which
// are written only at the first change; every change writes the whole list. Main thread only.
class CustomActionStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomActionStore)

public:
    static constexpr const char* kKey = "customActions";

    explicit CustomActionStore(SettingsStore& settings, QObject* parent = nullptr);

    const QList<CustomAction>& actions() const { return m_actions; }
    /// Replaces the list and saves it; nothing happens when it is equal to the current one.
    void setActions(const QList<CustomAction>& actions);

    /// The defaults, each with a new id: "Make 1080p-wide JPEGs", then "Upload with curl (edit me)".
    static QList<CustomAction> defaults();
    /// The stored form of `actions`: compact JSON, ids in upper case.
    static QByteArray encode(const QList<CustomAction>& actions);
    /// The list `data` holds; none unless it is a JSON array of objects that each have a string
    /// "id" holding a UUID, a string "name" and a string "command".
    static std::optional<QList<CustomAction>> decode(const QByteArray& data);

Q_SIGNALS:
    void actionsChanged();

private:
    SettingsStore& m_settings;
    QList<CustomAction> m_actions;
};
