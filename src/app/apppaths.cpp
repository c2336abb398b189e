/*
 * Maps the support folder to the paths inside it and deletes generated files that are no longer
 * needed. Folder creation and deletion swallow their errors, so a caller learns of trouble only
 * when it uses the path. The sole state is the support path, fixed at construction; everything
 * else is derived from it on each call.
 */
#include "app/apppaths.h"

#include <QStandardPaths>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& path)
{
    return fs::path(path.toStdString());
}

void createFolder(const QString& path)
{
    // The error code overload keeps a failure from throwing; a folder that already exists is not
    // an error.
    std::error_code ignored;
    fs::create_directories(toPath(path), ignored);
}

// Resolves links in the part of the path that exists and keeps the rest, so it also works for a
// missing file. On an error it only tidies the path as text.
QString resolved(const fs::path& path)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return QString::fromStdString(error ? path.lexically_normal().string() : canonical.string());
}

// Collects the entries first, so cleanUp() does not delete from a folder it is still iterating. A
// missing folder gives an empty list.
std::vector<fs::path> entriesOf(const QString& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(toPath(folder), error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    return entries;
}

} // namespace

AppPaths::AppPaths(const QString& support) : m_support(support) {}

AppPaths& AppPaths::shared()
{
    // Built on the first call; C++ guarantees that this happens once even when threads race.
    static AppPaths paths(defaultSupport());
    return paths;
}

QString AppPaths::defaultSupport()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lumbrel");
}

QString AppPaths::support() const
{
    createFolder(m_support);
    return m_support;
}

QString AppPaths::generated() const
{
    return m_support + QStringLiteral("/Items");
}

QString AppPaths::clipboardImages() const
{
    const QString folder = m_support + QStringLiteral("/ClipboardImages");
    createFolder(folder);
    return folder;
}

QString AppPaths::shelvesFile() const
{
    return support() + QStringLiteral("/shelves.json");
}

QString AppPaths::tempDir() const
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString folder = generated() + u'/' + uuid;
    createFolder(folder);
    return folder;
}

void AppPaths::cleanUp(const QStringList& keeping) const
{
    QStringList kept;
    kept.reserve(keeping.size());
    // Both sides of the comparison go through resolved(), so a path given through a link still
    // matches its real location.
    for (const QString& path : keeping)
        kept.append(resolved(toPath(path)));

    for (const fs::path& entry : entriesOf(generated())) {
        const QString prefix = resolved(entry) + u'/';
        const bool keep = std::any_of(kept.cbegin(), kept.cend(),
                                      [&](const QString& path) { return path.startsWith(prefix); });
        if (!keep) {
            std::error_code ignored;
            fs::remove_all(entry, ignored);
        }
    }
    // The path is spelled out because clipboardImages() would create the folder just to have it
    // emptied.
    for (const fs::path& entry : entriesOf(m_support + QStringLiteral("/ClipboardImages"))) {
        std::error_code ignored;
        fs::remove_all(entry, ignored);
    }
}
