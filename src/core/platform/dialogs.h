#pragma once

#include <QString>

#include <optional>

// The few questions the program asks in a window of its own, each modal; the program is brought
// to the front first.
class Dialogs
{
public:
    Dialogs() = default;
    virtual ~Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    struct FolderQuestion
    {
        /// The window's title.
        QString title;
        /// The default button's title.
        QString confirm;
        /// What the folder is for, shown under the chooser when there is one.
        QString message;
    };
    /// A chooser of folders only, in which new folders may be made, opening in the folder chosen
    /// last (the home folder at first); the folder's path, none when cancelled.
    virtual std::optional<QString> chooseFolder(const FolderQuestion& question) = 0;

    struct TextQuestion
    {
        QString message;
        QString informative;
        /// What the single-line field holds at first; it has the keyboard focus.
        QString text;
        /// The default button's title; the other one is "Cancel".
        QString accept;
    };
    /// An alert with one text field; the field's text when accepted, none when cancelled.
    virtual std::optional<QString> askText(const TextQuestion& question) = 0;
};
