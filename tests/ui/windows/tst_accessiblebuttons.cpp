/*
 * Checks what assistive technology gets from push and tool buttons once
 * AccessibleButtons::install() has run: a name, a role and a press action that returns before the
 * click handler starts. The data rows choose the kind of button; the test builds it, shows it,
 * queries it through QAccessible and presses it. The install call sits in initTestCase so that it
 * comes before the first query. The last test holds the limit: a check box keeps its own role and
 * toggle action.
 */
#include "ui/windows/accessiblebuttons.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TestAccessibleButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AccessibleButtons::install(); }

    void pressAnswersBeforeTheButtonsWorkRuns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("a push button is named by its text, without the mnemonic")
            << "push"
            << "Choose a Folder…" << QAccessible::Button;
        QTest::newRow("a tool button showing only a symbol is named by its tooltip")
            << "tool"
            << "Open a folder" << QAccessible::Button;
        QTest::newRow("a tool button with a menu") << "menu"
                                                   << "More" << QAccessible::ButtonMenu;
    }

    void pressAnswersBeforeTheButtonsWorkRuns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QWidget window;
        QAbstractButton* button = nullptr;
        // setMenu() does not take ownership, so the menu lives here on the stack for as long as
        // the test needs it.
        QMenu menu;
        if (kind == QLatin1String("push")) {
            button = new QPushButton(QStringLiteral("&Choose a Folder…"), &window);
        } else {
            auto* tool = new QToolButton(&window);
            // The tool button gets no text, so the tooltip is what its expected name has to come
            // from.
            tool->setToolTip(kind == QLatin1String("menu") ? QStringLiteral("More")
                                                           : QStringLiteral("Open a folder"));
            if (kind == QLatin1String("menu"))
                tool->setMenu(&menu);
            button = tool;
        }
        // A click runs a loop of its own, as a folder chooser does.
        int clicks = 0;
        // Becomes true only after doAction() has come back. A click delivered from inside
        // doAction() would find it false and fail the test.
        bool returned = false;
        connect(button, &QAbstractButton::clicked, this, [&] {
            ++clicks;
            QVERIFY(returned);
        });
        window.show();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->role(), role);
        QVERIFY(
            accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        returned = true;
        QCOMPARE(clicks, 0);
        // The click is due in this pass of the event loop: the count is 0 before it and 1 after
        // it.
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 1);
    }

    void checkBoxesKeepQtsOwn()
    {
        QCheckBox box(QStringLiteral("Keep clipboard history"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
    }
};

QTEST_MAIN(TestAccessibleButtons)
#include "tst_accessiblebuttons.moc"
