#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

// One custom action as the settings window edits it.
struct EditableAction
{
    QUuid id;
    QString name;
    QString command;

    friend bool operator==(const EditableAction&, const EditableAction&) = default;
};

// The list of custom actions the Actions tab edits, in the user's order; whoever holds it saves
// every change.
class EditableActions : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditableActions)

public:
    explicit EditableActions(QObject* parent = nullptr) : QObject(parent) {}
    ~EditableActions() override = default;

    virtual QList<EditableAction> actions() const = 0;
    /// Replaces the list, which is then saved; emits actionsChanged() when it differs.
    virtual void setActions(const QList<EditableAction>& actions) = 0;

Q_SIGNALS:
    void actionsChanged();
};
