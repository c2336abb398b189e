/*
 * Checks the shelf's action menu by filling a real QMenu with ActionMenu::fill, finding entries by
 * object name and then triggering them or reading their texts. The files live in a temporary
 * folder, while the workspace, pasteboard and dialogs are fakes. Triggered work ends later than
 * the trigger, so the tests follow it through the shelf's status message, which changes once at
 * the start and again at the end. The paths, jobs and actions are members shared by the tests;
 * each test makes its own Shelf and menu.
 */
#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/shelves/shelf.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "markingtranslator.h"
#include "recordingdialogs.h"
#include "shelfitems.h"
#include "ui/shelf/actionmenu.h"
#include "virtualscheduler.h"

#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

class TestActionMenu : public QObject
{
    Q_OBJECT

private:
    // The order of these members matters: m_paths is built from m_root, m_clipboard and m_jobs
    // from m_scheduler, and m_actions from nearly all of them. Destruction runs the other way, so
    // the folder is removed last.
    QTemporaryDir m_root;
    VirtualScheduler m_scheduler;
    AppPaths m_paths{m_root.filePath(QStringLiteral("support"))};
    FakeWorkspace m_workspace;
    FakePasteboard m_clipboard{m_scheduler};
    RecordingDialogs m_dialogs;
    Jobs m_jobs{m_scheduler};
    ShelfActions m_actions{{m_paths, m_workspace, m_clipboard, m_dialogs, m_jobs, {}, {}, {}}};

    // Chooses the entry `name` of `submenu` in the menu for `items`; the message its work ends with.
    QString choose(Shelf& shelf, const QList<ShelfItem>& items, const ActionMenu::Services& inputs,
                   const char* submenu, const char* name)
    {
        // The menu lives through the wait below and is destroyed on return, so no entry of one
        // call is left for the next to find.
        QMenu menu;
        ActionMenu::fill(menu, items, shelf, m_actions, inputs);
        auto* sub = menu.findChild<QMenu*>(QLatin1String(submenu));
        // A marker text instead of a null dereference: the caller's QCOMPARE then fails and prints
        // what was missing.
        if (!sub)
            return QStringLiteral("<no submenu>");
        auto* entry = sub->findChild<QAction*>(QLatin1String(name));
        if (!entry)
            return QStringLiteral("<no entry>");
        entry->trigger();
        // Read directly after the trigger, so the action has to set its start message before
        // trigger() returns. The wait then ends on any change: a final message equal to the first
        // would run into the 10 second limit, and a cleared status gives an empty second half.
        const QString started = shelf.status().value_or(QString());
        if (!QTest::qWaitFor([&] { return shelf.status() != started; }, 10000))
            return started + QStringLiteral(" → <no result>");
        return started + QStringLiteral(" → ") + shelf.status().value_or(QString());
    }

private Q_SLOTS:
    void imageEntriesProcessTheImages_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // The longer side becomes 512, and the shorter follows the ratio: 768 * 512 / 1024 = 384.
        QTest::newRow("resize to 512") << QByteArray("resize512") << "Beach-512px.png" << QSize(512, 384);
        // 1024 is already below 2048, so the picture is not enlarged, yet its name still carries
        // the size.
        QTest::newRow("resize to 2048 keeps the size")
            << QByteArray("resize2048") << "Beach-2048px.png" << QSize(1024, 768);
        QTest::newRow("convert to JPEG") << QByteArray("convertJpeg") << "Beach.jpeg" << QSize(1024, 768);
    }
    void imageEntriesProcessTheImages()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QString beach = m_root.filePath(QStringLiteral("Beach.png"));
        // The pixels stay uninitialised, as only names and dimensions are compared.
        QVERIFY(QImage(1024, 768, QImage::Format_RGB32).save(beach));
        Shelf shelf(m_scheduler, m_paths);
        // The text item is there to be passed over: the entry gets two items, and its message
        // still counts one image.
        const QList<ShelfItem> items{textItem(QStringLiteral("t")), fileItem(beach)};
        shelf.add(items);
        QCOMPARE(choose(shelf, items, {}, "imageMenu", name.constData()),
                 QStringLiteral("Processing 1 image… → Created 1 image"));
        // The two items given plus the one made; the new one is read from the end of the list.
        QCOMPARE(shelf.items().size(), 3);
        const QString made = shelf.items().last().content.url.toLocalFile();
        QCOMPARE(QFileInfo(made).fileName(), file);
        QCOMPARE(QImageReader(made).size(), size);
    }

    void everyEntryIsTranslated_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("image file") << "image";
        QTest::newRow("text") << "text";
        QTest::newRow("link") << "link";
    }

    void everyEntryIsTranslated()
    {
        QFETCH(QString, kind);
        const QString beach = m_root.filePath(QStringLiteral("Beach.png"));
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(beach));
        const ShelfItem item = kind == QLatin1String("image")  ? fileItem(beach)
                               : kind == QLatin1String("text") ? textItem(QStringLiteral("t"))
                                                               : linkItem(QStringLiteral("https://e.org/"));
        Shelf shelf(m_scheduler, m_paths);
        shelf.add({item});
        // A destination and a custom action are set so that whatever entries fill() makes from
        // them go through the check too.
        ActionMenu::Services inputs;
        inputs.destination = m_root.filePath(QStringLiteral("Inbox"));
        inputs.customActions = {{QUuid::createUuid(), QStringLiteral("Mine"), QStringLiteral("true")}};
        // Has to exist before fill(): a text looked up earlier would come out unmarked and be
        // reported as untranslated.
        const MarkingTranslator translator;
        QMenu menu;
        ActionMenu::fill(menu, {item}, shelf, m_actions, inputs);
        // The user's own action keeps the name the user gave it.
        QCOMPARE(MarkingTranslator::unmarkedEntries(menu), QStringList{QStringLiteral("customAction: Mine")});
    }

    void flashedMessagesAreTranslated()
    {
        const QString beach = m_root.filePath(QStringLiteral("Beach.png"));
        QVERIFY(QImage(64, 48, QImage::Format_RGB32).save(beach));
        Shelf shelf(m_scheduler, m_paths);
        const QList<ShelfItem> items{fileItem(beach)};
        shelf.add(items);
        // Stays in scope through both choose() calls, because the ending message is put together
        // only when the work finishes. The arrow is choose()'s own and so stands outside the
        // marks.
        const MarkingTranslator translator;
        QCOMPARE(choose(shelf, items, {}, "imageMenu", "convertJpeg"),
                 QStringLiteral("«Processing 1 image…» → «Created 1 image»"));
        ActionMenu::Services inputs;
        inputs.customActions = {
            {QUuid::createUuid(), QStringLiteral("Copy"), QStringLiteral("cp \"$@\" \"$LUMBRIN_OUT\"")}};
        // The user's name sits inside the marks because it is inserted into a translated sentence.
        // One file goes in and cp puts one copy into the output folder, hence "1 new".
        QCOMPARE(choose(shelf, items, inputs, "customActionsMenu", "customAction"),
                 QStringLiteral("«Running “Copy”…» → «“Copy” finished (1 new)»"));
    }

    void namesWithAnAmpersandShowIt()
    {
        const QString a = m_root.filePath(QStringLiteral("a.txt"));
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QFile(a).open(QIODevice::WriteOnly);
        Shelf shelf(m_scheduler, m_paths);
        const QList<ShelfItem> items{fileItem(a)};
        ActionMenu::Services inputs;
        inputs.customActions = {{QUuid::createUuid(), QStringLiteral("Zip & Send"), QStringLiteral("true")}};
        QMenu menu;
        ActionMenu::fill(menu, items, shelf, m_actions, inputs);
        // "&&" is how a menu shows one "&"; a lone one would underline the next letter instead.
        QCOMPARE(menu.findChild<QMenu*>(QStringLiteral("customActionsMenu"))->actions().first()->text(),
                 QStringLiteral("Zip && Send"));
    }

    void customEntriesRunTheirOwnAction()
    {
        const QString a = m_root.filePath(QStringLiteral("a.txt"));
        QFile(a).open(QIODevice::WriteOnly);
        Shelf shelf(m_scheduler, m_paths);
        const QList<ShelfItem> items{fileItem(a), textItem(QStringLiteral("t"))};
        ActionMenu::Services inputs;
        // Two actions, with the second triggered first: an entry bound to the wrong action would
        // show up in the status message.
        inputs.customActions = {
            {QUuid::createUuid(), QStringLiteral("Fail"), QStringLiteral("exit 7")},
            {QUuid::createUuid(), QStringLiteral("Copy"), QStringLiteral("cp \"$@\" \"$LUMBRIN_OUT\"")}};
        QMenu menu;
        ActionMenu::fill(menu, items, shelf, m_actions, inputs);
        // Taken from the menu's own list, in order, because choose() finds a single entry by name
        // and could not tell these two apart.
        const QList<QAction*> entries =
            menu.findChild<QMenu*>(QStringLiteral("customActionsMenu"))->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->text(), QStringLiteral("Fail"));
        entries[1]->trigger();
        QCOMPARE(*shelf.status(), QStringLiteral("Running “Copy”…"));
        QVERIFY(QTest::qWaitFor([&] { return shelf.status() != QStringLiteral("Running “Copy”…"); }, 10000));
        // The text item reaches the command as a file as well, so cp makes two copies from "$@".
        QCOMPARE(*shelf.status(), QStringLiteral("“Copy” finished (2 new)"));
        entries[0]->trigger();
        // Waits for the final text itself, not for any change, so the running message in between
        // does not end the wait. The 7 is the script's exit code.
        QVERIFY(QTest::qWaitFor([&] { return shelf.status() == QStringLiteral("“Fail” failed (exit 7)"); },
                                10000));
    }
};

// QMenu needs a QApplication, which this macro creates when Qt Widgets is in use. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestActionMenu)
#include "tst_actionmenu.moc"
