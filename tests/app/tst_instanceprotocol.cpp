/*
 * Tests the framed byte messages that carry requests and their replies. Valid requests go through
 * encode and back through decode, while most malformed ones are put together with frame(). The
 * tests tell three outcomes apart: a complete message, one that needs more bytes, and one that is
 * refused with a reason. Replies use the same frame but have their own pair of functions,
 * encodeReply and decodeReply.
 */
#include "app/instanceprotocol.h"

#include <QtEndian>
#include <QtTest>

#include <array>

using InstanceProtocol::Request;
using InstanceProtocol::Status;

namespace {

// A frame with any version and body, including ones encode() never makes.
QByteArray frame(const QByteArray& body, quint8 version = InstanceProtocol::kVersion, qint64 length = -1)
{
    std::array<char, 4> size{};
    // A length of -1 stands for the body's real size; another value lets a header claim a size
    // that its body doesn't have.
    qToBigEndian(quint32(length < 0 ? body.size() : length), size.data());
    // The frame is four magic bytes, one version byte, a four-byte big-endian length and then the
    // body, so a body of {} gives 9 + 2 = 11 bytes with the length 00 00 00 02. The length needs
    // its explicit count of 4, because a zero byte would otherwise end the string.
    return QByteArray("LMBR") + char(version) + QByteArray(size.data(), 4) + body;
}

// Doesn't set toLast, so a case that needs it sets it on the returned request.
Request adding(const QStringList& files, const QStringList& texts = {}, const QStringList& links = {})
{
    return {Request::Command::Add, files, texts, links};
}

} // namespace

class TestInstanceProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<Request>("request");
        QTest::newRow("open the menu") << Request{};
        QTest::newRow("show") << Request{Request::Command::Show, {}, {}, {}};
        QTest::newRow("hide") << Request{Request::Command::Hide, {}, {}, {}};
        QTest::newRow("toggle") << Request{Request::Command::Toggle, {}, {}, {}};
        QTest::newRow("files, text and a link")
            << adding({QStringLiteral("/home/a/é b.txt"), QStringLiteral("/tmp/c")},
                      {QStringLiteral("line one\nline two\n")}, {QStringLiteral("https://example.org/")});
        Request last = adding({QStringLiteral("/tmp/c")});
        last.toLast = true;
        QTest::newRow("onto the shelf opened last") << last;
    }

    // The prefixes start at zero bytes, so empty input has to mean "wait for more" and not
    // "refused".
    void roundTrip()
    {
        QFETCH(Request, request);
        const QByteArray encoded = InstanceProtocol::encode(request);
        // The extra bytes show that decode stops at the end of the frame; consumed tells the
        // caller where the next data starts.
        const InstanceProtocol::Decoded decoded = InstanceProtocol::decode(encoded + "trailing");
        QCOMPARE(decoded.status, Status::Complete);
        QCOMPARE(decoded.consumed, encoded.size());
        QVERIFY(decoded.request == request);
        // Every proper prefix only asks for more.
        for (qsizetype n = 0; n < encoded.size(); ++n)
            QCOMPARE(InstanceProtocol::decode(QByteArrayView(encoded).first(n)).status, Status::Incomplete);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("garbage") << QByteArray("show\n") << QStringLiteral("not a Lumbrel message");
        // The third byte is already wrong, so waiting for a fourth is pointless. LM alone would
        // still be incomplete.
        QTest::newRow("garbage after a good magic's first bytes")
            << QByteArray("LMX") << QStringLiteral("not a Lumbrel");
        QTest::newRow("wrong version") << frame(R"({"command":"show"})", 2) << QStringLiteral("version 2");
        // The explicit size keeps the zero byte. Without it the array would end after LMBR and
        // count as incomplete instead of refused.
        QTest::newRow("version 0, judged from the header alone")
            << QByteArray("LMBR\0", 5) << QStringLiteral("version 0");
        // No body follows the claimed length. Reporting this as incomplete would leave the
        // receiver waiting for more data than it accepts.
        QTest::newRow("oversized, judged from the header alone")
            << frame({}, InstanceProtocol::kVersion, InstanceProtocol::kMaxBody + 1)
            << QStringLiteral("more than");
        QTest::newRow("body not JSON") << frame("{command") << QStringLiteral("not a JSON object");
        QTest::newRow("body a JSON array") << frame("[]") << QStringLiteral("not a JSON object");
        QTest::newRow("unknown command")
            << frame(R"({"command":"format-disk"})") << QStringLiteral("unknown command");
        QTest::newRow("no command") << frame("{}") << QStringLiteral("unknown command");
        QTest::newRow("add with nothing")
            << frame(R"({"command":"add"})") << QStringLiteral("nothing to add");
        // A single string is not taken for a list of one.
        QTest::newRow("add with files not a list")
            << frame(R"({"command":"add","files":"/a"})") << QStringLiteral("not lists of strings");
        QTest::newRow("add with a number for a file")
            << frame(R"({"command":"add","files":[1]})") << QStringLiteral("not lists of strings");
        QTest::newRow("add with last not a boolean")
            << frame(R"({"command":"add","files":["/a"],"last":"yes"})")
            << QStringLiteral("not true or false");
        QTest::newRow("add with a relative path")
            << frame(R"({"command":"add","files":["a.txt"]})") << QStringLiteral("not an absolute path");
        QTest::newRow("add with an empty link")
            << frame("{\"command\":\"add\",\"links\":[\"\"]}") << QStringLiteral("not a web address");
        QTest::newRow("add with a space in a link's host")
            << frame("{\"command\":\"add\",\"links\":[\"https://exa mple.org/\"]}")
            << QStringLiteral("not a web address");
        QTest::newRow("add with a link without a scheme")
            << frame("{\"command\":\"add\",\"links\":[\"example.org/a\"]}")
            << QStringLiteral("not a web address");
        // This is a well-formed URL, so the refusal has to come from its scheme and not from a
        // parsing error.
        QTest::newRow("add with a local file for a link")
            << frame("{\"command\":\"add\",\"links\":[\"file:///etc/passwd\"]}")
            << QStringLiteral("not a web address");
        // One bad link refuses the whole request; the good one beside it is not kept.
        QTest::newRow("add with a good link beside a bad one")
            << frame("{\"command\":\"add\",\"links\":[\"https://example.org/\",\"http://[::1\"]}")
            << QStringLiteral("not a web address");
        // The text starts with one item and the loop adds kMaxItems more, which is exactly one
        // over the limit: a limit of 3 would give 4.
        QByteArray many = "{\"command\":\"add\",\"texts\":[\"\"";
        for (qsizetype i = 0; i < InstanceProtocol::kMaxItems; ++i)
            many += ",\"\"";
        QTest::newRow("add with more items than a shelf takes at once")
            << frame(many + "]}") << QStringLiteral("more than");
    }

    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const InstanceProtocol::Decoded decoded = InstanceProtocol::decode(bytes);
        QCOMPARE(decoded.status, Status::Refused);
        QVERIFY2(decoded.refusal.contains(why), qPrintable(decoded.refusal));
        // A refusal consumes nothing, so a caller can't step past bad bytes by advancing with this
        // count.
        QCOMPARE(decoded.consumed, 0);
    }

    void tooLargeARequestIsNotEncoded()
    {
        // Each x takes one byte, so the text alone fills the limit and the JSON around it pushes
        // the body over. The empty array is how encode reports this.
        const QString text(InstanceProtocol::kMaxBody, QLatin1Char('x'));
        QVERIFY(InstanceProtocol::encode(adding({}, {text})).isEmpty());
    }

    void reply_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("done") << InstanceProtocol::encodeReply({}) << Status::Complete << QString();
        // Complete says only that the reply arrived whole; whether the request was turned down is
        // read from the error text.
        QTest::newRow("refused, with the reason")
            << InstanceProtocol::encodeReply(QStringLiteral("unknown command")) << Status::Complete
            << QStringLiteral("unknown command");
        QTest::newRow("truncated") << InstanceProtocol::encodeReply({}).chopped(1) << Status::Incomplete
                                   << QString();
        // The frame itself is valid, but its body is a request, so decodeReply has to look at the
        // content as well.
        QTest::newRow("not an answer") << frame(R"({"command":"show"})") << Status::Refused << QString();
        QTest::newRow("garbage") << QByteArray("ok\n") << Status::Refused << QString();
    }

    void reply()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Status, status);
        QFETCH(QString, error);
        const InstanceProtocol::Reply reply = InstanceProtocol::decodeReply(bytes);
        QCOMPARE(reply.status, status);
        // The error is compared for complete replies only; the other rows leave that column empty
        // and make no claim about it.
        if (status == Status::Complete)
            QCOMPARE(reply.error, error);
    }
};

QTEST_GUILESS_MAIN(TestInstanceProtocol)
#include "tst_instanceprotocol.moc"
