#include "platform/qt/xdgautostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kFileName = QStringLiteral("lumbrel.desktop");

// Whether the entry's main group says Hidden=true; an entry that cannot be read counts as hidden.
bool hidden(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    bool inMain = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed() == QLatin1String("Hidden"))
            return line.mid(equals + 1).trimmed() == QLatin1String("true");
    }
    return false;
}

} // namespace

XdgAutostart::XdgAutostart(const QString& userFolder, const QStringList& systemFolders,
                           const QString& program)
    : m_userFolder(userFolder), m_systemFolders(systemFolders), m_program(program)
{
}

XdgAutostart XdgAutostart::forThisSession()
{
    QStringList configs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString user = configs.isEmpty() ? QString() : configs.takeFirst();
    QStringList systems;
    for (const QString& folder : std::as_const(configs))
        systems.append(folder + QStringLiteral("/autostart"));
    return {user + QStringLiteral("/autostart"), systems, QCoreApplication::applicationFilePath()};
}

QString XdgAutostart::entryPath() const
{
    return m_userFolder + QLatin1Char('/') + kFileName;
}

QString XdgAutostart::systemEntry() const
{
    for (const QString& folder : m_systemFolders) {
        const QString path = folder + QLatin1Char('/') + kFileName;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool XdgAutostart::isEnabled() const
{
    // The user's entry, even a hidden one, overrides a system-wide entry of the same name.
    const QFileInfo user(entryPath());
    if (user.exists())
        return user.isFile() && !hidden(user.filePath());
    const QString system = systemEntry();
    return !system.isEmpty() && !hidden(system);
}

std::optional<QString> XdgAutostart::setEnabled(bool enabled)
{
    if (enabled)
        return write(entryText(m_program));
    if (!systemEntry().isEmpty()) {
        QByteArray text = entryText(m_program);
        text.append("Hidden=true\n");
        return write(text);
    }
    const QFileInfo user(entryPath());
    if (!user.exists() && !user.isSymLink())
        return std::nullopt;
    if (user.isDir() && !user.isSymLink())
        return QCoreApplication::translate("XdgAutostart", "%1 is a folder.").arg(entryPath());
    // A symbolic link is removed itself, never what it points at.
    QFile file(entryPath());
    if (!file.remove())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> XdgAutostart::write(const QByteArray& text)
{
    const QFileInfo folder(m_userFolder);
    if (folder.exists() && !folder.isDir())
        return QCoreApplication::translate("XdgAutostart", "%1 is not a folder.").arg(m_userFolder);
    if (!QDir().mkpath(m_userFolder))
        return QCoreApplication::translate("XdgAutostart", "Cannot make the folder %1.").arg(m_userFolder);
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text) != text.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QString XdgAutostart::execValue(const QString& program)
{
    // The desktop entry rules: reserved characters call for double quotes, inside which `"`, `` ` ``,
    // `$` and `\` take a backslash; then the string value escapes every backslash once more, and a
    // literal `%` is written twice.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString value;
    for (const QChar c : program) {
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                      c == QLatin1Char('\\')))
            value.append(QLatin1Char('\\'));
        value.append(c);
    }
    if (quote)
        value = QLatin1Char('"') + value + QLatin1Char('"');
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return value;
}

QByteArray XdgAutostart::entryText(const QString& program)
{
    QByteArray text("[Desktop Entry]\n"
                    "Type=Application\n"
                    "Name=Lumbrel\n"
                    "Comment=Shelves that hold files while you move them\n");
    text.append("Exec=" + execValue(program).toUtf8() + "\n");
    text.append("Terminal=false\n");
    return text;
}
