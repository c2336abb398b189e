/*
 * Checks startup choices made from environment values: which platform plugins to ask for, which
 * bus address to set, and what to say when there is no display. The values come in as arguments,
 * so the tables cover each case without changing the real environment. In both tables an empty
 * expected result means that there is nothing to set.
 */
#include "platform/qt/qtstartup.h"

#include <QtTest>

class TestQtStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void platform_data()
    {
        QTest::addColumn<bool>("userChose");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("platform");

        QTest::newRow("an X display gives X11")
            << false << QByteArray(":1") << QByteArray() << QByteArray("xcb");
        // Qt tries the names in a semicolon-separated list in turn, so Wayland is opened only if
        // xcb fails.
        QTest::newRow("Xwayland's display comes before Wayland's, which stays the fallback")
            << false << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("xcb;wayland");
        QTest::newRow("the user's choice stands")
            << true << QByteArray(":1") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("Wayland alone is Qt's to open")
            << false << QByteArray() << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("no display at all is left to fail")
            << false << QByteArray() << QByteArray() << QByteArray();
    }

    void platform()
    {
        QFETCH(bool, userChose);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, platform);
        QCOMPARE(QtStartup::platform(userChose, display, wayland), platform);
    }

    void busAddress_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<QString>("userBus");
        QTest::addColumn<QByteArray>("address");

        QTest::newRow("an address already set stays")
            << QByteArray("unix:path=/run/user/1000/bus") << QString() << QByteArray();
        QTest::newRow("the user's bus socket where there is one")
            << QByteArray() << QStringLiteral("/run/user/1000/bus")
            << QByteArray("unix:path=/run/user/1000/bus");
        // The space, tilde and comma become %20, %7E and %2C, while the slashes stay. A bare comma
        // would end the path, since it separates the key=value pairs of a bus address.
        QTest::newRow("a socket path is escaped as bus addresses want")
            << QByteArray() << QStringLiteral("/tmp/a b~,/bus")
            << QByteArray("unix:path=/tmp/a%20b%7E%2C/bus");
        // With no address set, a D-Bus library may launch a bus of its own. An address it cannot
        // connect to prevents that.
        QTest::newRow("no bus at all: nothing may start one")
            << QByteArray() << QString() << QByteArray("disabled:");
    }

    void busAddress()
    {
        QFETCH(QByteArray, current);
        QFETCH(QString, userBus);
        QFETCH(QByteArray, address);
        QCOMPARE(QtStartup::busAddress(current, userBus), address);
    }

    void noDisplayIsOneLineNamingBothDisplays()
    {
        // The empty second argument must be reported as not set, not as an empty value.
        const QByteArray line = QtStartup::noDisplay(":3", {});
        QVERIFY(!line.contains('\n'));
        QVERIFY2(line.contains("DISPLAY=:3") && line.contains("WAYLAND_DISPLAY not set"), line.constData());
    }
};

QTEST_APPLESS_MAIN(TestQtStartup)
#include "tst_qtstartup.moc"
