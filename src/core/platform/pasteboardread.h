#pragma once

#include <QByteArray>
#include <QStringList>

// One answer from the program that owns the clipboard: its types, or the bytes of one type.
struct PasteboardRead
{
    enum class Status
    {
        /// The owner answered: `types` or `data` hold what it gave.
        Answered,
        /// Nothing to read: no owner, the owner declined the type, or it changed during the read.
        Refused,
        /// The owner gave no answer within the bounded wait, now or at an earlier request.
        Unanswered,
        /// The content is larger than the limit asked for; no more of it was transferred.
        TooLarge,
    };

    Status status = Status::Refused;
    /// The content types offered, without X protocol targets (TARGETS, TIMESTAMP, …).
    QStringList types;
    QByteArray data;
};
