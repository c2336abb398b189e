#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The update feed: one JSON object naming the newest version, optionally the lowest version
// that may keep running, and the download address (absolute or relative to the feed's address).
struct UpdateFeed
{
    QString version;
    std::optional<QString> minimum;
    QString url;

    /// Nothing when the body is not a JSON object, or "version" or "url" is missing or not a
    /// string, or "minimum" is present, not null and not a string, or either is anything but
    /// dot-separated runs of ASCII digits ("1.10.2"). Other keys are ignored.
    static std::optional<UpdateFeed> decode(const QByteArray& body);
};
