// The baseline of bench/hover.sh: a plain QListWidget, linked to Qt alone, showing pictures as a
// medium shelf shows them: 48-pixel thumbnails (scaled once, ahead, its best case) over titles of
// two lines in a 10-pixel font, cells as wide as three columns of at least 80 pixels allow, 2 pixels
// apart. A frameless window that the window manager leaves where it is asked to be, as a shelf
// panel is. Runs until it is ended.
//
//   hover_list X Y WIDTH HEIGHT PICTURE…

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int kIconSize = 48;
constexpr int kColumnMinimum = 80;
constexpr int kSideMargin = 6;
constexpr int kSpacing = 2;
constexpr int kCellMargin = 3;

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: hover_list X Y WIDTH HEIGHT PICTURE…\n");
        return 2;
    }
    const QRect geometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());

    QListWidget list;
    list.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    list.setViewMode(QListView::IconMode);
    list.setMovement(QListView::Static);
    list.setUniformItemSizes(true);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setWordWrap(true);
    list.setTextElideMode(Qt::ElideMiddle);
    QFont font = list.font();
    font.setPixelSize(10);
    list.setFont(font);
    list.setIconSize(QSize(kIconSize, kIconSize));
    const int available = geometry.width() - 2 * kSideMargin;
    const int columns = std::max(1, (available + kSpacing) / (kColumnMinimum + kSpacing));
    const int cellWidth = (available - kSpacing * (columns - 1)) / columns;
    const int cellHeight = 2 * kCellMargin + kIconSize + kSpacing + 2 * QFontMetrics(font).lineSpacing();
    list.setGridSize(QSize(cellWidth + kSpacing, cellHeight + kSpacing));
    for (const QString& path : args.mid(5)) {
        const QImage picture(path);
        if (picture.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QImage thumbnail =
            picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        list.addItem(
            new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), path.section(QLatin1Char('/'), -1)));
    }
    list.setGeometry(geometry);
    list.show();
    return QApplication::exec();
}
