// The order of a drawer's entries: a strict total order on names, and the partial sort agrees with a
// full one. The input is three names separated by NUL bytes, then any further names.
#include "core/drawer/folderlisting.h"
#include "fuzzing.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = Fuzzing::bytes(data, size);
    const QList<QByteArray> parts = Fuzzing::parts(input, 3);
    const QString a = QString::fromUtf8(parts[0]);
    const QString b = QString::fromUtf8(parts[1]);
    const QString c = QString::fromUtf8(parts[2]);
    using FolderListing::nameLess;
    FUZZ_CHECK(!nameLess(a, a));
    FUZZ_CHECK(!(nameLess(a, b) && nameLess(b, a)));
    // Total: names that differ are never equivalent.
    if (a != b)
        FUZZ_CHECK(nameLess(a, b) || nameLess(b, a));
    if (nameLess(a, b) && nameLess(b, c))
        FUZZ_CHECK(nameLess(a, c));

    QList<FolderListing::Entry> entries;
    for (const QByteArray& name : input.split('\0'))
        entries.append({QString::fromUtf8(name), !name.isEmpty() && uchar(name.front()) % 2 == 1});
    QList<FolderListing::Entry> sorted = entries;
    std::sort(sorted.begin(), sorted.end(), FolderListing::entryLess);
    const qsizetype limit = entries.size() / 2;
    const QList<FolderListing::Entry> first = FolderListing::firstSorted(entries, limit);
    FUZZ_CHECK(first.size() == limit);
    for (qsizetype i = 0; i < limit; ++i)
        FUZZ_CHECK(first.at(i).name == sorted.at(i).name && first.at(i).folder == sorted.at(i).folder);
    return 0;
}
