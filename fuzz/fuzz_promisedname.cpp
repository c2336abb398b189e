// The name a promised file is written under, from the name its sender suggests: always one plain
// name inside the folder, and made safe already when made safe again.
#include "core/platform/promisedname.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = PromisedName::safe(Fuzzing::bytes(data, size));
    FUZZ_CHECK(!name.isEmpty());
    FUZZ_CHECK(!name.contains(u'/') && !name.contains(QChar(0)));
    FUZZ_CHECK(!name.startsWith(u'.'));
    // Qt reads a path starting with ':' as one of its resources.
    FUZZ_CHECK(!name.startsWith(u':'));
    FUZZ_CHECK(name.toUtf8().size() <= PromisedName::kMaxBytes);
    FUZZ_CHECK(name == name.trimmed());
    for (const QChar c : name)
        FUZZ_CHECK(c.category() != QChar::Other_Control);
    FUZZ_CHECK(PromisedName::safe(name.toUtf8()) == name);
    return 0;
}
