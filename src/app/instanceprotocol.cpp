/*
 * Requests and replies travel as the same kind of frame. On the way out, encode and encodeReply
 * build a JSON object and hand it to frame; on the way in, decode and decodeReply let unframe
 * judge the bytes and look at the JSON only once it reports Complete. Nothing is remembered
 * between calls, so after Incomplete the caller has to pass the whole buffer again with the new
 * bytes at its end.
 */
#include "app/instanceprotocol.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <array>
#include <optional>
#include <utility>

namespace InstanceProtocol {

namespace {

constexpr QByteArrayView kMagic("LMBR");

// Searched in both directions, by encode for the name and by decode for the command. A command
// without a row here would go out unnamed and be refused on arrival.
constexpr std::array<std::pair<Request::Command, QLatin1StringView>, 5> kCommands{{
    {Request::Command::OpenMenu, QLatin1StringView("open-menu")},
    {Request::Command::Show, QLatin1StringView("show")},
    {Request::Command::Hide, QLatin1StringView("hide")},
    {Request::Command::Toggle, QLatin1StringView("toggle")},
    {Request::Command::Add, QLatin1StringView("add")},
}};

// body and consumed count only with Complete, refusal only with Refused. The defaults stand for
// "more bytes needed", which is what the bare {} returns in unframe rely on.
struct Frame
{
    Status status = Status::Incomplete;
    QJsonObject body;
    qsizetype consumed = 0;
    QString refusal;
};

Frame refused(const QString& why)
{
    return {Status::Refused, {}, 0, why};
}

// Header and body in one array. The body {"ok":true} has 11 bytes, so its length field is 00 00 00
// 0B and the whole frame takes 9 + 11 = 20 bytes.
QByteArray frame(const QJsonObject& body)
{
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    if (json.size() > kMaxBody)
        return {};
    QByteArray out = kMagic.toByteArray();
    out.append(char(kVersion));
    std::array<char, 4> length{};
    // The limit checked above keeps the size well within 32 bits, so this cast cannot cut it.
    qToBigEndian(quint32(json.size()), length.data());
    out.append(length.data(), qsizetype(length.size()));
    return out + json;
}

Frame unframe(QByteArrayView buffer)
{
    // Each byte is judged as soon as it arrives, so garbage is refused without waiting for more.
    const qsizetype magic = std::min(buffer.size(), kMagic.size());
    // Compares just as many bytes as are there: "LM" passes and waits for more, "LX" is refused at
    // the second byte, and an empty buffer passes.
    if (buffer.first(magic) != kMagic.first(magic))
        return refused(QStringLiteral("not a Lumbrel message"));
    // With exactly four bytes the magic is whole but the version byte read next is not there yet,
    // hence <= and not <.
    if (buffer.size() <= kMagic.size())
        return {};
    if (quint8(buffer[kMagic.size()]) != kVersion)
        return refused(QStringLiteral("message version %1, expected %2")
                           .arg(quint8(buffer[kMagic.size()]))
                           .arg(kVersion));
    if (buffer.size() < kHeaderSize)
        return {};
    const quint32 length = qFromBigEndian<quint32>(buffer.data() + kMagic.size() + 1);
    // Judged from the header alone. Otherwise a length field of up to 4 GiB would keep the caller
    // collecting bytes for a body that is refused anyway.
    if (length > quint32(kMaxBody))
        return refused(QStringLiteral("message of %1 bytes, more than %2").arg(length).arg(kMaxBody));
    // Bytes beyond the announced length are no error. They stay out of the slice below and out of
    // consumed, so the caller can tell where the next frame starts.
    if (buffer.size() < kHeaderSize + qsizetype(length))
        return {};
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(buffer.sliced(kHeaderSize, length).toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused(QStringLiteral("the message body is not a JSON object"));
    return {Status::Complete, document.object(), kHeaderSize + qsizetype(length), {}};
}

// A missing key gives an empty list and a malformed value gives nothing, so decode can tell "none
// of these" from a broken message. One entry that is not a string spoils the whole list.
std::optional<QStringList> strings(const QJsonObject& body, QLatin1StringView key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined())
        return QStringList();
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isString())
            return std::nullopt;
        list.append(entry.toString());
    }
    return list;
}

QJsonArray array(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace

std::optional<QUrl> webAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // A text without a scheme, such as "page.html", counts as relative. An address with the file
    // scheme passes the first two tests and is stopped by the third.
    if (!url.isValid() || url.isRelative() || url.isLocalFile())
        return std::nullopt;
    return url;
}

QByteArray encode(const Request& request)
{
    QJsonObject body;
    for (const auto& [command, name] : kCommands)
        if (command == request.command)
            body.insert(QLatin1StringView("command"), QString(name));
    // The three lists are written even when empty, but "last" only when true; decode reads its
    // absence as false.
    if (request.command == Request::Command::Add) {
        body.insert(QLatin1StringView("files"), array(request.files));
        body.insert(QLatin1StringView("texts"), array(request.texts));
        body.insert(QLatin1StringView("links"), array(request.links));
        if (request.toLast)
            body.insert(QLatin1StringView("last"), true);
    }
    return frame(body);
}

Decoded decode(QByteArrayView buffer)
{
    const Frame unframed = unframe(buffer);
    if (unframed.status != Status::Complete)
        return {unframed.status, {}, 0, unframed.refusal};
    // A missing or non-string "command" becomes an empty string here, matches no row and ends as
    // an unknown command.
    const QString name = unframed.body.value(QLatin1StringView("command")).toString();
    Request request;
    bool known = false;
    for (const auto& [command, commandName] : kCommands) {
        if (name == commandName) {
            request.command = command;
            known = true;
        }
    }
    if (!known)
        return {Status::Refused, {}, 0, QStringLiteral("unknown command \"%1\"").arg(name)};
    if (request.command == Request::Command::Add) {
        const auto files = strings(unframed.body, QLatin1StringView("files"));
        const auto texts = strings(unframed.body, QLatin1StringView("texts"));
        const auto links = strings(unframed.body, QLatin1StringView("links"));
        if (!files || !texts || !links)
            return {Status::Refused, {}, 0, QStringLiteral("the items to add are not lists of strings")};
        // A relative path would be resolved against this process's working folder, not the
        // sender's.
        for (const QString& file : *files)
            if (!QDir::isAbsolutePath(file))
                return {Status::Refused, {}, 0, QStringLiteral("\"%1\" is not an absolute path").arg(file)};
        for (const QString& link : *links)
            if (!webAddress(link))
                return {Status::Refused,
                        {},
                        0,
                        QStringLiteral("\"%1\" is not a web address").arg(link.left(200))};
        if (files->isEmpty() && texts->isEmpty() && links->isEmpty())
            return {Status::Refused, {}, 0, QStringLiteral("nothing to add")};
        // The limit is on the sum: 6000 files with 4000 texts pass, one link more is refused.
        if (files->size() + texts->size() + links->size() > kMaxItems)
            return {Status::Refused, {}, 0, QStringLiteral("more than %1 items to add").arg(kMaxItems)};
        const QJsonValue last = unframed.body.value(QLatin1StringView("last"));
        if (!last.isUndefined() && !last.isBool())
            return {Status::Refused, {}, 0, QStringLiteral("\"last\" is not true or false")};
        request.files = *files;
        request.texts = *texts;
        request.links = *links;
        request.toLast = last.toBool();
    }
    return {Status::Complete, request, unframed.consumed, {}};
}

QByteArray encodeReply(const QString& error)
{
    QJsonObject body{{QLatin1StringView("ok"), error.isEmpty()}};
    // Cutting the text to 1024 characters keeps the body far below kMaxBody even when JSON escapes
    // it, so frame does not come back empty for a long error.
    if (!error.isEmpty())
        body.insert(QLatin1StringView("error"), error.left(1024));
    return frame(body);
}

Reply decodeReply(QByteArrayView buffer)
{
    const Frame unframed = unframe(buffer);
    if (unframed.status != Status::Complete)
        return {unframed.status, unframed.refusal};
    const QJsonValue ok = unframed.body.value(QLatin1StringView("ok"));
    if (!ok.isBool())
        return {Status::Refused, QStringLiteral("the answer is not a Lumbrel answer")};
    if (ok.toBool())
        return {Status::Complete, {}};
    const QString error = unframed.body.value(QLatin1StringView("error")).toString();
    return {Status::Complete, error.isEmpty() ? QStringLiteral("refused") : error};
}

} // namespace InstanceProtocol
