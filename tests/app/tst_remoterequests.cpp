/*
 * Drives RemoteRequests against fake panels and checks what each command does to the shelves and
 * to the menu counter. Each test builds a fresh Fixture, passes a request to handle() and then
 * reads the shelves of the ShelfManager. A suspension is simulated by a flag that the refusal
 * callback reads.
 */
#include "app/remoterequests.h"
#include "core/shelves/shelf.h"
#include "core/shelves/shelfmanager.h"
#include "core/shelves/shelfstore.h"
#include "fakepanels.h"
#include "servicesfixture.h"

#include <QtTest>

using Command = InstanceProtocol::Request::Command;

namespace {

// Requests carried out on fakes; `suspended` stands for a required update.
struct Fixture : ServicesFixture
{
    ShelfStore store{paths, log};
    FakePanelFactory factory;
    ShelfManager shelves{services, factory, store};
    int menus = 0;
    bool suspended = false;
    // Both callbacks capture this and read the members when called, so a test may set suspended
    // after construction.
    RemoteRequests remote{shelves, pointer, [this] { ++menus; },
                          [this] { return suspended ? QStringLiteral("update first") : QString(); }};
};

} // namespace

class TestRemoteRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whatOpensShelvesWaitsForARequiredUpdate_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("opensShelves");
        QTest::newRow("open the menu") << int(Command::OpenMenu) << false;
        QTest::newRow("show") << int(Command::Show) << true;
        QTest::newRow("hide") << int(Command::Hide) << false;
        QTest::newRow("toggle") << int(Command::Toggle) << true;
        QTest::newRow("add") << int(Command::Add) << true;
    }

    void whatOpensShelvesWaitsForARequiredUpdate()
    {
        QFETCH(int, command);
        QFETCH(bool, opensShelves);
        for (const bool suspended : {true, false}) {
            Fixture f;
            f.suspended = suspended;
            const InstanceProtocol::Request request{Command(command), {}, {QStringLiteral("a note")}, {}};
            const QString refusal = f.remote.refusal(request);
            QCOMPARE(refusal.isEmpty(), !(suspended && opensShelves));
            // handle() is called even for a refused request, so it has to hold back by itself: a
            // suspended Show must leave no shelf.
            f.remote.handle(request);
            const bool opened = !f.shelves.shelves().isEmpty();
            QCOMPARE(opened, opensShelves && !suspended);
            QCOMPARE(f.menus, Command(command) == Command::OpenMenu ? 1 : 0);
        }
    }

    void aLinkTheProtocolWouldRefuseIsNeverAdded()
    {
        Fixture f;
        // The first link has a space in its host and must be dropped alone; the second, with two #
        // signs, still makes one shelf with one item.
        f.remote.handle(
            {Command::Add,
             {},
             {},
             {QStringLiteral("https://exa mple.org/"), QStringLiteral("https://example.org/a#b#c")}});
        QCOMPARE(f.shelves.shelves().size(), 1);
        const QList<ShelfItem> items = f.shelves.shelves().first()->items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().content.url, QUrl(QStringLiteral("https://example.org/a#b#c")));
    }
};

QTEST_GUILESS_MAIN(TestRemoteRequests)
#include "tst_remoterequests.moc"
