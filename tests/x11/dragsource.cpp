// A drag source in a process of its own, for the end-to-end tests: a window titled "Drag Source"
// that drags the files named on the command line (as text/uri-list) once the pointer is pressed
// on it and moved. Prints "drag ended" with the action when each drag is over, and "dropped" with
// the URLs of what is dropped onto it.
//   dragsource X Y FILE…
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Source final : public QWidget
{
public:
    explicit Source(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Drag Source"));
        setStyleSheet(QStringLiteral("background: #e8d28a;"));
        resize(220, 220);
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls() && event->source() == nullptr)
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        QStringList urls;
        for (const QUrl& url : event->mimeData()->urls())
            urls.append(url.toString());
        std::printf("dropped %s\n", qPrintable(urls.join(QLatin1Char(' '))));
        std::fflush(stdout);
        event->acceptProposedAction();
    }

    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        std::printf("drag started\n");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("drag ended %d\n", int(action));
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
    QPoint m_pressedAt;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: dragsource X Y FILE...\n");
        return 2;
    }
    QList<QUrl> urls;
    for (qsizetype i = 3; i < args.size(); ++i)
        urls.append(QUrl::fromLocalFile(args[i]));
    Source source(urls);
    source.move(args[1].toInt(), args[2].toInt());
    source.show();
    return QApplication::exec();
}
