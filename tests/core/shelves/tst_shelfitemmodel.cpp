/*
 * Checks that the list model over a shelf reports each change as matching row signals, and that
 * the selection model and the shelf mirror each other's selection. A test first calls model(),
 * which fills the shelf and then attaches a fresh model whose signals are logged as short strings;
 * what it does to the shelf afterwards shows up in that log and in the titles. Items carry ids and
 * rows are just positions, so the tests translate between the two with ids() and rowsOf().
 */
#include "core/shelves/shelfitemmodel.h"
#include "core/shelves/shelfselectionmodel.h"
#include "shelffixture.h"
#include "shelfitems.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Lets a ShelfItem travel in a QVariant, which the data column of that type and its QFETCH rely
// on.
Q_DECLARE_METATYPE(ShelfItem)

namespace {

// Items named "0", "1", … so that a list reads as its names.
QList<ShelfItem> named(int count)
{
    QList<ShelfItem> items;
    for (int i = 0; i < count; ++i)
        items.append(textItem(QString::number(i)));
    return items;
}

// "a|b|c" as a list of three lines; "" as none.
QStringList lines(const char* joined)
{
    // Without SkipEmptyParts the empty string would split into one empty entry, and the emptied
    // shelf would be compared with a list of one title.
    return QString::fromUtf8(joined).split(u'|', Qt::SkipEmptyParts);
}

} // namespace

// The rows follow the shelf change by change, and the view's selection is the shelf's.
class TestShelfItemModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShelfFixture> m_fixture;
    // Points into m_fixture, so it is valid from init() to cleanup() and no longer.
    Shelf* m_shelf = nullptr;
    std::unique_ptr<ShelfItemModel> m_model;
    // The model's signals in the order they came, written like "removed 1-2" with both rows
    // included.
    QStringList m_changes;

    // Fills the shelf before the model exists, so the first items are not logged as insertions.
    // The reference returned holds until the next call or cleanup().
    ShelfItemModel& model(const QList<ShelfItem>& items)
    {
        m_shelf->setItems(items);
        m_model = std::make_unique<ShelfItemModel>(*m_shelf, m_fixture->loader);
        // Checks the model's consistency at every signal and fails the running test if a row count
        // or index does not agree. The model is its parent, so it is deleted together with the
        // model.
        new QAbstractItemModelTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     m_model.get());
        // The model is sender and context of the connections below, so they end with it and a
        // replaced model can no longer write to the log.
        ShelfItemModel* rows = m_model.get();
        connect(rows, &QAbstractItemModel::rowsInserted, rows,
                [this](const QModelIndex&, int first, int last) {
                    m_changes.append(QStringLiteral("inserted %1-%2").arg(first).arg(last));
                });
        connect(rows, &QAbstractItemModel::rowsRemoved, rows,
                [this](const QModelIndex&, int first, int last) {
                    m_changes.append(QStringLiteral("removed %1-%2").arg(first).arg(last));
                });
        connect(rows, &QAbstractItemModel::dataChanged, rows,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    m_changes.append(QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row()));
                });
        connect(rows, &QAbstractItemModel::modelReset, rows,
                [this] { m_changes.append(QStringLiteral("reset")); });
        return *m_model;
    }

    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < m_model->rowCount(); ++row)
            result.append(m_model->index(row).data().toString());
        return result;
    }

    // Looks the rows up in the shelf as it is now, so call it before a change that shifts them; a
    // row past the end is not allowed.
    QSet<QUuid> ids(const QList<int>& rows) const
    {
        QSet<QUuid> result;
        for (int row : rows)
            result.insert(m_shelf->items().at(row).id);
        return result;
    }

    static QList<int> rowsOf(const QItemSelectionModel& selection)
    {
        QList<int> rows;
        for (const QModelIndex& index : selection.selectedIndexes())
            rows.append(index.row());
        // selectedIndexes() promises no order, so the rows are sorted before a test compares them.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each of its data rows, so no row
    // sees the log or the items of another.
    void init()
    {
        m_fixture = std::make_unique<ShelfFixture>();
        m_shelf = &m_fixture->shelf;
        m_changes.clear();
    }

    void cleanup()
    {
        // The model was built on the fixture's shelf and loader, so it has to go before them.
        m_model.reset();
        m_fixture.reset();
    }

    void rowsFollowEachChange_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("an item added at the end")
            << 3 << QStringLiteral("add") << lines("inserted 3-3") << lines("0|1|2|new");
        // Three items added in one call are one insertion, not three.
        QTest::newRow("the first items of an empty shelf")
            << 0 << QStringLiteral("add three") << lines("inserted 0-2") << lines("a|b|c");
        // The later run goes first, so that the earlier row numbers still hold: taking 4 from 0 to
        // 5 leaves 0 1 2 3 5, and then taking 1-2 leaves 0 3 5.
        QTest::newRow("two runs taken off")
            << 6 << QStringLiteral("remove 1 2 4") << lines("removed 4-4|removed 1-2") << lines("0|3|5");
        // The replacement is another item with its own id, so the row is taken out and put in
        // again instead of being reported as changed.
        QTest::newRow("one replaced in place")
            << 3 << QStringLiteral("replace 1") << lines("removed 1-1|inserted 1-1") << lines("0|copy|2");
        QTest::newRow("the shelf emptied")
            << 4 << QStringLiteral("empty") << lines("removed 0-3") << lines("");
        // The id is the same, so the row stays and only its data is reported as changed.
        QTest::newRow("an item's content changed under its id")
            << 3 << QStringLiteral("edit 2") << lines("changed 2-2") << lines("0|1|edited");
        // The same ids in another order are not expressed as removals and insertions; the model
        // resets as a whole.
        QTest::newRow("an order the shelf never makes starts over")
            << 3 << QStringLiteral("reverse") << lines("reset") << lines("2|1|0");
    }

    void rowsFollowEachChange()
    {
        QFETCH(int, before);
        QFETCH(QString, change);
        QFETCH(QStringList, signals);
        QFETCH(QStringList, after);
        model(named(before));
        // A copy with the same ids; the edit and the reversal work on it and hand it back through
        // setItems, which leaves the model to find out what differs.
        QList<ShelfItem> items = m_shelf->items();
        if (change == QLatin1String("add")) {
            m_shelf->add(textItem(QStringLiteral("new")));
        } else if (change == QLatin1String("add three")) {
            m_shelf->add(QList<ShelfItem>{textItem(QStringLiteral("a")), textItem(QStringLiteral("b")),
                                          textItem(QStringLiteral("c"))});
        } else if (change == QLatin1String("remove 1 2 4")) {
            m_shelf->remove(ids({1, 2, 4}));
        } else if (change == QLatin1String("replace 1")) {
            m_shelf->replace(items.at(1).id, textItem(QStringLiteral("copy")));
        } else if (change == QLatin1String("empty")) {
            m_shelf->setItems({});
        } else if (change == QLatin1String("edit 2")) {
            items[2].content.text = QStringLiteral("edited");
            m_shelf->setItems(items);
        } else if (change == QLatin1String("reverse")) {
            std::reverse(items.begin(), items.end());
            m_shelf->setItems(items);
        }
        // Every data row expects at least one signal, so a change name that matches no branch
        // fails here instead of passing unnoticed.
        QCOMPARE(m_changes, signals);
        QCOMPARE(titles(), after);
    }

    void rolesOfAnItem_data()
    {
        QTest::addColumn<ShelfItem>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QUrl>("fileUrl");
        QTest::newRow("a file") << fileItem(QStringLiteral("/d/Report.pdf")) << QStringLiteral("Report.pdf")
                                << QStringLiteral("File")
                                << QUrl::fromLocalFile(QStringLiteral("/d/Report.pdf"));
        // The line break becomes a space, so the title stays on one line. A text has no file,
        // hence the empty URL.
        QTest::newRow("a text") << textItem(QStringLiteral("two\nlines")) << QStringLiteral("two lines")
                                << QStringLiteral("Text") << QUrl();
        // A link is titled by its host alone, and its address is not offered as a file URL.
        QTest::newRow("a link") << linkItem(QStringLiteral("https://example.org/page"))
                                << QStringLiteral("example.org") << QStringLiteral("Link") << QUrl();
    }

    void rolesOfAnItem()
    {
        QFETCH(ShelfItem, item);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QUrl, fileUrl);
        const QModelIndex index = model({item}).index(0);
        // The visible name, the tooltip and the name a screen reader speaks must be the same text.
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
            QCOMPARE(index.data(role).toString(), title);
        QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), kind);
        QCOMPARE(index.data(ShelfItemModel::KindRole).toInt(), int(item.content.kind));
        QCOMPARE(index.data(ShelfItemModel::FileUrlRole).toUrl(), fileUrl);
        // There is an image to paint at once, before the loader has reported anything ready.
        QVERIFY(!index.data(ShelfItemModel::ThumbnailRole).value<QImage>().isNull());
    }

    void aReadyThumbnailChangesItsRowAlone()
    {
        model(named(4));
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        Q_EMIT m_fixture->loader.ready(m_shelf->items().at(2).id);
        // An id that is not on the shelf must be ignored, so the count below stays at 1.
        Q_EMIT m_fixture->loader.ready(QUuid::createUuid());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        // Naming the one role tells views that the title and the other data are unchanged.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{ShelfItemModel::ThumbnailRole});
    }

    void theSelectionIsTheShelfs()
    {
        // A local object, so it is gone before cleanup() deletes the rows it selects from.
        ShelfSelectionModel selection(*m_shelf, model(named(5)));
        selection.select(m_model->index(1), QItemSelectionModel::Select);
        // Select adds to what is selected already, so row 1 stays beside the range 3-4.
        selection.select(QItemSelection(m_model->index(3), m_model->index(4)), QItemSelectionModel::Select);
        QCOMPARE(m_shelf->selection(), ids({1, 3, 4}));
        selection.select(m_model->index(3), QItemSelectionModel::Toggle);
        QCOMPARE(m_shelf->selection(), ids({1, 4}));

        // Now the other direction: the shelf's new selection replaces the view's rows 1 and 4
        // instead of joining them.
        m_shelf->setSelection(ids({0, 2}));
        QCOMPARE(rowsOf(selection), (QList<int>{0, 2}));
        m_shelf->setSelection({});
        QVERIFY(!selection.hasSelection());
    }

    void aViewStartsWithTheShelfsSelection()
    {
        model(named(3));
        // Set before the selection model exists, so no signal can bring it over; the constructor
        // has to read it.
        m_shelf->setSelection(ids({2}));
        const ShelfSelectionModel selection(*m_shelf, *m_model);
        QCOMPARE(rowsOf(selection), QList<int>{2});
    }

    void rowsComingAndGoingLeaveTheShelfsSelectionAlone()
    {
        ShelfSelectionModel selection(*m_shelf, model(named(4)));
        m_shelf->setSelection(ids({1, 3}));
        // Created after the selection was made, so it counts just the changes caused by rows
        // coming and going.
        QSignalSpy shelfSelection(m_shelf, &Shelf::selectionChanged);
        const QSet<QUuid> chosen = m_shelf->selection();

        m_shelf->add(textItem(QStringLiteral("new")));
        QCOMPARE(rowsOf(selection), (QList<int>{1, 3}));
        QList<ShelfItem> items = m_shelf->items();
        // Takes out a selected item. The other selected one moves from row 3 to row 2, while the
        // shelf's own selection still holds both ids, the removed one included.
        items.removeAt(1);
        m_shelf->setItems(items);
        QCOMPARE(rowsOf(selection), QList<int>{2});
        QCOMPARE(shelfSelection.count(), 0);
        QCOMPARE(m_shelf->selection(), chosen);
    }
};

QTEST_MAIN(TestShelfItemModel)
#include "tst_shelfitemmodel.moc"
