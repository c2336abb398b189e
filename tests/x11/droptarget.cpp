// A drop target in a process of its own, for the end-to-end tests of drags out of a shelf: a window
// titled "Drop Target" at X Y that takes any drop with the action offered and prints what arrived,
// one line each: "uri URL" per entry of the URI list, "text TEXT" (line breaks as \n), then
// "action copy|move|link" and "end".
//   droptarget X Y
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <cstdio>

namespace {

void print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

class Target final : public QWidget
{
public:
    Target()
    {
        setWindowTitle(QStringLiteral("Drop Target"));
        setStyleSheet(QStringLiteral("background: #9fd89a;"));
        setAcceptDrops(true);
        resize(200, 200);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }

    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        for (const QUrl& url : data->urls())
            print(QStringLiteral("uri ") + url.toString());
        if (data->hasText() && !data->hasUrls())
            print(QStringLiteral("text ") + data->text().replace(u'\n', QLatin1String("\\n")));
        const Qt::DropAction action = event->proposedAction();
        print(QStringLiteral("action ") + (action == Qt::CopyAction   ? QStringLiteral("copy")
                                           : action == Qt::MoveAction ? QStringLiteral("move")
                                                                      : QStringLiteral("link")));
        print(QStringLiteral("end"));
        std::fflush(stdout);
        event->acceptProposedAction();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: droptarget X Y\n");
        return 2;
    }
    Target target;
    target.move(args[1].toInt(), args[2].toInt());
    target.show();
    return QApplication::exec();
}
