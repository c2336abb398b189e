/*
 * Runs the updater with the real HTTP fetcher against a server on the local machine, so that
 * status codes, redirects and silence are tested along with the feed's text. The first test serves
 * one raw answer for each row, checks by hand and compares the alert, the status, the change count
 * and the cache. The second moves the virtual clock to see when automatic requests go out.
 * Requests and the fetch timeout still take real time.
 */
#include "core/updates/updater.h"
#include "fakealerts.h"
#include "localhttpserver.h"
#include "platform/qt/qthttpfetch.h"
#include "servicesfixture.h"

#include <QtTest>

namespace {

// Short because the row that never answers waits it out in real time, and well under the 5000 ms
// that checkByHand allows.
constexpr int kTimeoutMs = 400;

// The updater on the real fetcher against a server on 127.0.0.1, the clock virtual.
struct Rig : ServicesFixture
{
    explicit Rig(const QString& path = QStringLiteral("/feed.json"))
        : updater(services, fetch, alerts, server.url(path), QStringLiteral("1.2"))
    {
        updater.onChange = [this] { ++changes; };
    }

    void serveFeed(const QByteArray& json)
    {
        server.serve(QStringLiteral("/feed.json"), LocalHttpServer::answer(200, json));
    }
    /// A manual check, waited for until its alert shows.
    void checkByHand()
    {
        // Counted first so that an earlier alert does not end the wait. On timeout the macro only
        // leaves this helper; the calling test runs on, marked as failed.
        const qsizetype before = alerts.shown.size();
        updater.check(true);
        QTRY_VERIFY_WITH_TIMEOUT(alerts.shown.size() > before, 5000);
    }

    LocalHttpServer server;
    QtHttpFetch fetch{kTimeoutMs};
    FakeAlerts alerts;
    // Comes after the server, the fetcher and the alerts because its constructor takes them, and
    // members are built in the order of declaration.
    Updater updater;
    int changes = 0;
};

} // namespace

class TestUpdateFeeds final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachFeedEndsAsAStatusOrAFailure_data();
    void eachFeedEndsAsAStatusOrAFailure();
    void timerAndGuardOnTheWire();
};

void TestUpdateFeeds::eachFeedEndsAsAStatusOrAFailure_data()
{
    // The whole HTTP answer, status line included; empty means that the server stays silent.
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int upToDate = int(UpdateStatus::Kind::UpToDate);
    const int available = int(UpdateStatus::Kind::Available);
    const int required = int(UpdateStatus::Kind::Required);
    const QString failed = QStringLiteral("Couldn’t check for updates");
    const QString newest = QStringLiteral("You’re up to date");
    auto ok = [](const QByteArray& json) { return LocalHttpServer::answer(200, json); };
    QTest::newRow("newer") << ok(R"({"version":"1.3","url":"/d"})") << available
                           << "Lumbrel 1.3 is available";
    // 1.2 is below the minimum and 1.3 reaches it, so the update is required.
    QTest::newRow("required") << ok(R"({"version":"1.3","minimum":"1.3","url":"/d"})") << required
                              << "Please update Lumbrel";
    QTest::newRow("not JSON") << ok("<html>") << upToDate << failed;
    QTest::newRow("wrong shape") << ok(R"({"version":["1.3"],"url":"/d"})") << upToDate << failed;
    QTest::newRow("empty version") << ok(R"({"version":"","url":"/d"})") << upToDate << failed;
    QTest::newRow("1..2") << ok(R"({"version":"1..2","url":"/d"})") << upToDate << failed;
    QTest::newRow("1.2-beta") << ok(R"({"version":"1.2-beta","url":"/d"})") << upToDate << failed;
    QTest::newRow("Arabic-Indic digit") << ok(R"({"version":"٣","url":"/d"})") << upToDate << failed;
    QTest::newRow("fullwidth digits") << ok(R"({"version":"９.０","url":"/d"})") << upToDate << failed;
    QTest::newRow("markup in the version")
        << ok(R"({"version":"9.0 <a href=\"file:///etc/passwd\">notes</a>","url":"/d"})") << upToDate
        << failed;
    QTest::newRow("markup in the minimum")
        << ok(R"({"version":"9.0","minimum":"<b>9</b>","url":"/d"})") << upToDate << failed;
    // Far more digits than an integer type holds, yet a valid version that must compare as newer.
    QTest::newRow("10,000 digits") << ok(R"({"version":")" + QByteArray(10000, '9') + R"(","url":"/d"})")
                                   << available
                                   << QStringLiteral("Lumbrel %1 is available").arg(QString(10000, u'9'));
    QTest::newRow("minimum above the version")
        << ok(R"({"version":"1.3","minimum":"2","url":"/d"})") << available << "Lumbrel 1.3 is available";
    // The feed itself is readable, so a refused download address ends as up to date and not as a
    // failure.
    QTest::newRow("download on another host")
        << ok(R"({"version":"1.3","url":"http://127.0.0.2/d"})") << upToDate << newest;
    QTest::newRow("relative download")
        << ok(R"({"version":"1.3","url":"lumbrel.deb"})") << available << "Lumbrel 1.3 is available";
    // The j delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string.
    QTest::newRow("javascript") << ok(R"j({"version":"1.3","url":"javascript:alert(1)"})j") << upToDate
                                << newest;
    QTest::newRow("file") << ok(R"({"version":"1.3","url":"file:///etc/passwd"})") << upToDate << newest;
    QTest::newRow("500") << LocalHttpServer::answer(500, R"({"version":"1.3","url":"/d"})") << upToDate
                         << failed;
    // Leading blanks are legal JSON, so the failure does not come from the text.
    QTest::newRow("30 MB") << ok(QByteArray(30 * 1024 * 1024, ' ') + R"({"version":"1.3","url":"/d"})")
                           << upToDate << failed;
    QTest::newRow("redirect to another host")
        << LocalHttpServer::answer(302, {}, "Location: http://127.0.0.2/feed.json\r\n") << upToDate << failed;
    QTest::newRow("never answers") << QByteArray() << upToDate << failed;
}

void TestUpdateFeeds::eachFeedEndsAsAStatusOrAFailure()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, kind);
    QFETCH(QString, message);
    Rig rig;
    if (raw.isEmpty())
        rig.server.serveSilence(QStringLiteral("/feed.json"));
    else
        rig.server.serve(QStringLiteral("/feed.json"), raw);
    rig.checkByHand();
    QCOMPARE(rig.alerts.messages(), QStringList{message});
    QCOMPARE(int(rig.updater.status().kind), kind);
    // A fresh rig starts as up to date, so only the other kinds count as a change.
    QCOMPARE(rig.changes, kind == int(UpdateStatus::Kind::UpToDate) ? 0 : 1);
    // A readable feed is cached even if its download address was refused; a failed check stores
    // nothing.
    QCOMPARE(rig.settings.value(Updater::cacheKey).isValid(),
             message != QStringLiteral("Couldn’t check for updates"));
    QVERIFY(rig.workspace.opened.isEmpty());
}

void TestUpdateFeeds::timerAndGuardOnTheWire()
{
    Rig rig;
    rig.serveFeed(R"({"version":"1.2","url":"/d"})");
    rig.updater.start();
    QTRY_COMPARE(rig.server.requests.size(), 1);
    // The menu opened twice within ten minutes: no further fetch.
    rig.scheduler.advance(300);
    rig.updater.check(false);
    rig.scheduler.advance(300);
    rig.updater.check(false);
    // Two steps of 300 and this one add up to one checkInterval since start, so the timer sends
    // the second request.
    rig.scheduler.advance(Updater::checkInterval - 600);
    QTRY_COMPARE(rig.server.requests.size(), 2);
    // The gap is now counted from the timer's check, and one second past it an automatic check
    // goes out again.
    rig.scheduler.advance(Updater::minimumGap + 1);
    rig.updater.check(false);
    QTRY_COMPARE(rig.server.requests.size(), 3);
    QVERIFY(rig.alerts.shown.isEmpty());
    QCOMPARE(rig.settings.value(Updater::cacheKey).toByteArray(),
             QByteArray(R"({"version":"1.2","url":"/d"})"));
}

QTEST_GUILESS_MAIN(TestUpdateFeeds)
#include "tst_updatefeeds.moc"
