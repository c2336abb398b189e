/*
 * Checks the information pages at two levels: the text made for a page, and the window that shows
 * it. LegalText::text() builds a page from the version and the feed address, InfoText::split()
 * cuts it into pieces, and the tests look at those pieces or search the whole text. The window
 * tests drive InfoWindow through open(), its row buttons and its text browser, then compare the
 * InfoSelection it was given and the addresses the fake workspace recorded.
 */
#include "core/info/infotext.h"
#include "core/info/inlinemarkdown.h"
#include "core/info/legaltext.h"
#include "fakes.h"
#include "ui/windows/infowindow.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

class TestInfoWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theAboutPageOpensWithTitleAndVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the build's version") << "2.3.1"
                                             << "Version 2.3.1";
        QTest::newRow("none gives 1.0") << ""
                                        << "Version 1.0";
    }
    void theAboutPageOpensWithTitleAndVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        // The second argument holds the version and the feed address, here left empty. value()
        // gives an empty string for a missing piece, so a page that is too short fails the
        // comparison instead of reading past the end.
        const QStringList pieces = InfoText::split(LegalText::text(InfoPage::App, {version, {}}));
        QCOMPARE(pieces.value(0), QStringLiteral("# Lumbrel"));
        QCOMPARE(pieces.value(1), shown);
    }

    void everyPageIsWellFormed_data()
    {
        QTest::addColumn<InfoPage>("page");
        // The rows come from InfoPages::all(), so a page added there is checked without a change
        // here.
        for (const InfoPage page : InfoPages::all())
            QTest::newRow(qPrintable(InfoPages::title(page))) << page;
    }
    void everyPageIsWellFormed()
    {
        QFETCH(InfoPage, page);
        const QStringList pieces = InfoText::split(LegalText::text(page, {QStringLiteral("1.2"), {}}));
        QVERIFY(pieces.first().startsWith(QLatin1String("# ")));
        // No piece falls back to its raw text: the pages are written in the syntax they are shown in.
        for (const QString& piece : pieces) {
            // Only body pieces have to pass the inline parser; pieces of another kind are skipped.
            // On failure the message is the piece itself, which shows where to look in the page.
            if (InfoText::paragraph(piece).kind == InfoText::Kind::Body)
                QVERIFY2(InlineMarkdown::toHtml(piece), qPrintable(piece));
        }
    }

    void privacyTellsWhetherTheProgramGoesOnline()
    {
        // An empty address stands for a build that has no feed; the text must then point to the
        // package manager. With an address, the page must name it and drop both offline sentences.
        const QString offline = LegalText::text(InfoPage::Privacy, {QStringLiteral("1.2"), {}});
        QVERIFY(offline.contains(QStringLiteral("never connects")));
        QVERIFY(offline.contains(QStringLiteral("New versions come from your system's package manager")));
        const QString online = LegalText::text(
            InfoPage::Privacy, {QStringLiteral("1.2"), QUrl(QStringLiteral("https://u.example/feed.json"))});
        QVERIFY(online.contains(QStringLiteral("https://u.example/feed.json")));
        QVERIFY(!online.contains(QStringLiteral("never connects")));
        QVERIFY(!online.contains(QStringLiteral("package manager")));
    }

    void openingSelectsThePageInTheSameWindow()
    {
        InfoSelection selection;
        FakeWorkspace workspace;
        InfoWindow window(selection, workspace, {QStringLiteral("1.2"), {}});
        window.open(InfoPage::Legal);
        // Looked up once and read again after later page changes, so the window has to refill this
        // same browser and not replace it.
        auto* text = window.findChild<QTextBrowser*>(QStringLiteral("infoText"));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Legal Notices")));
        QVERIFY(text->toPlainText().contains(QStringLiteral("libvips: GNU LGPL 2.1 or later")));
        window.open(InfoPage::App);
        QCOMPARE(selection.page(), InfoPage::App);
        QVERIFY(text->toPlainText().contains(QStringLiteral("Version 1.2")));
        const QList<QPushButton*> rows = window.findChildren<QPushButton*>(QStringLiteral("infoRow"));
        QCOMPARE(rows.size(), 5);
        QVERIFY(rows.first()->isChecked());
        QCOMPARE(rows.first()->text(), QStringLiteral("About the app"));
        // Rows are taken by position: index 0 is the app page and index 2 the privacy page. A
        // click must move the selection, the text and the checked row together.
        rows[2]->click();
        QCOMPARE(selection.page(), InfoPage::Privacy);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Privacy (GDPR)")));
        QVERIFY(rows[2]->isChecked());
        QCOMPARE(window.windowTitle(), QStringLiteral("About Lumbrel"));
    }

    void opensAtItsSizeAndEscapeCloses()
    {
        InfoSelection selection;
        FakeWorkspace workspace;
        InfoWindow window(selection, workspace, {QStringLiteral("1.2"), {}});
        window.open(InfoPage::App);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.size(), QSize(760, 540));
        // The key goes to the text browser, not to the window, so Escape has to work while the
        // text has the keyboard.
        QTest::keyClick(window.findChild<QTextBrowser*>(QStringLiteral("infoText")), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        window.open(InfoPage::Terms);
        // Opening again after a close, on another page, must give the same size.
        QCOMPARE(window.size(), QSize(760, 540));
    }

    void linksGoToTheDefaultHandler()
    {
        InfoSelection selection;
        FakeWorkspace workspace;
        InfoWindow window(selection, workspace, {QStringLiteral("1.2"), {}});
        window.open(InfoPage::Terms);
        auto* text = window.findChild<QTextBrowser*>(QStringLiteral("infoText"));
        // Emitting the signal by hand does the work of a click on a link, without having to find
        // the link's place in the laid-out text.
        Q_EMIT text->anchorClicked(QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")));
        QCOMPARE(workspace.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"))});
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
};

QTEST_MAIN(TestInfoWindow)
#include "tst_infowindow.moc"
