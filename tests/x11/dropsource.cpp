// A drag source in a process of its own, for the end-to-end tests of shelf drops: a window titled
// "Drop Source" at X Y whose drag, started by pressing on it and moving, carries the files named on
// the command line, URIs written as given, a text, or a file promise through X Direct Save. It offers
// move as well as copy and prints "drag ended copy|move|none" when the drag is over.
//   dropsource X Y [--text TEXT] [--uri URI]… [--xds NAME [--xds-answer S|F|E]] [FILE…]
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const QString kDirectSave = QStringLiteral("XdndDirectSave0");
const QString kOctets = QStringLiteral("application/octet-stream");

xcb_connection_t* connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Qt's drag owns the drag selection with a window of its own; the protocol's property lives there.
xcb_window_t dragWindow()
{
    xcb_connection_t* c = connection();
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom("XdndSelection")), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return owner;
}

QByteArray savePlace(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom("XdndDirectSave0"), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// A promise: the name goes out with the drag, and the file is written when the target says where.
class Promise final : public QMimeData
{
public:
    explicit Promise(QByteArray answer) : m_answer(std::move(answer)) {}

    QStringList formats() const override { return {kDirectSave, kOctets}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type == kOctets)
            return QByteArray("bytes handed over\n");
        if (type != kDirectSave)
            return {};
        // "file://host/path": the host is this machine's, the rest the path.
        const QByteArray uri = savePlace(dragWindow());
        const QByteArray path = QByteArray::fromPercentEncoding(uri.mid(uri.indexOf('/', 7)));
        std::printf("asked to save %s\n", path.constData());
        std::fflush(stdout);
        if (m_answer == "S") {
            QFile file(QString::fromUtf8(path));
            if (file.open(QIODevice::WriteOnly))
                file.write("written by the source\n");
        }
        return m_answer;
    }

private:
    QByteArray m_answer;
};

struct Offer
{
    QList<QUrl> urls;
    QByteArray uris;
    QString text;
    QByteArray promisedName;
    QByteArray answer = "S";
};

class Source final : public QWidget
{
public:
    explicit Source(Offer offer) : m_offer(std::move(offer))
    {
        setWindowTitle(QStringLiteral("Drop Source"));
        setStyleSheet(QStringLiteral("background: #8ac4e8;"));
        resize(200, 200);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        QMimeData* data = nullptr;
        if (!m_offer.promisedName.isEmpty()) {
            data = new Promise(m_offer.answer);
            const QByteArray name = m_offer.promisedName;
            // Once the drag owns its selection, its window carries the suggested name.
            QTimer::singleShot(0, this, [name] {
                xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, dragWindow(),
                                    atom("XdndDirectSave0"), atom("text/plain"), 8, uint32_t(name.size()),
                                    name.constData());
                xcb_flush(connection());
            });
        } else {
            data = new QMimeData;
            if (!m_offer.urls.isEmpty())
                data->setUrls(m_offer.urls);
            if (!m_offer.uris.isEmpty())
                data->setData(QStringLiteral("text/uri-list"), m_offer.uris);
            if (!m_offer.text.isNull())
                data->setText(m_offer.text);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        std::printf("drag ended %s\n", action == Qt::CopyAction   ? "copy"
                                       : action == Qt::MoveAction ? "move"
                                                                  : "none");
        std::fflush(stdout);
    }

private:
    Offer m_offer;
    QPoint m_pressedAt;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: dropsource X Y [--text TEXT] [--uri URI]... "
                             "[--xds NAME [--xds-answer S|F|E]] [FILE...]\n");
        return 2;
    }
    Offer offer;
    for (qsizetype i = 3; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--text") && i + 1 < args.size())
            offer.text = args[++i];
        else if (args[i] == QLatin1String("--uri") && i + 1 < args.size())
            offer.uris += args[++i].toLatin1() + "\r\n";
        else if (args[i] == QLatin1String("--xds") && i + 1 < args.size())
            offer.promisedName = args[++i].toUtf8();
        else if (args[i] == QLatin1String("--xds-answer") && i + 1 < args.size())
            offer.answer = args[++i].toLatin1();
        else
            offer.urls.append(QUrl::fromLocalFile(args[i]));
    }
    Source source(offer);
    source.move(args[1].toInt(), args[2].toInt());
    source.show();
    return QApplication::exec();
}
