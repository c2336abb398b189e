#pragma once

#include "platform/loginitem.h"

#include <QStringList>

// Login at start as a freedesktop autostart entry, lumbrel.desktop: on when the entry the session
// reads (the user's, else a system-wide one) exists and is not hidden. Off removes the user's entry,
// or hides a system-wide one with a user entry of its own.
class XdgAutostart final : public LoginItem
{
public:
    /// `userFolder` is written; `systemFolders` are only read, first one first. `program` is what
    /// the entry starts.
    XdgAutostart(const QString& userFolder, const QStringList& systemFolders, const QString& program);

    /// The folders of this session ($XDG_CONFIG_HOME/autostart, $XDG_CONFIG_DIRS) and this program.
    static XdgAutostart forThisSession();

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
};
