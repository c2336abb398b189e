#include "core/updates/versionorder.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Compares the digit runs at `i` and `j` by value without converting them, so a run of any
// length is fine; leading zeros do not count. Moves both past their runs.
int compareRuns(QStringView a, qsizetype& i, QStringView b, qsizetype& j)
{
    auto run = [](QStringView s, qsizetype& k) {
        while (k < s.size() && s[k] == u'0' && k + 1 < s.size() && isDigit(s[k + 1]))
            ++k;
        const qsizetype start = k;
        while (k < s.size() && isDigit(s[k]))
            ++k;
        return s.sliced(start, k - start);
    };
    const QStringView x = run(a, i);
    const QStringView y = run(b, j);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

int VersionOrder::compare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            if (const int order = compareRuns(a, i, b, j))
                return order < 0 ? -1 : 1;
            continue;
        }
        if (a[i] != b[j])
            return a[i].unicode() < b[j].unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}
