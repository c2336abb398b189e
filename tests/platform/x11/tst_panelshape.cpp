#include "platform/x11/panelshape.h"

#include <QtTest>

namespace {

// Where row `y` of the region starts.
int rowStart(const QRegion& region, int y)
{
    int start = std::numeric_limits<int>::max();
    for (const QRect& r : region) {
        if (r.top() <= y && y <= r.bottom())
            start = std::min(start, r.left());
    }
    return start;
}

} // namespace

class TestPanelShape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cornersAreCutInDevicePixels_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1×") << qreal(1);
        QTest::newRow("2×") << qreal(2);
        QTest::newRow("1.5×") << qreal(1.5);
    }

    void cornersAreCutInDevicePixels()
    {
        QFETCH(qreal, ratio);
        const QSize logical(272, 218);
        const double radius = 16;
        const QRegion shape = PanelShape::devicePixels(logical, ratio, radius);
        const QRect pixels(QPoint(0, 0), (QSizeF(logical) * ratio).toSize());
        QCOMPARE(shape.boundingRect(), pixels);

        // The area is the rounded rectangle's, to within the pixels along its corners.
        qint64 area = 0;
        for (const QRect& r : shape)
            area += qint64(r.width()) * r.height();
        const double r = radius * ratio;
        const double exact = double(pixels.width()) * pixels.height() - (4 - M_PI) * r * r;
        QVERIFY2(std::abs(area - exact) < 4 * r,
                 qPrintable(QStringLiteral("%1 against %2").arg(area).arg(exact)));

        // The middle rows are whole; in the corner each device pixel row has a start of its own
        // somewhere, where a shape cut in points and scaled would repeat each start `ratio` times.
        QCOMPARE(rowStart(shape, pixels.height() / 2), 0);
        int distinct = 0;
        for (int y = 1; y < int(r); ++y)
            distinct += rowStart(shape, y) != rowStart(shape, y - 1);
        QVERIFY2(distinct >= int(r) / 2, qPrintable(QString::number(distinct)));
    }
};

QTEST_APPLESS_MAIN(TestPanelShape)
#include "tst_panelshape.moc"
