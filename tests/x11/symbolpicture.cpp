// The reference picture for the end-to-end tests: an SVG file drawn by Qt at a given size over a
// background colour, as a PNG file, for comparing with what a window shows.
//   symbolpicture SVG SIZE BACKGROUND OUT.png
#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int size = arguments.value(2).toInt();
    const QColor background(arguments.value(3));
    if (arguments.size() != 5 || size <= 0 || !background.isValid()) {
        std::fprintf(stderr, "usage: symbolpicture SVG SIZE BACKGROUND OUT.png\n");
        return 2;
    }
    const QIcon icon(arguments.at(1));
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    icon.paint(&painter, QRect(0, 0, size, size));
    painter.end();
    return picture.save(arguments.at(4)) ? 0 : 1;
}
