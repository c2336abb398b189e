// The saved shelves as a crash, a full disk or a hand edit may leave them. What loads is saved and
// loaded again unchanged: a file Lumbrel wrote itself always loads in full.
#include "core/base/apppaths.h"
#include "core/platform/systemlog.h"
#include "core/shelves/shelfstore.h"
#include "fuzzing.h"
#include "scratch.h"

#include <QDir>
#include <QFile>

namespace {

class QuietLog final : public SystemLog
{
public:
    void write(const QString&) override {}
};

bool sameContents(const QList<SavedShelfState>& a, const QList<SavedShelfState>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].origin != b[i].origin || a[i].items.size() != b[i].items.size())
            return false;
        for (qsizetype j = 0; j < a[i].items.size(); ++j) {
            if (!(a[i].items[j].content == b[i].items[j].content))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietLog log;
    static const AppPaths paths(Scratch::folder() + QStringLiteral("/support"));
    static ShelfStore store(paths, log, 1024 * 1024);
    {
        QFile file(paths.shelvesFile());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    const LoadedShelves first = store.load();
    for (const SavedShelfState& shelf : first.shelves)
        FUZZ_CHECK(!shelf.items.isEmpty());
    store.save(first.shelves);
    const LoadedShelves second = store.load();
    FUZZ_CHECK(!second.damaged);
    FUZZ_CHECK(sameContents(first.shelves, second.shelves));

    // The copies set aside, so the next input starts from an empty folder.
    QDir support(paths.support());
    for (const QString& name :
         support.entryList({QStringLiteral("shelves.json*")}, QDir::Files | QDir::Hidden))
        support.remove(name);
    return 0;
}
