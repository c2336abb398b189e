/*
 * Runs an HTTP fetcher against local servers and checks which addresses it accepts, which answers
 * count as success and what it sends. fetch() starts a request and hands back a shared Outcome
 * that the callback fills in later, so tests wait on `done` before reading `body`. The servers
 * record the requests they receive, which lets a test prove that an address was not contacted.
 */
#include "localhttpserver.h"
#include "platform/qt/qthttpfetch.h"

#include <QtTest>

namespace {

// What a fetch ended with: not yet, failed, or the body.
struct Outcome
{
    bool done = false;
    std::optional<QByteArray> body;
};

// The callback shares ownership of the outcome, so a late answer still has somewhere to write
// after a failed test has returned. A second callback for the same request fails the check inside.
std::shared_ptr<Outcome> fetch(QtHttpFetch& fetcher, const QUrl& url)
{
    auto outcome = std::make_shared<Outcome>();
    fetcher.get(url, [outcome](const std::optional<QByteArray>& body) {
        QVERIFY(!outcome->done);
        outcome->done = true;
        outcome->body = body;
    });
    return outcome;
}

// Short, so the rows that end by timeout finish well within the 5000 ms that answers() waits.
constexpr int kTimeoutMs = 400;

} // namespace

class TestQtHttpFetch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyWebAndLoopbackAddresses_data();
    void onlyWebAndLoopbackAddresses();
    void answers_data();
    void answers();
    void refusedAddressIsNeverContacted();
    void sendsNoCookies();
};

// Plain http is accepted for literal loopback addresses only. `localhost` is refused because it is
// a name that has to be resolved first.
void TestQtHttpFetch::onlyWebAndLoopbackAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << QUrl(QStringLiteral("https://lumbrel.example/feed.json")) << true;
    QTest::newRow("http elsewhere") << QUrl(QStringLiteral("http://lumbrel.example/feed.json")) << false;
    QTest::newRow("http to 127.0.0.1") << QUrl(QStringLiteral("http://127.0.0.1:8000/f")) << true;
    QTest::newRow("http to ::1") << QUrl(QStringLiteral("http://[::1]:8000/f")) << true;
    QTest::newRow("http to a name") << QUrl(QStringLiteral("http://localhost:8000/f")) << false;
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
    QTest::newRow("ftp to loopback") << QUrl(QStringLiteral("ftp://127.0.0.1/f")) << false;
    QTest::newRow("relative") << QUrl(QStringLiteral("/feed.json")) << false;
}

void TestQtHttpFetch::onlyWebAndLoopbackAddresses()
{
    QFETCH(QUrl, url);
    QFETCH(bool, allowed);
    QCOMPARE(QtHttpFetch::allowed(url), allowed);
}

void TestQtHttpFetch::answers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("200") << "/ok" << true;
    // The limit is inclusive: a body of exactly defaultLimit bytes still succeeds.
    QTest::newRow("200 at the limit") << "/limit" << true;
    QTest::newRow("500") << "/500" << false;
    // A success status without content counts as a failure.
    QTest::newRow("204") << "/204" << false;
    QTest::newRow("redirect on the same host") << "/same" << true;
    QTest::newRow("redirect to another host") << "/elsewhere" << false;
    QTest::newRow("redirect to another scheme") << "/https" << false;
    QTest::newRow("redirects in a loop") << "/loop" << false;
    QTest::newRow("30 MB announced") << "/huge" << false;
    QTest::newRow("30 MB unannounced") << "/flood" << false;
    QTest::newRow("never answers") << "/silent" << false;
    QTest::newRow("trickles forever") << "/trickle" << false;
}

void TestQtHttpFetch::answers()
{
    QFETCH(QString, path);
    QFETCH(bool, succeeds);
    LocalHttpServer server;
    // A second loopback address acts as the other host.
    LocalHttpServer other(QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(server.isListening() && other.isListening());
    const QByteArray body = R"({"version":"1.3","url":"/d"})";
    const QByteArray limit(QtHttpFetch::defaultLimit, 'x');
    server.serve(QStringLiteral("/ok"), LocalHttpServer::answer(200, body));
    server.serve(QStringLiteral("/limit"), LocalHttpServer::answer(200, limit));
    server.serve(QStringLiteral("/500"), LocalHttpServer::answer(500, body));
    server.serve(QStringLiteral("/204"), LocalHttpServer::answer(204, {}));
    server.serve(QStringLiteral("/same"), LocalHttpServer::answer(302, {}, "Location: /ok\r\n"));
    server.serve(QStringLiteral("/elsewhere"),
                 LocalHttpServer::answer(
                     302, {}, "Location: " + other.url(QStringLiteral("/ok")).toEncoded() + "\r\n"));
    // The redirect target would answer properly, so a failure in that row comes from refusing the
    // redirect and not from a broken target.
    other.serve(QStringLiteral("/ok"), LocalHttpServer::answer(200, body));
    // Same host, port and path, so the scheme is the sole difference.
    QUrl https = server.url(QStringLiteral("/ok"));
    https.setScheme(QStringLiteral("https"));
    server.serve(QStringLiteral("/https"),
                 LocalHttpServer::answer(302, {}, "Location: " + https.toEncoded() + "\r\n"));
    server.serve(QStringLiteral("/loop"), LocalHttpServer::answer(302, {}, "Location: /loop\r\n"));
    const QByteArray thirty(30 * 1024 * 1024, '{');
    server.serve(QStringLiteral("/huge"), LocalHttpServer::answer(200, thirty));
    // No length header, so the size can be noticed only by counting bytes as they arrive.
    server.serve(QStringLiteral("/flood"), "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + thirty);
    server.serveSilence(QStringLiteral("/silent"));
    // Needs a deadline for the whole request; a timer restarted by incoming data would keep
    // waiting.
    server.serveTrickle(QStringLiteral("/trickle"));

    QtHttpFetch fetcher(kTimeoutMs);
    const auto outcome = fetch(fetcher, server.url(path));
    // The callback must not run inside get(), even for an early failure.
    QVERIFY(!outcome->done);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 5000);
    QCOMPARE(outcome->body.has_value(), succeeds);
    if (succeeds)
        QCOMPARE(*outcome->body, path == QLatin1String("/limit") ? limit : body);
    // Holds for all rows, including the redirect to the other host.
    QVERIFY(other.requests.isEmpty());
}

void TestQtHttpFetch::refusedAddressIsNeverContacted()
{
    LocalHttpServer server;
    QUrl named = server.url(QStringLiteral("/ok"));
    // The port still belongs to the running server, so a request sent despite the refusal could
    // show up in `requests`.
    named.setHost(QStringLiteral("localhost"));
    QtHttpFetch fetcher(kTimeoutMs);
    const auto outcome = fetch(fetcher, named);
    QVERIFY(!outcome->done);
    QTRY_VERIFY(outcome->done);
    QVERIFY(!outcome->body);
    QVERIFY(server.requests.isEmpty());
}

void TestQtHttpFetch::sendsNoCookies()
{
    LocalHttpServer server;
    server.serve(QStringLiteral("/cookie"),
                 LocalHttpServer::answer(200, "{}", "Set-Cookie: who=you; Path=/\r\n"));
    QtHttpFetch fetcher(kTimeoutMs);
    // The first answer sets a cookie for `/`, which a client with a cookie jar would send back on
    // the second request. Each round waits for its answer, so the cookie has arrived before the
    // next request starts.
    for (int i = 0; i < 2; ++i) {
        const auto outcome = fetch(fetcher, server.url(QStringLiteral("/cookie")));
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->body);
    }
    QCOMPARE(server.requests.size(), 2);
    // Header names ignore case, hence toLower(). The leading line break ties the match to the
    // start of a header, so `/cookie` in the request line does not count.
    for (const QByteArray& request : std::as_const(server.requests))
        QVERIFY2(!request.toLower().contains("\r\ncookie:"), request.constData());
}

QTEST_GUILESS_MAIN(TestQtHttpFetch)
#include "tst_qthttpfetch.moc"
