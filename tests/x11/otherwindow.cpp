// Another application's window for the end-to-end tests: a plain window in one colour, titled
// "Other Window", that takes the focus; with --fullscreen it goes full screen through
// QWidget::showFullScreen(), as any Qt application does. Prints "shown" once it is mapped.
//   otherwindow [--fullscreen]
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Other Window"));
    window.setStyleSheet(QStringLiteral("background: #d0342c;"));
    window.resize(300, 200);
    if (QCoreApplication::arguments().contains(QStringLiteral("--fullscreen")))
        window.showFullScreen();
    else
        window.show();
    window.activateWindow();
    QTimer::singleShot(0, &window, [] {
        std::printf("shown\n");
        std::fflush(stdout);
    });
    // Ends by itself, should a test forget it.
    QTimer::singleShot(120'000, &app, &QCoreApplication::quit);
    return app.exec();
}
