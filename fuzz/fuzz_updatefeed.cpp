// The update feed and the order of versions. The input is a feed; its first three NUL-separated
// parts are also three versions, whose order must be a total order.
#include "core/updates/updatefeed.h"
#include "core/updates/versionorder.h"
#include "fuzzing.h"

#include <QRegularExpression>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = Fuzzing::bytes(data, size);
    if (const std::optional<UpdateFeed> feed = UpdateFeed::decode(input)) {
        // Versions are ASCII digits and dots: anything else would be shown, or ordered, as given.
        static const QRegularExpression version(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
        FUZZ_CHECK(version.match(feed->version).hasMatch());
        FUZZ_CHECK(!feed->minimum || version.match(*feed->minimum).hasMatch());
        FUZZ_CHECK(VersionOrder::compare(feed->version, feed->version) == 0);
        if (feed->minimum)
            (void)VersionOrder::lower(feed->version, *feed->minimum);
    }

    const QList<QByteArray> parts = Fuzzing::parts(input, 3);
    const QString a = QString::fromUtf8(parts[0]);
    const QString b = QString::fromUtf8(parts[1]);
    const QString c = QString::fromUtf8(parts[2]);
    FUZZ_CHECK(VersionOrder::compare(a, a) == 0);
    const int ab = sign(VersionOrder::compare(a, b));
    const int bc = sign(VersionOrder::compare(b, c));
    const int ac = sign(VersionOrder::compare(a, c));
    FUZZ_CHECK(ab == -sign(VersionOrder::compare(b, a)));
    // Transitive, equality included.
    if (ab == bc)
        FUZZ_CHECK(ac == ab);
    if (ab == 0)
        FUZZ_CHECK(ac == bc);
    if (bc == 0)
        FUZZ_CHECK(ac == ab);
    return 0;
}
