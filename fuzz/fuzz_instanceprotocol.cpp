// The messages of the per-user socket, requests and answers. The first byte chooses how the rest is
// read: as the bytes on the socket, or as a body behind a valid header, so the fuzzer reaches the
// JSON. Every prefix of the bytes is decoded too, as the bytes arrive one by one on the socket.
#include "app/instanceprotocol.h"
#include "fuzzing.h"

#include <QUrl>
#include <QtEndian>

#include <array>

using namespace InstanceProtocol;

namespace {

QByteArray framed(const QByteArray& body)
{
    std::array<char, 4> length{};
    qToBigEndian(quint32(body.size()), length.data());
    return QByteArray("LMBR") + char(kVersion) + QByteArray(length.data(), 4) + body;
}

// Once a prefix is refused, no more bytes make it valid; once one is complete, more bytes change
// nothing of it.
void checkPrefixes(const QByteArray& buffer, const Decoded& whole)
{
    // Every prefix of a short buffer, a sample of a long one.
    const qsizetype step = buffer.size() <= 1024 ? 1 : buffer.size() / 512;
    Status before = Status::Incomplete;
    for (qsizetype n = 0; n <= buffer.size(); n += (n < kHeaderSize + 2 ? 1 : step)) {
        const Decoded part = decode(QByteArrayView(buffer).first(n));
        if (before == Status::Refused)
            FUZZ_CHECK(part.status == Status::Refused);
        if (whole.status == Status::Complete && n < whole.consumed)
            FUZZ_CHECK(part.status == Status::Incomplete);
        if (part.status == Status::Complete) {
            FUZZ_CHECK(whole.status == Status::Complete);
            FUZZ_CHECK(part.consumed == whole.consumed && part.request == whole.request);
        }
        before = part.status;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = Fuzzing::bytes(data + 1, size - 1);
    const QByteArray buffer = data[0] % 2 == 0 ? rest : framed(rest);

    const Decoded decoded = decode(buffer);
    if (decoded.status == Status::Complete) {
        FUZZ_CHECK(decoded.consumed >= kHeaderSize && decoded.consumed <= buffer.size());
        FUZZ_CHECK(decoded.refusal.isEmpty());
        for (const QString& link : decoded.request.links) {
            const QUrl url(link, QUrl::StrictMode);
            FUZZ_CHECK(url.isValid() && !url.scheme().isEmpty());
        }
        // What was taken is sent again the same.
        const QByteArray again = encode(decoded.request);
        if (!again.isEmpty()) {
            const Decoded redecoded = decode(again);
            FUZZ_CHECK(redecoded.status == Status::Complete && redecoded.request == decoded.request);
            FUZZ_CHECK(redecoded.consumed == again.size());
        }
    } else {
        FUZZ_CHECK(decoded.consumed == 0);
        FUZZ_CHECK((decoded.status == Status::Refused) == !decoded.refusal.isEmpty());
    }
    checkPrefixes(buffer, decoded);

    const Reply reply = decodeReply(buffer);
    if (reply.status == Status::Complete) {
        const Reply again = decodeReply(encodeReply(reply.error));
        FUZZ_CHECK(again.status == Status::Complete);
        FUZZ_CHECK(again.error == reply.error.left(1024) || again.error == QStringLiteral("refused"));
    }
    return 0;
}
