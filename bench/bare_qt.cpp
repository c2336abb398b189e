// The baseline of bench/idle.sh: a bare Qt tray program, linked to Qt alone (libxcb, its one other
// library, is Qt's own). A QApplication with a tray icon, told of clipboard changes as Qt tells
// every program, and a second X connection with nothing selected, as Lumbrel's desktop input
// opens. No timer of its own. Runs until it is ended.

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <xcb/xcb.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap picture(22, 22);
    picture.fill(Qt::darkGray);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();

    qint64 changes = 0;
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, &app, [&changes] { ++changes; });

    xcb_connection_t* second = xcb_connect(nullptr, nullptr);
    const int status = QApplication::exec();
    xcb_disconnect(second);
    return status;
}
