/*
 * Gives screen readers their own view of push buttons and tool buttons that aren't checkable.
 * install() registers a factory with Qt, which calls it when an accessible interface is needed,
 * and the factory returns an AccessibleButton or declines. Presses and menu openings are queued,
 * so the screen reader has its answer before the button's handler runs.
 */
#include "ui/windows/accessiblebuttons.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// Qt's name for a button: its accessible name, else its text without the mnemonic's "&".
QString shownText(const QAbstractButton& button)
{
    QString text;
    const QString raw = button.text();
    // An "&" is dropped and the character after it kept, so "&Save && Close" gives "Save & Close".
    // One at the very end has nothing to mark and stays.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == u'&' && i + 1 < raw.size())
            ++i;
        text += raw.at(i);
    }
    return text;
}

class AccessibleButton final : public QAccessibleWidget
{
public:
    explicit AccessibleButton(QAbstractButton* button)
        : QAccessibleWidget(button, hasMenu(button) ? QAccessible::ButtonMenu : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = shownText(*button());
        // Last resort for a button that shows only a symbol.
        if (kind == QAccessible::Name && text.isEmpty())
            text = button()->toolTip();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(button()))
            state.defaultButton = push->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (hasMenu(button()))
            names.append(showMenuAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        const QPointer<QAbstractButton> button(this->button());
        if (action == pressAction()) {
            // Queued on the button itself, so Qt drops the call if the button is destroyed first.
            QMetaObject::invokeMethod(
                button, [button] { button->click(); }, Qt::QueuedConnection);
        } else if (action == showMenuAction() && hasMenu(button)) {
            // showMenu() returns only when the menu closes. The cast relies on hasMenu, which is
            // true for tool buttons alone.
            QMetaObject::invokeMethod(
                button, [button] { static_cast<QToolButton*>(button.data())->showMenu(); },
                Qt::QueuedConnection);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    // Static because the constructor calls it before the base class exists.
    static bool hasMenu(const QAbstractButton* button)
    {
        const auto* tool = qobject_cast<const QToolButton*>(button);
        return tool && tool->menu();
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* accessibleButton(const QString& className, QObject* object)
{
    // Qt tries the object's class name, then those of its base classes, so subclasses match too.
    if (className != QLatin1String("QPushButton") && className != QLatin1String("QToolButton"))
        return nullptr;
    auto* button = static_cast<QAbstractButton*>(object);
    // Null passes a checkable button on to Qt's other factories.
    return button->isCheckable() ? nullptr : new AccessibleButton(button);
}

} // namespace

namespace AccessibleButtons {

void install()
{
    // A static is initialised once, so repeated calls register one factory.
    static const bool installed = (QAccessible::installFactory(accessibleButton), true);
    Q_UNUSED(installed);
}

} // namespace AccessibleButtons
