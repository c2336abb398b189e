#pragma once

#include <QString>
#include <QUrl>

// The outcome of reading the update feed. Equal when the kind is the same and, for a newer
// version, the version and the download address too.
struct UpdateStatus
{
    enum class Kind
    {
        UpToDate,
        Available,
        Required
    };

    Kind kind = Kind::UpToDate;
    QString version;
    QUrl url;

    static UpdateStatus upToDate() { return {}; }
    static UpdateStatus available(const QString& version, const QUrl& url)
    {
        return {Kind::Available, version, url};
    }
    static UpdateStatus required(const QString& version, const QUrl& url)
    {
        return {Kind::Required, version, url};
    }

    bool isRequired() const { return kind == Kind::Required; }

    friend bool operator==(const UpdateStatus& a, const UpdateStatus& b)
    {
        return a.kind == b.kind && (a.kind == Kind::UpToDate || (a.version == b.version && a.url == b.url));
    }
};
