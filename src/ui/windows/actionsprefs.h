#pragma once

#include <QList>
#include <QWidget>

class CustomActionStore;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The Actions tab: one row of name and command per custom action, each with a box that selects
// it, and buttons to add one and to remove the selected ones (as Delete does). Every keystroke goes
// straight into the list, which saves it.
class ActionsPrefs final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActionsPrefs)

public:
    explicit ActionsPrefs(CustomActionStore& actions, QWidget* parent = nullptr);

    /// What "Add Action" appends, under a fresh identifier.
    static QString newName();
    static QString newCommand();

private:
    struct Row
    {
        QWidget* box;
        QCheckBox* selected;
        QLineEdit* name;
        QLineEdit* command;
    };

    /// Rebuilds the rows when actions came or went, else updates the texts that differ, so the
    /// field being typed in keeps its focus and cursor.
    void showActions();
    void edit(qsizetype index, bool name, const QString& text);
    void showSelection();
    void removeSelected();

    CustomActionStore& m_actions;
    QVBoxLayout* m_rowsLayout;
    QList<Row> m_rows;
    QPushButton* m_remove;
};
