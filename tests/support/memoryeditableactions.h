#pragma once

#include "windows/editableactions.h"

// Custom actions in memory; counts the saves a real store would make.
class MemoryEditableActions final : public EditableActions
{
public:
    QList<EditableAction> actions() const override { return m_actions; }
    void setActions(const QList<EditableAction>& actions) override
    {
        ++saves;
        if (actions == m_actions)
            return;
        m_actions = actions;
        Q_EMIT actionsChanged();
    }

    int saves = 0;

private:
    QList<EditableAction> m_actions;
};
