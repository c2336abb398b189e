// The custom actions as stored in the settings: whatever decodes encodes to a form that decodes to
// the same list.
#include "core/actions/customactionstore.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QList<CustomAction>> decoded = CustomActionStore::decode(Fuzzing::bytes(data, size));
    if (!decoded)
        return 0;
    for (const CustomAction& action : *decoded)
        FUZZ_CHECK(!action.id.isNull());
    const QByteArray encoded = CustomActionStore::encode(*decoded);
    const std::optional<QList<CustomAction>> again = CustomActionStore::decode(encoded);
    FUZZ_CHECK(again && *again == *decoded);
    FUZZ_CHECK(CustomActionStore::encode(*again) == encoded);
    return 0;
}
