// The baseline of bench/idle.sh: a bare Qt tray program of Lumbrel's shape, linked to Qt alone
// (libxcb, its one other library, is Qt's own). A QApplication with a tray icon, the clipboard
// history's timer (the clipboard's change count read every 0.6 s on a coarse timer), and a second
// X connection with nothing selected, as Lumbrel's desktop input opens. Runs until it is ended.

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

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
    qint64 seen = 0;
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, &app, [&changes] { ++changes; });
    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    timer.setInterval(600);
    QObject::connect(&timer, &QTimer::timeout, &app, [&changes, &seen] { seen = changes; });
    timer.start();

    xcb_connection_t* second = xcb_connect(nullptr, nullptr);
    const int status = QApplication::exec();
    xcb_disconnect(second);
    return status;
}
