/*
 * Checks ItemGrid on a real, shown widget, with a shelf and a thumbnail cache from ShelfFixture. A
 * test calls grid() to fill the shelf and paint the grid once, then scrolls, hides or destroys it
 * and looks at which thumbnails the cache still holds. The layout test uses the same setup to
 * compare cell positions, hit testing and arrow keys in both directions.
 */
#include "shelf_ui/itemgrid.h"
#include "shelffixture.h"
#include "shelfitems.h"

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// The fake workspace's icons: 160 pixels square, four bytes each.
constexpr qsizetype kIconBytes = 160 * 160 * 4;

} // namespace

// The grid keeps in the thumbnail cache what it shows and a screen either side, nothing more.
class TestItemGrid : public QObject
{
    Q_OBJECT

private:
    // Owns the shelf, the cache and the loader that the two plain pointers and the grid use. It is
    // declared before m_grid so that it is also destroyed after it.
    std::unique_ptr<ShelfFixture> m_fixture;
    Shelf* m_shelf = nullptr;
    Thumbs* m_thumbs = nullptr;
    std::unique_ptr<ItemGrid> m_grid;

    // Makes a new shelf content and a new grid, and returns once it has been painted. The window
    // must be exposed first, and repaint() paints at once instead of queueing an update, so a test
    // can look at the cache right after this call.
    ItemGrid& grid(int count)
    {
        QList<ShelfItem> items;
        for (int i = 0; i < count; ++i)
            items.append(fileItem(QStringLiteral("/data/file%1.txt").arg(i)));
        m_shelf->setItems(items);
        m_grid = std::make_unique<ItemGrid>(*m_shelf, m_fixture->loader);
        m_grid->resize(272, 160);
        m_grid->show();
        if (!QTest::qWaitForWindowExposed(m_grid.get()))
            qWarning("the grid was not exposed");
        m_grid->viewport()->repaint();
        return *m_grid;
    }

    // The items whose cells are in view.
    QList<ShelfItem> inView()
    {
        QList<ShelfItem> shown;
        for (qsizetype i = 0; i < m_shelf->items().size(); ++i) {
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
        // The grid was built on the fixture's shelf and loader, so it has to go first.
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
        // Handles what the change of direction has queued, so that the cell rectangles read next
        // belong to the new layout.
        QCoreApplication::processEvents();
        const QRect first = g.cellRect(0);
        const QRect second = g.cellRect(1);
        const bool rtl = direction == Qt::RightToLeft;
        QCOMPARE(second.left() < first.left(), rtl);
        QVERIFY(g.viewport()->rect().contains(first));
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
        // Guards the checks below: with an empty view the loops over the items would pass without
        // testing anything.
        QVERIFY(first.size() >= 3);
        for (const ShelfItem& item : first)
            QVERIFY(kept(item));

        QScrollBar* bar = shown.verticalScrollBar();
        for (int value = 0; value <= bar->maximum(); value += bar->singleStep()) {
            bar->setValue(value);
            shown.viewport()->repaint();
            const QList<ShelfItem> now = inView();
            for (const ShelfItem& item : now)
                QVERIFY(kept(item));
            // Three screens' worth of icons is the ceiling: the view and one screen on each side.
            // With 6 items in view that is 18 icons of 102'400 bytes, or 1'843'200 bytes, where
            // keeping all 300 would take 30'720'000.
            QVERIFY2(m_thumbs->bytes() <= 3 * now.size() * kIconBytes,
                     qPrintable(QString::number(m_thumbs->bytes())));
        }
        // The first item is now far above the view and must have been dropped. The last one is in
        // view or within a screen of it, even if the steps stop a little short of the maximum.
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
        QVERIFY(m_thumbs->bytes() > 0);
        if (closed) {
            m_grid.reset();
        } else {
            // Hidden before the shelf is emptied, so no paint follows that could do the clearing.
            // The grid has to react to the change of items itself, and at once, as no events are
            // processed before the check.
            m_grid->hide();
            m_shelf->setItems({});
        }
        QCOMPARE(m_thumbs->bytes(), qsizetype(0));
    }
};

QTEST_MAIN(TestItemGrid)
#include "tst_itemgrid.moc"
