// Another program on the clipboard, for the end-to-end tests: owns the CLIPBOARD selection with
// the text given and any further types given as TYPE=VALUE (a password manager's hint, say), and
// ends once another program takes the clipboard, or after a minute. Prints "owning" when it does.
//   clipowner TEXT [TYPE=VALUE]…
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: clipowner TEXT [TYPE=VALUE]...\n");
        return 2;
    }
    auto* data = new QMimeData;
    data->setText(arguments.at(1));
    for (const QString& extra : arguments.mid(2))
        data->setData(extra.section(u'=', 0, 0), extra.section(u'=', 1).toUtf8());

    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    clipboard->setMimeData(data, QClipboard::Clipboard);
    if (!clipboard->ownsClipboard()) {
        std::fprintf(stderr, "could not take the clipboard\n");
        return 1;
    }
    std::printf("owning\n");
    std::fflush(stdout);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return QGuiApplication::exec();
}
