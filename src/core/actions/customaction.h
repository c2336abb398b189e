#pragma once

#include <QString>
#include <QUuid>

// A named shell command the user runs on the items of a shelf.
struct CustomAction
{
    QUuid id;
    /// The title of its menu entry and of its messages; may be empty.
    QString name;
    /// The text handed to the shell; may be empty or span several lines.
    QString command;

    bool operator==(const CustomAction&) const = default;
};
