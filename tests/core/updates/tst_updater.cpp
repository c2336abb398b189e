/*
 * Tests the version order, the evaluation and the decoding of a feed on their own, and then the
 * updater as a whole with a fake fetch and a virtual clock. A check leaves its request waiting in
 * the fake until the test calls answer, which lets a test look at the state before, between and
 * after answers. What follows is read from the status, the change count, the settings and the
 * alerts shown. Automatic checks depend on the clock, so tests move it with advance before they
 * expect another request.
 */
#include "core/updates/updater.h"
#include "core/updates/versionorder.h"
#include "fakealerts.h"
#include "fakehttpfetch.h"
#include "servicesfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Download addresses are resolved against this one and must share its scheme and host. The fetch
// is a fake, so nothing is sent there.
const QUrl kFeed(QStringLiteral("https://lumbrel.example/feed.json"));

// An empty minimum leaves the key out instead of writing an empty string. The same arguments give
// the same bytes, which lets tests compare the cached feed with a second call.
QByteArray feed(const QString& version, const QString& minimum = {},
                const QString& url = QStringLiteral("/download"))
{
    QJsonObject object{{QStringLiteral("version"), version}, {QStringLiteral("url"), url}};
    if (!minimum.isEmpty())
        object.insert(QStringLiteral("minimum"), minimum);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The updater is declared after the fake fetch and alerts that its constructor takes, so they
// exist by then. The callback captures this, so a Rig must stay where it was built.
struct Rig : ServicesFixture
{
    explicit Rig(const QUrl& address = kFeed, const QString& current = QStringLiteral("1.2"))
        : updater(services, fetch, alerts, address, current)
    {
        updater.onChange = [this] { ++changes; };
    }

    FakeHttpFetch fetch;
    FakeAlerts alerts;
    Updater updater;
    int changes = 0;
};

} // namespace

class TestUpdater final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionOrder_data();
    void versionOrder();
    void evaluate_data();
    void evaluate();
    void feedDecoding_data();
    void feedDecoding();
    void startUsesTheCacheThenChecksEveryHalfHour();
    void automaticChecksKeepTenMinutesApart();
    void offersEachVersionOnceUnlessAsked();
    void manualCheckTellsEveryOutcome();
    void failuresChangeNothing();
    void offerShowsThePromptAndOpensOnlyWebAddresses_data();
    void offerShowsThePromptAndOpensOnlyWebAddresses();
    void inactiveWithoutAnAddress();
    void twoChecksApplyInTheOrderOfTheirAnswers();
};

void TestUpdater::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // Digit runs compare by value, so 10 is above 9 although the character 1 comes before 9.
    QTest::newRow("1.10 above 1.9") << "1.10"
                                    << "1.9" << 1;
    QTest::newRow("2 above 1.99") << "2"
                                  << "1.99" << 1;
    QTest::newRow("1.2 below 1.2.1") << "1.2"
                                     << "1.2.1" << -1;
    // Missing parts are not taken as zero: the version that runs out first is the lower one.
    QTest::newRow("1.2 below 1.2.0") << "1.2"
                                     << "1.2.0" << -1;
    QTest::newRow("equal") << "1.3"
                           << "1.3" << 0;
    QTest::newRow("leading zeros by value") << "1.02"
                                            << "1.2" << 0;
    QTest::newRow("empty below anything") << ""
                                          << "0" << -1;
    QTest::newRow("letters by code") << "1.2-beta"
                                     << "1.2-alpha" << 1;
    QTest::newRow("digit run above a dot") << "1.2"
                                           << "1..2" << 1;
    // U+0663 is a Unicode digit with the value 3. Read as a number it would be below 9; compared
    // as a character, its code is above.
    QTest::newRow("non-ASCII digits are characters") << "\u0663"
                                                     << "9" << 1;
    // Too long for an integer type, so the run must be compared without converting it; the one
    // with more digits is larger.
    QTest::newRow("ten thousand digits") << QString(10000, u'9') << QString(9999, u'9') << 1;
    QTest::newRow("ten thousand digits equal") << QString(10000, u'7') << QString(10000, u'7') << 0;
    QTest::newRow("case-sensitive") << "1.2B"
                                    << "1.2a" << -1;
}

void TestUpdater::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(VersionOrder::compare(a, b), order);
    QCOMPARE(VersionOrder::compare(b, a), -order);
}

void TestUpdater::evaluate_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("kind");
    const int upToDate = int(UpdateStatus::Kind::UpToDate);
    const int available = int(UpdateStatus::Kind::Available);
    const int required = int(UpdateStatus::Kind::Required);
    QTest::newRow("newer") << "1.2"
                           << "1.3"
                           << ""
                           << "/d" << available;
    // Required takes three things: a version newer than the current one, a current one below the
    // minimum, and a new version that reaches the minimum. Here 1.2 is below 1.3, and 1.3 meets
    // it.
    QTest::newRow("minimum equals the version") << "1.2"
                                                << "1.3"
                                                << "1.3"
                                                << "/d" << required;
    // 1.2 already meets a minimum of 1.2, so the update stays optional.
    QTest::newRow("minimum equals current") << "1.2"
                                            << "1.3"
                                            << "1.2"
                                            << "/d" << available;
    // 1.3 does not reach 1.5 either, so installing it could not satisfy the minimum and the update
    // stays optional.
    QTest::newRow("minimum above the version") << "1.2"
                                               << "1.3"
                                               << "1.5"
                                               << "/d" << available;
    QTest::newRow("1.10 is newer than 1.9") << "1.10"
                                            << "1.9"
                                            << ""
                                            << "/d" << upToDate;
    // The current version is below the minimum of 1.4, but the feed has nothing newer to install.
    QTest::newRow("same version") << "1.3"
                                  << "1.3"
                                  << "1.4"
                                  << "/d" << upToDate;
    QTest::newRow("empty version") << "1.2"
                                   << ""
                                   << ""
                                   << "/d" << upToDate;
    QTest::newRow("absolute on the same site") << "1.2"
                                               << "1.3"
                                               << ""
                                               << "https://lumbrel.example/x.deb" << available;
    QTest::newRow("relative without a slash") << "1.2"
                                              << "1.3"
                                              << ""
                                              << "lumbrel.deb" << available;
    QTest::newRow("another host") << "1.2"
                                  << "1.3"
                                  << ""
                                  << "https://evil.example/x.deb" << upToDate;
    // Looks relative but takes only the scheme from the feed and names a host of its own, so it
    // leaves the site.
    QTest::newRow("another host, no scheme") << "1.2"
                                             << "1.3"
                                             << ""
                                             << "//evil.example/x" << upToDate;
    // Same host but another scheme: a feed read over https does not lead to a plain http download.
    QTest::newRow("plain http") << "1.2"
                                << "1.3"
                                << ""
                                << "http://lumbrel.example/x" << upToDate;
    QTest::newRow("javascript") << "1.2"
                                << "1.3"
                                << ""
                                << "javascript:alert(1)" << upToDate;
    QTest::newRow("file") << "1.2"
                          << "1.3"
                          << ""
                          << "file:///etc/passwd" << upToDate;
    QTest::newRow("not a URL") << "1.2"
                               << "1.3"
                               << ""
                               << "http://[::1" << upToDate;
}

void TestUpdater::evaluate()
{
    QFETCH(QString, current);
    QFETCH(QString, version);
    QFETCH(QString, minimum);
    QFETCH(QString, url);
    QFETCH(int, kind);
    const UpdateFeed input{version, minimum.isEmpty() ? std::nullopt : std::optional(minimum), url};
    const UpdateStatus status = Updater::evaluate(input, current, kFeed);
    QCOMPARE(int(status.kind), kind);
    // With nothing to offer, only the kind is compared. Otherwise the address must come out
    // absolute, resolved against the feed and on its host.
    if (status.kind != UpdateStatus::Kind::UpToDate) {
        QCOMPARE(status.version, version);
        QCOMPARE(status.url, kFeed.resolved(QUrl(url)));
        QCOMPARE(status.url.host(), kFeed.host());
    }
}

void TestUpdater::feedDecoding_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::newRow("complete") << QByteArray(R"({"version":"1.3","minimum":"1.1","url":"/d","x":1})") << true;
    // An explicit null counts as no minimum, while a minimum of the wrong type or form makes the
    // whole feed unreadable, as rows below show.
    QTest::newRow("null minimum") << QByteArray(R"({"version":"1.3","minimum":null,"url":"/d"})") << true;
    QTest::newRow("not JSON") << QByteArray("<html>gateway</html>") << false;
    QTest::newRow("an array") << QByteArray(R"(["1.3","/d"])") << false;
    QTest::newRow("no url") << QByteArray(R"({"version":"1.3"})") << false;
    QTest::newRow("number version") << QByteArray(R"({"version":1.3,"url":"/d"})") << false;
    QTest::newRow("number minimum") << QByteArray(R"({"version":"1.3","minimum":1,"url":"/d"})") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("a version ending in a dot") << QByteArray(R"({"version":"1.3.","url":"/d"})") << false;
    QTest::newRow("a version with a space") << QByteArray(R"({"version":"1.3 ","url":"/d"})") << false;
    // In a raw literal the escapes reach the JSON parser as written. It turns them into digits
    // outside ASCII, and the version is refused.
    QTest::newRow("a version of Devanagari digits")
        << QByteArray(R"({"version":"\u0967.\u0969","url":"/d"})") << false;
    QTest::newRow("a minimum with a letter")
        << QByteArray(R"({"version":"1.3","minimum":"1.1a","url":"/d"})") << false;
    QTest::newRow("a long run of digits") << QByteArray(R"({"version":"2026.12.19.1","url":"/d"})") << true;
}

void TestUpdater::feedDecoding()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QCOMPARE(UpdateFeed::decode(body).has_value(), readable);
}

void TestUpdater::startUsesTheCacheThenChecksEveryHalfHour()
{
    Rig rig;
    // Seeded before start, which reads the cache. 1.2 is below the minimum of 1.4 and 1.5 reaches
    // it, so the cached feed alone makes the update required.
    rig.settings.seed(Updater::cacheKey, feed(QStringLiteral("1.5"), QStringLiteral("1.4")));
    rig.updater.start();
    // Enforced before any answer arrives, without telling the shell: it reads the status itself.
    QVERIFY(rig.updater.status().isRequired());
    QCOMPARE(rig.changes, 0);
    QCOMPARE(rig.fetch.sent, 1);
    QCOMPARE(rig.fetch.pending.first().url, kFeed);
    // A second start neither sends a request nor adds a timer: the count below still grows by one
    // for each interval.
    rig.updater.start();
    QCOMPARE(rig.fetch.sent, 1);
    // The next check falls exactly on the interval, not a second earlier. None of the requests has
    // been answered, and the timer goes on all the same.
    rig.scheduler.advance(Updater::checkInterval - 1);
    QCOMPARE(rig.fetch.sent, 1);
    rig.scheduler.advance(1);
    QCOMPARE(rig.fetch.sent, 2);
    rig.scheduler.advance(Updater::checkInterval);
    QCOMPARE(rig.fetch.sent, 3);
}

void TestUpdater::automaticChecksKeepTenMinutesApart()
{
    Rig rig;
    rig.updater.check(false);
    // The gap has to be exceeded: at exactly minimumGap the check is still held back, and half a
    // second more lets it through.
    rig.scheduler.advance(Updater::minimumGap);
    rig.updater.check(false);
    QCOMPARE(rig.fetch.sent, 1);
    rig.scheduler.advance(0.5);
    rig.updater.check(false);
    QCOMPARE(rig.fetch.sent, 2);
    // The user's own check is never held back, and counts as the last one.
    rig.updater.check(true);
    QCOMPARE(rig.fetch.sent, 3);
    rig.scheduler.advance(Updater::minimumGap);
    rig.updater.check(false);
    QCOMPARE(rig.fetch.sent, 3);
}

void TestUpdater::offersEachVersionOnceUnlessAsked()
{
    Rig rig;
    // Moves past the gap first. Without that an automatic check would not be sent, and there would
    // be no request to answer.
    auto checkAfterGap = [&rig](bool manual, const QByteArray& body) {
        rig.scheduler.advance(Updater::minimumGap + 1);
        rig.updater.check(manual);
        rig.fetch.answer(body);
    };
    checkAfterGap(false, feed(QStringLiteral("1.3")));
    QCOMPARE(rig.alerts.messages(), QStringList{QStringLiteral("Lumbrel 1.3 is available")});
    QCOMPARE(
        rig.updater.status(),
        UpdateStatus::available(QStringLiteral("1.3"), kFeed.resolved(QUrl(QStringLiteral("/download")))));
    QCOMPARE(rig.changes, 1);
    QCOMPARE(rig.settings.stringValue(Updater::offeredKey), QStringLiteral("1.3"));
    checkAfterGap(false, feed(QStringLiteral("1.3")));
    QCOMPARE(rig.alerts.shown.size(), 1);
    QCOMPARE(rig.changes, 1);
    checkAfterGap(false, feed(QStringLiteral("1.4")));
    QCOMPARE(rig.alerts.messages().last(), QStringLiteral("Lumbrel 1.4 is available"));
    QCOMPARE(rig.changes, 2);
    // Asked by hand, a version already offered is offered again. The status stays the same, so the
    // change count remains 2.
    checkAfterGap(true, feed(QStringLiteral("1.4")));
    QCOMPARE(rig.alerts.shown.size(), 3);
    // An automatic check finding a required update it already offered stays quiet too.
    checkAfterGap(false, feed(QStringLiteral("1.4"), QStringLiteral("1.3")));
    QVERIFY(rig.updater.status().isRequired());
    // The minimum of 1.3 turned the status from available to required, which is a change even
    // though the version is still 1.4.
    QCOMPARE(rig.changes, 3);
    QCOMPARE(rig.alerts.shown.size(), 3);
}

void TestUpdater::manualCheckTellsEveryOutcome()
{
    Rig rig(kFeed, QStringLiteral("1.3"));
    rig.updater.check(true);
    rig.fetch.answer(feed(QStringLiteral("1.3")));
    QCOMPARE(rig.alerts.shown.size(), 1);
    QCOMPARE(rig.alerts.shown[0].message, QStringLiteral("You’re up to date"));
    QCOMPARE(rig.alerts.shown[0].informative, QStringLiteral("Lumbrel 1.3 is the newest version."));
    QVERIFY(rig.alerts.shown[0].buttons.isEmpty());
    QCOMPARE(rig.changes, 0);
    // The feed is cached even when it holds nothing new, byte for byte as received. The offered
    // version stays unset because no update was offered.
    QCOMPARE(rig.settings.value(Updater::cacheKey).toByteArray(), feed(QStringLiteral("1.3")));
    QVERIFY(!rig.settings.value(Updater::offeredKey).isValid());
    // Automatic checks with nothing new say nothing.
    rig.scheduler.advance(Updater::minimumGap + 1);
    rig.updater.check(false);
    rig.fetch.answer(feed(QStringLiteral("1.3")));
    QCOMPARE(rig.alerts.shown.size(), 1);
}

void TestUpdater::failuresChangeNothing()
{
    Rig rig;
    // The cached 1.3 makes the status available at start, so a failure that reset it would show at
    // the end. Taking the status from the cache does not count as a change.
    rig.settings.seed(Updater::cacheKey, feed(QStringLiteral("1.3")));
    rig.settings.seed(Updater::offeredKey, QStringLiteral("1.3"));
    rig.updater.start();
    // A fetch without an answer. This request came from start, so its failure raises no alert; the
    // same failure after a manual check does.
    rig.fetch.answer(std::nullopt);
    QCOMPARE(rig.alerts.shown.size(), 0);
    // First a fetch without an answer, then one that brings JSON without the keys a feed needs.
    // Both must end in the same alert.
    for (const std::optional<QByteArray>& body :
         {std::optional<QByteArray>(), std::optional(QByteArray("{}"))}) {
        rig.updater.check(true);
        rig.fetch.answer(body);
        QCOMPARE(rig.alerts.shown.last().message, QStringLiteral("Couldn’t check for updates"));
        QCOMPARE(rig.alerts.shown.last().informative,
                 QStringLiteral("Check your internet connection and try again."));
    }
    QCOMPARE(rig.alerts.shown.size(), 2);
    QCOMPARE(rig.updater.status().kind, UpdateStatus::Kind::Available);
    QCOMPARE(rig.changes, 0);
    QCOMPARE(rig.settings.value(Updater::cacheKey).toByteArray(), feed(QStringLiteral("1.3")));
    QCOMPARE(rig.settings.stringValue(Updater::offeredKey), QStringLiteral("1.3"));
}

void TestUpdater::offerShowsThePromptAndOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QUrl>("feedURL");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informativeStart");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("opened");
    const QString steps = QStringLiteral("1. Click Download and save the package.\n2. Quit Lumbrel.\n3. "
                                         "Install the package with your software "
                                         "installer.\n4. Open Lumbrel again from your applications menu.");
    const QStringList later{QStringLiteral("Download"), QStringLiteral("Later")};
    const QStringList notNow{QStringLiteral("Download"), QStringLiteral("Not now")};
    QTest::newRow("available, downloaded")
        << kFeed << "" << true << "Lumbrel 1.3 is available" << steps << later << true;
    QTest::newRow("available, later")
        << kFeed << "" << false << "Lumbrel 1.3 is available" << steps << later << false;
    QTest::newRow("required, downloaded")
        << kFeed << "1.3" << true << "Please update Lumbrel"
        << QStringLiteral("This version is too old to keep using. Version 1.3 is ready.\n\n") + steps
        << notNow << true;
    // The download resolves to the feed's own scheme and host, so the update is offered, but
    // choosing Download opens nothing because the address is plain http. That is why the answer
    // and the opening have separate columns.
    QTest::newRow("plain http feed: never opened")
        << QUrl(QStringLiteral("http://127.0.0.1:8000/feed.json")) << "" << true << "Lumbrel 1.3 is available"
        << steps << later << false;
}

void TestUpdater::offerShowsThePromptAndOpensOnlyWebAddresses()
{
    QFETCH(QUrl, feedURL);
    QFETCH(QString, minimum);
    QFETCH(bool, download);
    QFETCH(QString, message);
    QFETCH(QString, informativeStart);
    QFETCH(QStringList, buttons);
    QFETCH(bool, opened);
    Rig rig(feedURL);
    // Set before the check, because the alert is shown and answered while the feed's answer is
    // being handled.
    rig.alerts.answer = download;
    // No update is known yet, so there is nothing to offer and no alert appears.
    rig.updater.offer();
    QCOMPARE(rig.alerts.shown.size(), 0);
    rig.updater.check(true);
    rig.fetch.answer(feed(QStringLiteral("1.3"), minimum));
    QCOMPARE(rig.alerts.shown.size(), 1);
    QCOMPARE(rig.alerts.shown[0].message, message);
    QVERIFY(rig.alerts.shown[0].informative.startsWith(informativeStart));
    // The same start and the same length together mean the same text.
    QCOMPARE(rig.alerts.shown[0].informative.size(), informativeStart.size());
    QCOMPARE(rig.alerts.shown[0].buttons, buttons);
    const QList<QUrl> expected =
        opened ? QList<QUrl>{feedURL.resolved(QUrl(QStringLiteral("/download")))} : QList<QUrl>{};
    QCOMPARE(rig.workspace.opened, expected);
}

void TestUpdater::inactiveWithoutAnAddress()
{
    for (const QUrl& address : {QUrl(), QUrl(QStringLiteral("feed.json"))}) {
        Rig rig(address);
        // An active updater would take this cached feed as a required update. Without a full
        // address it must be ignored, or the status below would not be up to date.
        rig.settings.seed(Updater::cacheKey, feed(QStringLiteral("1.5"), QStringLiteral("1.4")));
        rig.updater.start();
        rig.updater.check(true);
        rig.updater.check(false);
        QVERIFY(!rig.updater.isActive());
        QCOMPARE(rig.fetch.sent, 0);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(rig.updater.status().kind, UpdateStatus::Kind::UpToDate);
        QCOMPARE(rig.alerts.shown.size(), 0);
    }
}

void TestUpdater::twoChecksApplyInTheOrderOfTheirAnswers()
{
    Rig rig;
    // A change is reported both through onChange and through this signal, so the two counts must
    // agree.
    QSignalSpy changed(&rig.updater, &Updater::statusChanged);
    rig.updater.check(false);
    rig.updater.check(true);
    // Exchanges the waiting requests before either is answered. Neither answer is dropped as
    // outdated: the one that comes last sets the status.
    rig.fetch.pending.swapItemsAt(0, 1);
    rig.fetch.answer(feed(QStringLiteral("1.4"), QStringLiteral("1.3")));
    rig.fetch.answer(feed(QStringLiteral("1.2")));
    // 1.4 with a minimum of 1.3 first makes the update required; then 1.2, equal to the current
    // version, takes that back. That makes two changes.
    QCOMPARE(rig.updater.status().kind, UpdateStatus::Kind::UpToDate);
    QCOMPARE(rig.changes, 2);
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
