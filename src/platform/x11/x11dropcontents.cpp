#include "platform/x11/x11dropcontents.h"

#include "core/platform/promisedname.h"
#include "platform/x11/directsavesource.h"
#include "platform/x11/xcbsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

using XcbSupport::atom;
using XcbSupport::dragSource;
using XcbSupport::qtConnection;
using XcbSupport::Reply;

namespace {

// A suggested name longer than this is cut before it is even read in full.
constexpr uint32_t kNameWords = 1024;
// The most a source may hand over in place of saving the file itself: Qt has read it by then, but
// no more than this is ever written or kept.
constexpr qsizetype kMaxOfferedBytes = qsizetype{256} * 1024 * 1024;

QByteArray suggestedName(xcb_connection_t* c, xcb_window_t source)
{
    const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, source, atom(c, "XdndDirectSave0"), XCB_GET_PROPERTY_TYPE_ANY, 0, kNameWords),
        nullptr)};
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

void setTarget(xcb_connection_t* c, xcb_window_t source, const QByteArray& uri)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, source, atom(c, "XdndDirectSave0"), atom(c, "text/plain"),
                        8, uint32_t(uri.size()), uri.constData());
    xcb_flush(c);
}

} // namespace

X11DropContents::X11DropContents(const QMimeData* data) : MimeContents(data), m_raw(data) {}

int X11DropContents::filePromiseCount() const
{
    // A drag of our own offers its file to other programs; a shelf takes its texts themselves.
    if (qobject_cast<const DirectSaveSource*>(m_raw))
        return 0;
    return m_raw && m_raw->formats().contains(DirectSaveSource::kType) && qtConnection() ? 1 : 0;
}

void X11DropContents::receivePromisedFiles(
    const QString& folder, std::function<void(const QString& path, const QString& error)> delivered) const
{
    const auto report = [delivered](const QString& path, const QString& error) {
        // Later, as the promised files of other platforms arrive, and never inside the drop itself.
        QTimer::singleShot(0, qApp, [delivered, path, error] { delivered(path, error); });
    };
    xcb_connection_t* c = qtConnection();
    const xcb_window_t source = c ? dragSource(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (!m_raw || source == XCB_WINDOW_NONE) {
        report({}, QCoreApplication::translate("X11DropContents", "the program it came from is gone"));
        return;
    }

    const QString name = PromisedName::safe(suggestedName(c, source));
    const QString path = PromisedName::pathIn(folder, name);
    // The name holds no separator and is neither "." nor ".."; this is the last line of defence.
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath()) {
        report({}, QCoreApplication::translate("X11DropContents", "the file name it offered is not usable"));
        return;
    }

    // The protocol's address names the host, so the source can tell a local folder from a remote one.
    const QByteArray uri =
        "file://" + QUrl::toPercentEncoding(QSysInfo::machineHostName()) + QUrl::toPercentEncoding(path, "/");
    setTarget(c, source, uri);
    // Qt converts the drag selection to the XdndDirectSave0 target: the source saves, then answers.
    const QByteArray answer = m_raw->data(DirectSaveSource::kType);
    if (answer.startsWith('S')) {
        if (QFileInfo::exists(path))
            report(path, {});
        else
            report({}, QCoreApplication::translate("X11DropContents",
                                                   "the program it came from did not save it"));
        return;
    }
    if (answer.startsWith('F')) {
        // The source cannot write there itself and offers the bytes instead.
        const QByteArray bytes = m_raw->data(QStringLiteral("application/octet-stream"));
        if (bytes.isEmpty()) {
            report({}, QCoreApplication::translate("X11DropContents", "no data came with it"));
            return;
        }
        if (bytes.size() > kMaxOfferedBytes) {
            report({}, QCoreApplication::translate("X11DropContents", "it is larger than %1 MB")
                           .arg(kMaxOfferedBytes / (qsizetype{1024} * 1024)));
            return;
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
            file.write(bytes) == bytes.size() && file.flush())
            report(path, {});
        else
            report({}, file.errorString());
        return;
    }
    report({}, QCoreApplication::translate("X11DropContents", "the program it came from could not save it"));
}
