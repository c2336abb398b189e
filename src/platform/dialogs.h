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

    /// A chooser of folders only, in which new folders may be made, confirmed with `confirm`, showing
    /// `message` (what the folder is for) when there is one; the folder's path, none when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& confirm, const QString& message = {}) = 0;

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
