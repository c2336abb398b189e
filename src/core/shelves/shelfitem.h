#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>

// One thing parked on a shelf: a file referenced in place, a piece of text, or a web link.
struct ShelfItem
{
    struct Content
    {
        enum class Kind
        {
            File,
            Text,
            Link
        };

        Kind kind = Kind::Text;
        /// The file's URL for `File`, the link for `Link`.
        QUrl url;
        /// The text for `Text`.
        QString text;

        static Content file(const QUrl& url) { return {Kind::File, url, {}}; }
        static Content ofText(const QString& text) { return {Kind::Text, {}, text}; }
        static Content link(const QUrl& url) { return {Kind::Link, url, {}}; }

        bool operator==(const Content&) const = default;
    };

    QUuid id;
    Content content;

    /// A new item with a fresh id.
    static ShelfItem make(const Content& content) { return {QUuid::createUuid(), content}; }

    bool isFile() const { return content.kind == Content::Kind::File; }
    /// A file whose extension names an image type; the file is not opened.
    bool isImageFile() const;

    bool operator==(const ShelfItem&) const = default;
};

/// A file item whose file was renamed or moved since it was put on its shelf: where it is now.
struct FollowedFile
{
    QUuid id;
    QString from;
    QString to;
};

/// `url` written out whole, encoded, in a form that reads back as the same QUrl: Qt's fully
/// encoded form would turn a "#" inside the fragment into "%23", another address once read back.
QString linkAddress(const QUrl& url);

/// Whether the extension of `path` names an image type in the shared MIME database.
bool isImagePath(const QString& path);
