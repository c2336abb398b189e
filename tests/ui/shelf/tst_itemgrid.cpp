/*
 * Checks the item grid's mirrored layout, its use of the thumbnail cache and the area it repaints,
 * all in a shown window. init() makes a new ShelfFixture for each run, grid() fills its shelf and
 * shows an ItemGrid on it, and cleanup() destroys both. The cache is probed through peek() and
 * bytes(), the painting through an event filter on the viewport. inView() reads m_grid, so grid()
 * has to be called first.
 */
#include "shelffixture.h"
#include "shelfitems.h"
#include "ui/shelf/itemgrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// The fake workspace's icons: 160 pixels square, four bytes each.
constexpr qsizetype kIconBytes = 160 * 160 * 4;

// What a widget repaints: the union of the regions of its paint events.
class PaintRecorder final : public QObject
{
public:
    // Regions merge, so painting the same cell twice looks the same as painting it once; only the
    // area is recorded.
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the viewport still paints while it is recorded.
        return false;
    }
};

} // namespace

// The grid keeps in the thumbnail cache what it shows and a screen either side, nothing more.
class TestItemGrid : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShelfFixture> m_fixture;
    // This and m_thumbs point into m_fixture and are valid only between init() and cleanup().
    Shelf* m_shelf = nullptr;
    Thumbs* m_thumbs = nullptr;
    std::unique_ptr<ItemGrid> m_grid;

    ItemGrid& grid(int count)
    {
        QList<ShelfItem> items;
        for (int i = 0; i < count; ++i)
            items.append(fileItem(QStringLiteral("/data/file%1.txt").arg(i)));
        m_shelf->setItems(items);
        m_grid = std::make_unique<ItemGrid>(*m_shelf, m_fixture->loader);
        m_grid->resize(272, 160);
        m_grid->show();
        // Only a warning, because QVERIFY leaves the function without a value, which one returning
        // a reference cannot do.
        if (!QTest::qWaitForWindowExposed(m_grid.get()))
            qWarning("the grid was not exposed");
        // repaint() paints before it returns, where update() would wait for the event loop, so the
        // thumbnails that painting asks for are requested before the test looks.
        m_grid->viewport()->repaint();
        return *m_grid;
    }

    // The items whose cells are in view.
    QList<ShelfItem> inView()
    {
        QList<ShelfItem> shown;
        for (qsizetype i = 0; i < m_shelf->items().size(); ++i) {
            // A cell that is only partly visible counts as in view.
            if (m_grid->cellRect(int(i)).intersects(m_grid->viewport()->rect()))
                shown.append(m_shelf->items().at(i));
        }
        return shown;
    }

    bool kept(const ShelfItem& item) const { return m_thumbs->peek(item).has_value(); }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ShelfFixture>();
        m_shelf = &m_fixture->shelf;
        m_thumbs = &m_fixture->thumbs;
    }

    void cleanup()
    {
        // The grid goes first, as it was built on the fixture's shelf and loader. Where a test has
        // already closed it, this reset does nothing.
        m_grid.reset();
        m_fixture.reset();
    }

    void rightToLeftTheFirstItemIsOnTheRight_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void rightToLeftTheFirstItemIsOnTheRight()
    {
        QFETCH(Qt::LayoutDirection, direction);
        ItemGrid& g = grid(3);
        g.setLayoutDirection(direction);
        // An item view may put off its new layout until the event loop runs; without this the cell
        // rectangles could still be the old ones.
        QCoreApplication::processEvents();
        const QRect first = g.cellRect(0);
        const QRect second = g.cellRect(1);
        const bool rtl = direction == Qt::RightToLeft;
        // Holds both ways: left to right, the second cell is not further left, and false equals
        // false.
        QCOMPARE(second.left() < first.left(), rtl);
        QVERIFY(g.viewport()->rect().contains(first));
        // Finding an item by position has to be mirrored along with the cells, or a click would
        // reach the wrong one.
        QCOMPARE(g.indexAt(first.center()).row(), 0);
        QCOMPARE(g.indexAt(second.center()).row(), 1);
        // The arrow towards the second item reaches it.
        g.setFocus();
        g.setCurrentIndex(g.model()->index(0, 0));
        QTest::keyClick(&g, rtl ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(g.currentIndex().row(), 1);
    }

    void scrollingKeepsWhatIsInViewAndAScreenEitherSide()
    {
        ItemGrid& shown = grid(300);
        const QList<ShelfItem> first = inView();
        // Guards the loops: with nothing in view they would pass without checking a thing.
        QVERIFY(first.size() >= 3);
        for (const ShelfItem& item : first)
            QVERIFY(kept(item));

        QScrollBar* bar = shown.verticalScrollBar();
        // The last step can stop short of the maximum, so the check after the loop asks only that
        // the last item is kept, whether in view or in the margin.
        for (int value = 0; value <= bar->maximum(); value += bar->singleStep()) {
            bar->setValue(value);
            shown.viewport()->repaint();
            const QList<ShelfItem> now = inView();
            for (const ShelfItem& item : now)
                QVERIFY(kept(item));
            // One screen above, one in view and one below. With 6 cells in view the limit is 3 * 6
            // * 102400 = 1843200 bytes.
            QVERIFY2(m_thumbs->bytes() <= 3 * now.size() * kIconBytes,
                     qPrintable(QString::number(m_thumbs->bytes())));
        }
        QVERIFY(!kept(first.first()));
        QVERIFY(kept(m_shelf->items().last()));
    }

    void whatTheGridNoLongerShowsGoes_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("the grid closed") << true;
        QTest::newRow("every item removed while the grid is hidden") << false;
    }

    void whatTheGridNoLongerShowsGoes()
    {
        QFETCH(bool, closed);
        grid(30);
        // Shows that there was something to release; otherwise the zero at the end would prove
        // nothing.
        QVERIFY(m_thumbs->bytes() > 0);
        if (closed) {
            m_grid.reset();
        } else {
            // Hidden before the items go, so the cache cannot rely on a later paint to be emptied.
            m_grid->hide();
            m_shelf->setItems({});
        }
        QCOMPARE(m_thumbs->bytes(), qsizetype(0));
    }

    // The cells have no look of their own under the pointer: the pointer repaints nothing, and a
    // change of one cell's selection repaints that cell alone.
    void whatChangesIsAllThatIsRepainted_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QList<int>>("changed");
        QTest::newRow("the pointer crossing every cell in view") << QStringLiteral("hover") << QList<int>{};
        QTest::newRow("a click selecting a cell") << QStringLiteral("click") << QList<int>{4};
        QTest::newRow("a click taking a cell off the selection")
            << QStringLiteral("unclick") << QList<int>{4};
        QTest::newRow("the shelf selecting another item") << QStringLiteral("select") << QList<int>{1, 3};
    }

    void whatChangesIsAllThatIsRepainted()
    {
        QFETCH(QString, what);
        QFETCH(QList<int>, changed);
        ItemGrid& shown = grid(30);
        QWidget* viewport = shown.viewport();
        QWindow* window = shown.windowHandle();
        // The mouse events go to the window, while cell rectangles are in viewport coordinates;
        // this offset turns one into the other.
        const QPoint offset = viewport->mapTo(&shown, QPoint(0, 0));
        const QUuid fourth = m_shelf->items().at(4).id;
        // Selected before the recorder is installed, so that only the click's own repaint is
        // counted. Rows count from zero: this is row 4, the fifth item.
        if (what == QLatin1String("unclick"))
            m_shelf->setSelection({fourth});
        // Brings the pointer in and finishes pending painting first, so neither is recorded as
        // part of the change.
        QTest::mouseMove(window, offset + QPoint(1, 1));
        QCoreApplication::processEvents();
        viewport->repaint();
        PaintRecorder recorder;
        viewport->installEventFilter(&recorder);

        if (what == QLatin1String("hover")) {
            for (int y = 1; y < viewport->height(); y += 7) {
                for (int x = 1; x < viewport->width(); x += 5)
                    QTest::mouseMove(window, offset + QPoint(x, y));
            }
        } else if (what == QLatin1String("select")) {
            m_shelf->setSelection({m_shelf->items().at(1).id, m_shelf->items().at(3).id});
        } else {
            QTest::mouseClick(window, Qt::LeftButton, {}, offset + shown.cellRect(4).center());
            QCOMPARE(m_shelf->selection().contains(fourth), what == QLatin1String("click"));
        }
        // Repaints asked for by the change may still be waiting in the event loop; they have to
        // run before the regions are compared.
        QCoreApplication::processEvents();

        QRegion expected;
        // Painting is clipped to the viewport, so a cell cut off at its edge counts only with its
        // visible part. For the hover row the region stays empty.
        for (int row : changed)
            expected += shown.cellRect(row).intersected(viewport->rect());
        QCOMPARE(recorder.painted, expected);
    }
};

QTEST_MAIN(TestItemGrid)
#include "tst_itemgrid.moc"
