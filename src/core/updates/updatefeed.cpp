#include "core/updates/updatefeed.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Dot-separated runs of ASCII digits: a version shown in a prompt carries no markup, and one
// written in other digits is never taken for a newer one.
bool isVersion(const QString& text)
{
    bool digitBefore = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digitBefore = true;
        else if (c == u'.' && digitBefore)
            digitBefore = false;
        else
            return false;
    }
    return digitBefore;
}

} // namespace

std::optional<UpdateFeed> UpdateFeed::decode(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    const QJsonValue url = object.value(QLatin1String("url"));
    const QJsonValue minimum = object.value(QLatin1String("minimum"));
    if (!version.isString() || !url.isString())
        return std::nullopt;
    UpdateFeed feed{version.toString(), std::nullopt, url.toString()};
    if (!isVersion(feed.version))
        return std::nullopt;
    if (minimum.isString()) {
        feed.minimum = minimum.toString();
        if (!isVersion(*feed.minimum))
            return std::nullopt;
    } else if (!minimum.isUndefined() && !minimum.isNull())
        return std::nullopt;
    return feed;
}
