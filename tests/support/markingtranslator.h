#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

// Marks every text it is asked for, so a text that reaches the screen unmarked bypassed translation.
// Installed for as long as it lives.
class MarkingTranslator final : public QTranslator
{
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return u'«' + QString::fromUtf8(source) + u'»';
    }

    /// Whether `text` came through a translator.
    static bool isMarked(const QString& text) { return text.startsWith(u'«') && text.endsWith(u'»'); }

    /// The visible label and button texts, tooltips and accessible names under `root` that did
    /// not come through a translator, as "objectName what: text".
    static QStringList unmarkedTexts(const QWidget& root)
    {
        QStringList unmarked;
        const auto check = [&unmarked](const QWidget* widget, const char* what, const QString& text) {
            if (!text.isEmpty() && !isMarked(text))
                unmarked.append(widget->objectName() + u' ' + QLatin1String(what) + QStringLiteral(": ") +
                                text);
        };
        for (const QWidget* widget : root.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&root))
                continue;
            check(widget, "tooltip", widget->toolTip());
            check(widget, "accessible name", widget->accessibleName());
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                check(widget, "text", label->text());
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                check(widget, "text", button->text());
        }
        return unmarked;
    }

    /// The entries of `menu` and of its submenus, these included, whose text did not come through a
    /// translator, as "objectName: text"; separators have none.
    static QStringList unmarkedEntries(const QMenu& menu)
    {
        QStringList unmarked;
        for (const QAction* action : menu.actions()) {
            const QMenu* submenu = action->menu();
            if (!action->text().isEmpty() && !isMarked(action->text()))
                unmarked.append((submenu ? submenu->objectName() : action->objectName()) +
                                QStringLiteral(": ") + action->text());
            if (submenu)
                unmarked.append(unmarkedEntries(*submenu));
        }
        return unmarked;
    }
};
