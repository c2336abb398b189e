/*
 * Turns starting at login on and off through a desktop entry in the user's autostart folder, which
 * takes precedence over system-wide entries of the same name. setEnabled() and repair() build the
 * text with entryText() and put it in place with write(); isEnabled() and repair() read it back
 * with hidden() and programOf(). execValue() and programOf() are each other's inverse for a
 * program path, so a change to one needs the other changed too. Where an optional string is
 * returned, std::nullopt means there is nothing to report.
 */
#include "platform/qt/xdgautostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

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
            // Keys of other groups, such as desktop actions, do not count.
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first Hidden key in the group decides, and only the exact word "true" hides.
        if (equals > 0 && line.left(equals).trimmed() == QLatin1String("Hidden"))
            return line.mid(equals + 1).trimmed() == QLatin1String("true");
    }
    return false;
}

QByteArray readEntry(const QString& path)
{
    QFile file(path);
    // An entry is a few lines; a larger file is no entry of ours.
    return file.open(QIODevice::ReadOnly) ? file.read(qint64(64) * 1024) : QByteArray();
}

const QString kProgramName = QStringLiteral("lumbrel");

} // namespace

XdgAutostart::XdgAutostart(const QString& userFolder, const QStringList& systemFolders,
                           const QString& program, ProgramCheck runs)
    : m_userFolder(userFolder), m_systemFolders(systemFolders), m_program(program), m_runs(std::move(runs))
{
}

// Chooses what the entry will start: the bare name when the lookup on the path leads to the
// running program, else its full path. Canonical paths are compared, so a link /usr/bin/lumbrel to
// /opt/lumbrel/lumbrel still counts as the same program.
QString XdgAutostart::programFor(const QString& running, const QString& path)
{
    const QString onPath = QStandardPaths::findExecutable(kProgramName, path.split(u':', Qt::SkipEmptyParts));
    if (onPath.isEmpty())
        return running;
    const QString found = QFileInfo(onPath).canonicalFilePath();
    return !found.isEmpty() && found == QFileInfo(running).canonicalFilePath() ? kProgramName : running;
}

// A bare name is looked up on PATH, as a login entry's would be; an absolute path must itself be
// an executable file, so a folder does not pass.
bool XdgAutostart::startsAProgram(const QString& command)
{
    if (command.isEmpty())
        return false;
    if (!command.startsWith(u'/'))
        return !QStandardPaths::findExecutable(command).isEmpty();
    const QFileInfo file(command);
    return file.isFile() && file.isExecutable();
}

// Returns the program of the first Exec key in the main group without its arguments, or an empty
// string when there is none. It undoes execValue() in reverse: in "/opt/a\\$b/lumbrel" the first
// pass turns the two backslashes into one, and the second drops that one and the quotes, leaving
// /opt/a$b/lumbrel.
QString XdgAutostart::programOf(const QByteArray& entry)
{
    bool inMain = false;
    for (const QByteArray& bytes : entry.split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(u'[')) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain || !line.startsWith(QLatin1String("Exec")))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // The prefix test above also lets longer keys through; only the exact name counts.
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Exec"))
            continue;
        // The string value's escapes first, then the command line's quoting.
        QString value;
        const QString raw = line.mid(equals + 1).trimmed();
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const bool escaped =
                i + 1 < raw.size() && (raw.at(i) == u'\\' || (raw.at(i) == u'%' && raw.at(i + 1) == u'%'));
            // Skips the first character of an escaped pair and keeps the second, so %% gives one %
            // while a field code such as %U stays as it is.
            value.append(raw.at(escaped ? ++i : i));
        }
        QString program;
        if (value.startsWith(u'"')) {
            for (qsizetype i = 1; i < value.size() && value.at(i) != u'"'; ++i) {
                if (value.at(i) == u'\\' && i + 1 < value.size())
                    ++i;
                program.append(value.at(i));
            }
        } else {
            program = value.section(u' ', 0, 0);
        }
        return program;
    }
    return {};
}

// Rewrites the user's entry when the program it starts has gone. The returned line tells of a
// success as well as a failure.
std::optional<QString> XdgAutostart::repair()
{
    const QFileInfo user(entryPath());
    if (!user.isFile())
        return std::nullopt;
    const QByteArray text = readEntry(entryPath());
    const QString program = programOf(text);
    // Three things must hold: the entry names a program called lumbrel, that program no longer
    // runs, and the running one is found by its bare name. An entry for /opt/old/lumbrel is thus
    // left alone while Lumbrel runs from a folder off the path.
    if (QFileInfo(program).fileName() != kProgramName || m_runs(program) || m_program != kProgramName)
        return std::nullopt;
    QByteArray repaired = entryText(m_program);
    // Read before write() replaces the entry, so a login start the user switched off stays off.
    if (hidden(entryPath()))
        repaired.append("Hidden=true\n");
    if (const std::optional<QString> failed = write(repaired))
        return QStringLiteral(
                   "Lumbrel: the login entry %1 starts %2, which is gone, and could not be changed (%3).")
            .arg(entryPath(), program, *failed);
    return QStringLiteral("Lumbrel: the login entry %1 started %2, which is gone; it now starts %3.")
        .arg(entryPath(), program, m_program);
}

XdgAutostart XdgAutostart::forThisSession()
{
    QStringList configs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first location is the user's own; the rest are the system's, in order of precedence.
    const QString user = configs.isEmpty() ? QString() : configs.takeFirst();
    QStringList systems;
    for (const QString& folder : std::as_const(configs))
        systems.append(folder + QStringLiteral("/autostart"));
    return {user + QStringLiteral("/autostart"), systems,
            programFor(QCoreApplication::applicationFilePath(), qEnvironmentVariable("PATH"))};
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
    // Whatever exists at the user's path settles the answer: a folder there gives false, without a
    // look at the system's entry.
    if (user.exists())
        return user.isFile() && !hidden(user.filePath()) && m_runs(programOf(readEntry(user.filePath())));
    const QString system = systemEntry();
    return !system.isEmpty() && !hidden(system) && m_runs(programOf(readEntry(system)));
}

std::optional<QString> XdgAutostart::setEnabled(bool enabled)
{
    if (enabled)
        return write(entryText(m_program));
    // Removing the user's entry would let the system-wide one start Lumbrel again, so a hidden
    // entry is written to mask it.
    if (!systemEntry().isEmpty()) {
        QByteArray text = entryText(m_program);
        text.append("Hidden=true\n");
        return write(text);
    }
    const QFileInfo user(entryPath());
    // exists() follows links and is false for a dangling one; isSymLink() catches that, so it is
    // removed as well.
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

// Puts the text in place as a whole or leaves the old entry as it was; returns the reason on
// failure. On an early return the temporary file removes itself.
std::optional<QString> XdgAutostart::write(const QByteArray& text)
{
    const QFileInfo folder(m_userFolder);
    if (folder.exists() && !folder.isDir())
        return QCoreApplication::translate("XdgAutostart", "%1 is not a folder.").arg(m_userFolder);
    if (!QDir().mkpath(m_userFolder))
        return QCoreApplication::translate("XdgAutostart", "Cannot make the folder %1.").arg(m_userFolder);
    // Written beside the entry and renamed over it: a link there is replaced itself, never the
    // file it points at.
    QTemporaryFile file(m_userFolder + QStringLiteral("/.lumbrel.desktop.XXXXXX"));
    if (!file.open())
        return file.errorString();
    // Flushed before the rename, so that a full disk shows up here and not as a cut-off entry.
    if (file.write(text) != text.size() || !file.flush()) {
        const QString reason = file.errorString();
        return reason;
    }
    // QTemporaryFile creates its file for the owner alone; the entry is to be readable by others
    // too.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // The temporary file lies in the same folder, hence on the same file system, which rename()
    // needs.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(entryPath()).constData()) != 0)
        return qt_error_string(errno);
    file.setAutoRemove(false);
    return std::nullopt;
}

// Writes a program path as an Exec value. /opt/a$b/lumbrel holds a reserved `$`: it gets a
// backslash, the whole gets quotes, and the backslash is doubled, giving "/opt/a\\$b/lumbrel". A
// path without reserved characters stays unquoted.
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
    // Must come after the quoting, so that the backslashes added there are doubled too: one in the
    // path ends up as four.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return value;
}

// Holds a single group, so callers can append Hidden=true at the end and it still belongs to the
// main group.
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
