#include "platform/x11/x11atomnames.h"

#include <QtTest>

namespace {

// A list of types as an owner offers it: `count` atoms from `first` on.
QList<xcb_atom_t> atomsFrom(xcb_atom_t first, qsizetype count)
{
    QList<xcb_atom_t> atoms;
    for (qsizetype i = 0; i < count; ++i)
        atoms.append(first + xcb_atom_t(i));
    return atoms;
}

// What the reader does with one list: learns the names it lacks, then trims.
void take(X11AtomNames& names, const QList<xcb_atom_t>& atoms)
{
    for (const xcb_atom_t atom : names.unknown(atoms))
        names.learn(atom, QStringLiteral("type/%1").arg(atom));
    names.trim(atoms);
}

} // namespace

class TestX11AtomNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksForEachUnknownAtomOnce()
    {
        X11AtomNames names;
        names.learn(10, QStringLiteral("text/plain"));
        QCOMPARE(names.unknown({10, 11, 11, XCB_ATOM_NONE, 12}), (QList<xcb_atom_t>{11, 12}));
        QCOMPARE(*names.find(10), QStringLiteral("text/plain"));
        QVERIFY(!names.find(11));
    }

    void ownersOfferingFreshAtomsAtEveryCopyCannotGrowIt_data()
    {
        QTest::addColumn<qsizetype>("perList");
        QTest::newRow("small lists, a thousand copies") << qsizetype(30);
        QTest::newRow("lists as long as the reader takes") << qsizetype(16384);
    }

    void ownersOfferingFreshAtomsAtEveryCopyCannotGrowIt()
    {
        QFETCH(qsizetype, perList);
        X11AtomNames names;
        const int lists = perList > 1000 ? 20 : 1000;
        QList<xcb_atom_t> last;
        for (int i = 0; i < lists; ++i) {
            last = atomsFrom(xcb_atom_t(1000 + i * perList), perList);
            take(names, last);
            QVERIFY2(names.size() <= std::max(X11AtomNames::kKept, perList),
                     qPrintable(QString::number(names.size())));
        }
        // The list in hand keeps its names: the reader still reads their types.
        QVERIFY(names.unknown(last).isEmpty());
    }

    void theNamesOfACommonListStayKnown()
    {
        X11AtomNames names;
        const QList<xcb_atom_t> common = atomsFrom(100, 5);
        for (int i = 0; i < 50; ++i)
            take(names, common);
        QCOMPARE(names.size(), 5);
        QVERIFY(names.unknown(common).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestX11AtomNames)
#include "tst_x11atomnames.moc"
