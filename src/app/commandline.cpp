/*
 * Turns the words of the command line into a CommandLine value: an action plus, for commands meant
 * for a running instance, the request to send. parse() decides on the first word and leaves
 * everything after "add" to adding(). Nothing is sent, read or printed here; mistakes come back as
 * a value with the Fail action and a message. CommandClient::run() acts on the result.
 */
#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <unistd.h>

#include <climits>

using Command = InstanceProtocol::Request::Command;

QString CommandLine::workingFolder()
{
    // QDir::currentPath() gives no sign of a folder removed under us; getcwd() fails then.
    char buffer[PATH_MAX];
    // Linux can return a path that does not start with "/" when the folder lies outside the
    // process's root; that counts as no folder.
    if (!::getcwd(buffer, sizeof buffer) || buffer[0] != '/')
        return {};
    return QFile::decodeName(buffer);
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& folder)
{
    if (arguments.isEmpty())
        return CommandLine(Action::RunInstance);
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help"))
        return CommandLine(Action::Help);
    if (first == QLatin1String("--version"))
        return CommandLine(Action::Version);
    if (first == QLatin1String("add"))
        return adding(arguments.mid(1), folder);
    // These four commands differ only in the value they send, and each refuses further words.
    for (const auto& [name, command] :
         {std::pair(QLatin1String("show"), Command::Show), std::pair(QLatin1String("hide"), Command::Hide),
          std::pair(QLatin1String("toggle"), Command::Toggle),
          std::pair(QLatin1String("menu"), Command::OpenMenu)}) {
        if (first != name)
            continue;
        if (arguments.size() > 1)
            return failure(QStringLiteral("%1 takes no arguments").arg(name));
        CommandLine line(Action::Send);
        line.m_request.command = command;
        return line;
    }
    if (first.startsWith(QLatin1String("--")))
        return failure(QStringLiteral("unknown option %1 (see lumbrel --help)").arg(first));
    // Must follow the checks for "-h" and "--": what remains are single-dash words, which start
    // the program instead of failing. A lone "-" is excluded and ends as an unknown command.
    if (first.startsWith(QLatin1Char('-')) && first.size() > 1)
        return CommandLine(Action::RunInstance);
    return failure(QStringLiteral("unknown command %1 (see lumbrel --help)").arg(first));
}

// Reads the words left to right and stops at the first mistake, so a line is accepted whole or not
// at all. Files, links and standard input may be mixed in any order.
CommandLine CommandLine::adding(const QStringList& words, const QString& folder)
{
    CommandLine line(Action::Send);
    line.m_request.command = Command::Add;
    // Turned off by "--", after which each word is a file name: "add -- -" names a file called
    // "-".
    bool options = true;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (options && word == QLatin1String("--")) {
            options = false;
        } else if (options && word == QLatin1String("-")) {
            // Standard input can be read to its end only once, so a second "-" has nothing to
            // give.
            if (line.m_readsStandardInput)
                return failure(QStringLiteral("add: standard input named twice"));
            line.m_readsStandardInput = true;
        } else if (options && word == QLatin1String("--link")) {
            // Steps onto the address, so the loop does not take it for a file. For "add --link"
            // alone, i becomes 1, equal to the word count, and the line fails.
            if (++i == words.size())
                return failure(QStringLiteral("add: --link needs an address"));
            if (!InstanceProtocol::webAddress(words[i]))
                return failure(QStringLiteral("add: not a web address: %1").arg(words[i]));
            line.m_request.links.append(words[i]);
        } else if (options && word == QLatin1String("--last")) {
            // Only chooses the shelf; "add --last" without anything else still fails below.
            line.m_request.toLast = true;
        } else if (options && word.startsWith(QLatin1Char('-'))) {
            // Catches mistyped options before they pass for files. A file whose name starts with
            // "-" needs "--" before it, or a path such as "./-x".
            return failure(QStringLiteral("add: unknown option %1 (see lumbrel --help)").arg(word));
        } else if (!QDir::isAbsolutePath(word) && !QDir::isAbsolutePath(folder)) {
            return failure(
                QStringLiteral("add: the working folder is gone; name %1 by its full path").arg(word));
        } else {
            // Made absolute because the receiving instance may have another working folder:
            // "../a.pdf" in /home/u becomes "/home/a.pdf". Cleaning works on the text alone;
            // whether the file exists is checked in CommandClient::run().
            line.m_request.files.append(QDir::cleanPath(QDir(folder).absoluteFilePath(word)));
        }
    }
    if (line.m_request.files.isEmpty() && line.m_request.links.isEmpty() && !line.m_readsStandardInput)
        return failure(QStringLiteral("add: nothing to add (see lumbrel --help)"));
    return line;
}

// The message carries no program name or line break, since CommandClient adds both when printing
// it.
CommandLine CommandLine::failure(const QString& error)
{
    CommandLine line(Action::Fail);
    line.m_error = error;
    return line;
}

QString CommandLine::help()
{
    // Ends with a line break of its own, because it is printed with fputs(), which adds none. The
    // commands listed must stay in step with parse() and adding().
    return QStringLiteral(
        "Usage: lumbrel [COMMAND]\n"
        "Floating shelves for files, text and links, and a clipboard history.\n"
        "\n"
        "Without a command, starts Lumbrel, or opens the menu of the one running.\n"
        "\n"
        "Commands, for the Lumbrel running in this session (add starts one if none runs):\n"
        "  add FILE...         put the files on a new shelf beside the pointer\n"
        "  add -               put the text read from standard input on a new shelf\n"
        "  add --link URL      put the web address on a new shelf\n"
        "                      (these combine: lumbrel add a.pdf --link https://example.org -)\n"
        "  add --last ...      put them on the shelf opened last instead of a new one\n"
        "  show                show every shelf\n"
        "  hide                hide every shelf\n"
        "  toggle              hide the shelves if any is shown, else show them\n"
        "  menu                open the tray menu (for a desktop shortcut)\n"
        "  --help              show this help\n"
        "  --version           show the version\n"
        "\n"
        "Exit status: 0 when done; 1 with a one-line error otherwise.\n");
}
