#pragma once

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>

// One recorded copy of the clipboard history.
struct ClipEntry
{
    struct Content
    {
        enum class Kind
        {
            Text,
            Image,
            Files
        };

        Kind kind = Kind::Text;
        /// The copied text, for `Text`.
        QString text;
        /// The cached PNG file for `Image`; the copied files, in order, for `Files`.
        QList<QUrl> urls;
        /// The picture's size in pixels, for `Image`.
        QSize size;

        static Content ofText(const QString& text) { return {Kind::Text, text, {}, {}}; }
        static Content ofImage(const QUrl& png, QSize size = {}) { return {Kind::Image, {}, {png}, size}; }
        static Content ofFiles(const QList<QUrl>& files) { return {Kind::Files, {}, files, {}}; }

        bool operator==(const Content&) const = default;
    };

    QUuid id;
    QDateTime date;
    Content content;

    /// The label in the menu: the text's first 80 characters with line feeds as spaces, "Image"
    /// with the picture's size (the name of its cached file means nothing to the user), the one
    /// file's name, or "N files".
    QString title() const;

    bool operator==(const ClipEntry&) const = default;
};
