/*
 * Adds a file offer to a copy of a drag's data, using a property on the drag's source window to
 * exchange name and place. suggestNameDuring() puts the name there once the drag runs. When the
 * drop target reads the XdndDirectSave0 type, retrieveData() goes to saveWhereAsked(), which reads
 * the property again, passes the path to the save callback and returns the one-letter result.
 */
#include "platform/x11/directsavesource.h"

#include "core/platform/promisedname.h"
#include "platform/x11/xcbsupport.h"

#include <QDrag>
#include <QSysInfo>
#include <QTimer>

namespace {

using namespace XcbSupport;

// A file manager's answer longer than this is no path we write to.
constexpr uint32_t kAddressWords = 1024;

} // namespace

DirectSaveSource::DirectSaveSource(const QMimeData& data, const QString& suggestedName,
                                   std::function<bool(const QString& path)> save)
    : m_suggestedName(suggestedName), m_save(std::move(save))
{
    for (const QString& type : data.formats())
        setData(type, data.data(type));
}

void DirectSaveSource::suggestNameDuring(QDrag& drag) const
{
    const QByteArray name = m_suggestedName.toUtf8();
    // The zero timer fires in the event loop that QDrag::exec() runs, when the source window
    // exists. With the drag as context, nothing runs if it is destroyed first.
    QTimer::singleShot(0, &drag, [name] {
        xcb_connection_t* c = qtConnection();
        const xcb_window_t source = c ? dragSource(c) : xcb_window_t(XCB_WINDOW_NONE);
        if (source == XCB_WINDOW_NONE)
            return;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, source, atom(c, "XdndDirectSave0"),
                            atom(c, "text/plain"), 8, uint32_t(name.size()), name.constData());
        xcb_flush(c);
    });
}

QStringList DirectSaveSource::formats() const
{
    return QMimeData::formats() << DirectSaveSource::kType;
}

bool DirectSaveSource::hasFormat(const QString& type) const
{
    return type == DirectSaveSource::kType || QMimeData::hasFormat(type);
}

QVariant DirectSaveSource::retrieveData(const QString& type, QMetaType metaType) const
{
    // Reading this type has a side effect: each request runs the save again.
    if (type == DirectSaveSource::kType)
        return saveWhereAsked();
    return QMimeData::retrieveData(type, metaType);
}

QByteArray DirectSaveSource::saveWhereAsked() const
{
    xcb_connection_t* c = qtConnection();
    const xcb_window_t source = c ? dragSource(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (source == XCB_WINDOW_NONE)
        return "E";
    const Reply<xcb_get_property_reply_t> reply{
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, source, atom(c, "XdndDirectSave0"),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kAddressWords),
                               nullptr)};
    // The limit counts 4-byte units, so 4096 bytes fit; a 4097-byte answer leaves bytes_after at 1
    // and is refused, not cut into a wrong path. A missing property has format 0.
    if (!reply || reply->format != 8 || reply->bytes_after > 0)
        return "E";
    const std::optional<QString> path =
        PromisedName::answeredPath(QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                              xcb_get_property_value_length(reply.get())),
                                   QSysInfo::machineHostName());
    return path && m_save(*path) ? "S" : "E";
}
