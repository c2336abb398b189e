#pragma once

#include "core/platform/loginitem.h"

#include <QStringList>

#include <functional>

// Login at start as a freedesktop autostart entry, lumbrel.desktop: on when the entry the session
// reads (the user's, else a system-wide one) exists, is not hidden and starts a program that is
// there. Off removes the user's entry, or hides a system-wide one with a user entry of its own. An
// entry that is a symbolic link is replaced as a link, never written through.
class XdgAutostart final : public LoginItem
{
public:
    /// Whether `command`, as an entry's Exec names it, starts something: an executable file at an
    /// absolute path, or a bare name found on PATH.
    using ProgramCheck = std::function<bool(const QString& command)>;

    /// `userFolder` is written; `systemFolders` are only read, first one first. `program` is what
    /// the entry starts: a bare name when it is the one on PATH, so that it outlives the folder it
    /// was started from.
    XdgAutostart(const QString& userFolder, const QStringList& systemFolders, const QString& program,
                 ProgramCheck runs = &startsAProgram);

    /// The folders of this session ($XDG_CONFIG_HOME/autostart, $XDG_CONFIG_DIRS) and this program.
    static XdgAutostart forThisSession();

    /// What an entry should start for the program at `running`: "lumbrel" when the lumbrel that
    /// `path` (a PATH value) finds is that very file, else `running` itself.
    static QString programFor(const QString& running, const QString& path);
    static bool startsAProgram(const QString& command);
    /// The program an entry's text starts (its Exec's first word, unquoted); empty when none.
    static QString programOf(const QByteArray& entry);

    /// At start: the user's entry, when it is ours (it starts a "lumbrel") and starts a program that
    /// is gone, is made to start this program, when this one is the installed one (on PATH). Says
    /// what it did in a line for the log; nothing when nothing needed doing or could be done.
    std::optional<QString> repair();

    bool isEnabled() const override;
    std::optional<QString> setEnabled(bool enabled) override;

    QString entryPath() const;

    /// The entry's text that starts `program`.
    static QByteArray entryText(const QString& program);
    /// `program` quoted for an Exec key, where quotes, `$`, `` ` ``, `\` and `%` are special.
    static QString execValue(const QString& program);

private:
    /// The first system-wide entry, empty when there is none.
    QString systemEntry() const;
    std::optional<QString> write(const QByteArray& text);

    QString m_userFolder;
    QStringList m_systemFolders;
    QString m_program;
    ProgramCheck m_runs;
};
