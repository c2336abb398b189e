/*
 * Decodes the update feed from JSON, all or nothing: a body that does not parse or has a field of
 * the wrong type gives no feed.
 */
#include "updates/updatefeed.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    // A missing or null minimum leaves the field unset, while another type, such as the number 2,
    // rejects the whole feed.
    if (minimum.isString())
        feed.minimum = minimum.toString();
    else if (!minimum.isUndefined() && !minimum.isNull())
        return std::nullopt;
    return feed;
}
