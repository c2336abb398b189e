#include "core/actions/customactionstore.h"

#include "core/platform/settingsstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kCommand = QStringLiteral("command");

// The UUID's standard text form only: QUuid would also take braces and read a bad string as the nil id.
std::optional<QUuid> parseId(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

} // namespace

CustomActionStore::CustomActionStore(SettingsStore& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
    const QVariant stored = m_settings.value(QLatin1String(kKey));
    std::optional<QList<CustomAction>> decoded;
    if (stored.isValid())
        decoded = decode(stored.toByteArray());
    m_actions = decoded ? *decoded : defaults();
}

void CustomActionStore::setActions(const QList<CustomAction>& actions)
{
    if (actions == m_actions)
        return;
    m_actions = actions;
    m_settings.setValue(QLatin1String(kKey), encode(m_actions));
    Q_EMIT actionsChanged();
}

QList<CustomAction> CustomActionStore::defaults()
{
    // Each file as a JPEG whose longer side is at most 1080 (never enlarged), named after the source,
    // into the output folder; one vipsthumbnail, on one thread of its own, per core at a time. The
    // names travel NUL-separated, so no character of them splits or ends one; vipsthumbnail puts the
    // name in place of "%s" itself, so none is read as a format; "--" keeps a leading dash a name.
    return {
        {QUuid::createUuid(), QStringLiteral("Make 1080p-wide JPEGs"),
         QStringLiteral(
             "printf '%s\\0' \"$@\" | VIPS_CONCURRENCY=1 xargs -0 -r -P\"$(nproc)\" -n1 vipsthumbnail "
             "--size '1080x1080>' -o \"$LUMBRIN_OUT/%s.jpg[Q=85,strip]\" -- >/dev/null")},
        {QUuid::createUuid(), QStringLiteral("Upload with curl (edit me)"),
         QStringLiteral("# Example: curl -F \"file=@$1\" https://upload.example.com/upload")},
    };
}

QByteArray CustomActionStore::encode(const QList<CustomAction>& actions)
{
    QJsonArray array;
    for (const CustomAction& action : actions) {
        array.append(QJsonObject{{kId, action.id.toString(QUuid::WithoutBraces).toUpper()},
                                 {kName, action.name},
                                 {kCommand, action.command}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<CustomAction>> CustomActionStore::decode(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<CustomAction> actions;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const QJsonValue id = object.value(kId);
        const QJsonValue name = object.value(kName);
        const QJsonValue command = object.value(kCommand);
        if (!value.isObject() || !id.isString() || !name.isString() || !command.isString())
            return std::nullopt;
        const std::optional<QUuid> uuid = parseId(id.toString());
        if (!uuid)
            return std::nullopt;
        actions.append({*uuid, name.toString(), command.toString()});
    }
    return actions;
}
