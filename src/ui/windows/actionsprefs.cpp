/*
 * Edits the list of custom actions as a column of rows, while the store holds the list that
 * counts. Adding, removing and typing all work alike: take the store's list, alter that copy and
 * hand it back through setActions. The store's actionsChanged then leads to showActions, which
 * brings the rows into line. Rows stand in the order of the actions, and each row's box carries
 * its action's identifier, which tells whether the rows still fit the list and which actions to
 * remove.
 */
#include "ui/windows/actionsprefs.h"

#include "core/actions/customactionstore.h"
#include "ui/windows/windowstyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSpacing = 8;
constexpr int kRowSpacing = 4;

} // namespace

ActionsPrefs::ActionsPrefs(CustomActionStore& actions, QWidget* parent) : QWidget(parent), m_actions(actions)
{
    setObjectName(QStringLiteral("actionsPrefs"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(kSpacing);
    layout->addWidget(WindowStyle::note(
        tr("Custom actions appear under “Custom Actions” in a shelf's menu. The command runs in zsh: "
           "selected "
           "files are $@ (or $1, $2…), and any file written to $LUMBRIN_OUT is added back to the shelf."),
        this));

    auto* list = new QScrollArea(this);
    list->setObjectName(QStringLiteral("actionsList"));
    list->setWidgetResizable(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget(list);
    m_rowsLayout = new QVBoxLayout(rows);
    // The stretch stays the last item, since rows are inserted before it; it keeps a few rows
    // together at the top.
    m_rowsLayout->addStretch(1);
    list->setWidget(rows);
    layout->addWidget(list, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr("Add Action"), this);
    add->setObjectName(QStringLiteral("addAction"));
    add->setAccessibleName(add->text());
    connect(add, &QPushButton::clicked, this, [this] {
        QList<CustomAction> all = m_actions.actions();
        all.append({QUuid::createUuid(), newName(), newCommand()});
        m_actions.setActions(all);
        // The new row must exist by now: last() counts on setActions having run showActions,
        // through actionsChanged, before it returned.
        m_rows.last().name->setFocus();
        m_rows.last().name->selectAll();
    });
    m_remove = new QPushButton(tr("Remove"), this);
    m_remove->setObjectName(QStringLiteral("removeActions"));
    m_remove->setAccessibleName(tr("Remove the selected actions"));
    connect(m_remove, &QPushButton::clicked, this, &ActionsPrefs::removeSelected);
    // A field being typed in keeps Delete for its text (it claims the key first).
    auto* remove =
        new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // What goes is decided by the check boxes, not by the row that has the focus. The shortcut's
    // context is this tab and its children, so Delete pressed elsewhere does nothing here.
    connect(remove, &QShortcut::activated, this, &ActionsPrefs::removeSelected);
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(&m_actions, &CustomActionStore::actionsChanged, this, &ActionsPrefs::showActions);
    // The signal tells only of later changes, so the first rows are made here.
    showActions();
}

QString ActionsPrefs::newName()
{
    return tr("New Action");
}

QString ActionsPrefs::newCommand()
{
    return QStringLiteral(R"(cp "$@" "$LUMBRIN_OUT")");
}

// Compares identifiers place by place, so a new order counts as a change too. With rows A, B and a
// list A, C the second place differs and all rows are made anew; with A, B on both sides and a new
// name for B, only that text is set.
void ActionsPrefs::showActions()
{
    const QList<CustomAction> all = m_actions.actions();
    bool same = all.size() == m_rows.size();
    for (qsizetype i = 0; same && i < all.size(); ++i)
        same = m_rows[i].box->property("actionId").toUuid() == all[i].id;
    if (!same) {
        // Deleting a box deletes the check box and fields inside it, so the pointers in m_rows are
        // dropped right after. Check marks are lost with them. Typing must not lead here, as it
        // would delete the field that is sending the signal; edit keeps all identifiers, so it
        // does not.
        for (const Row& row : std::as_const(m_rows))
            delete row.box;
        m_rows.clear();
        QWidget* parent = m_rowsLayout->parentWidget();
        for (qsizetype i = 0; i < all.size(); ++i) {
            auto* box = new QWidget(parent);
            box->setProperty("actionId", all[i].id);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, kRowSpacing, 0, kRowSpacing);
            auto* selected = new QCheckBox(box);
            selected->setObjectName(QStringLiteral("actionSelected"));
            selected->setAccessibleName(tr("Select action %1").arg(i + 1));
            connect(selected, &QCheckBox::toggled, this, &ActionsPrefs::showSelection);
            line->addWidget(selected, 0, Qt::AlignTop);
            auto* column = new QVBoxLayout;
            column->setSpacing(kRowSpacing);
            line->addLayout(column, 1);
            auto* name = new QLineEdit(box);
            name->setObjectName(QStringLiteral("actionName"));
            name->setPlaceholderText(tr("Name"));
            name->setAccessibleName(tr("Name of action %1").arg(i + 1));
            QFont headline = name->font();
            headline.setBold(true);
            name->setFont(headline);
            auto* command = new QLineEdit(box);
            command->setObjectName(QStringLiteral("actionCommand"));
            command->setPlaceholderText(tr("zsh command"));
            command->setAccessibleName(tr("Command of action %1").arg(i + 1));
            QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            mono.setPointSizeF(command->font().pointSizeF());
            command->setFont(mono);
            // The captured index stays right because a change in the number or order of actions
            // rebuilds the rows. textEdited tells only of the user's typing, so the setText calls
            // below are not written back to the store.
            connect(name, &QLineEdit::textEdited, this,
                    [this, i](const QString& text) { edit(i, true, text); });
            connect(command, &QLineEdit::textEdited, this,
                    [this, i](const QString& text) { edit(i, false, text); });
            column->addWidget(name);
            column->addWidget(command);
            m_rowsLayout->insertWidget(int(i), box);
            m_rows.append({box, selected, name, command});
        }
    }
    // Setting a text moves the cursor to its end, even if the text is the same, so equal texts are
    // left alone.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (m_rows[i].name->text() != all[i].name)
            m_rows[i].name->setText(all[i].name);
        if (m_rows[i].command->text() != all[i].command)
            m_rows[i].command->setText(all[i].command);
    }
    showSelection();
}

void ActionsPrefs::showSelection()
{
    m_remove->setEnabled(std::any_of(m_rows.cbegin(), m_rows.cend(),
                                     [](const Row& row) { return row.selected->isChecked(); }));
}

// Gathers identifiers first and then filters the store's list by them, so nothing depends on the
// rows once setActions has them rebuilt.
void ActionsPrefs::removeSelected()
{
    QSet<QUuid> chosen;
    for (const Row& row : std::as_const(m_rows)) {
        if (row.selected->isChecked())
            chosen.insert(row.box->property("actionId").toUuid());
    }
    // The shortcut still works while the button is disabled, so it can arrive with nothing
    // selected.
    if (chosen.isEmpty())
        return;
    QList<CustomAction> all = m_actions.actions();
    all.removeIf([&chosen](const CustomAction& action) { return chosen.contains(action.id); });
    m_actions.setActions(all);
}

// Writes one field of one action: `name` picks the name when true, the command when false. An
// index past the end of the list is ignored.
void ActionsPrefs::edit(qsizetype index, bool name, const QString& text)
{
    QList<CustomAction> all = m_actions.actions();
    if (index >= all.size())
        return;
    (name ? all[index].name : all[index].command) = text;
    m_actions.setActions(all);
}
