/*
 * Checks where Symbols takes its pictures from: the application's own symbols from the bundled SVG
 * files even where the icon theme has a rival, generic ones from the theme with the bundled files
 * as fallback, and unknown names from nowhere. initTestCase() first writes a theme of plain red
 * squares into a temporary folder and makes it the current one. The tests then compare rendered
 * pixels, all at one size and in one format, because a QIcon does not tell which picture it holds.
 */
#include "core/platform/symbols.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kPixels = 32;

// An icon theme that has a picture under every name a symbol could be confused with: each a square
// of one colour, so that a picture from it is known at a glance.
void writeTheme(const QString& root)
{
    QDir(root).mkpath(QStringLiteral("test/scalable"));
    QFile index(root + QStringLiteral("/test/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The size range of 8 to 512 covers the 32 pixels the tests ask for. The text may stay in the
    // buffer until `index` goes out of scope, so the theme must not be selected before this
    // function has returned.
    index.write("[Icon Theme]\nName=Test\nDirectories=scalable\n\n"
                "[scalable]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    // text-x-generic is the one name without a -symbolic partner. The doc.text row of the generic
    // symbols relies on that gap, so adding the partner here would break it.
    const QStringList names = {QStringLiteral("document-save"), QStringLiteral("document-save-symbolic"),
                               QStringLiteral("edit-paste"),    QStringLiteral("edit-paste-symbolic"),
                               QStringLiteral("window-close"),  QStringLiteral("window-close-symbolic"),
                               QStringLiteral("folder"),        QStringLiteral("folder-symbolic"),
                               QStringLiteral("text-x-generic")};
    for (const QString& name : names) {
        QFile icon(root + QStringLiteral("/test/scalable/") + name + QStringLiteral(".svg"));
        QVERIFY(icon.open(QIODevice::WriteOnly));
        icon.write("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                   "<rect width='64' height='64' fill='#ff0000'/></svg>");
    }
}

QImage rendered(const QIcon& icon)
{
    // Images of different formats can compare unequal even when they show the same picture, hence
    // the conversion to a common one.
    return icon.pixmap(kPixels, kPixels).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage bundledPicture(const QString& symbol)
{
    // Reads the resource directly and not through Symbols, so the expected picture does not depend
    // on the code under test.
    return rendered(QIcon(QStringLiteral(":/symbols/%1.svg").arg(symbol)));
}

bool isThemeSquare(const QImage& image)
{
    // Both the centre and a point one pixel in from the corner must be red. A symbol drawn as a
    // shape on a clear ground fails at the corner, whatever its colour.
    return !image.isNull() && image.pixelColor(kPixels / 2, kPixels / 2) == QColor(Qt::red) &&
           image.pixelColor(1, 1) == QColor(Qt::red);
}

} // namespace

class TestSymbols : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_themes.isValid());
        writeTheme(m_themes.path());
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(QStringLiteral("test"));
        // Proves that the theme is really in use. Without this check the tests for the own symbols
        // could pass simply because no rival picture was there.
        QVERIFY(QIcon::hasThemeIcon(QStringLiteral("document-save")));
        // Touch the table once, so that the bundled resources are registered for the comparisons.
        QVERIFY(!Symbols::icon(QStringLiteral("doc")).isNull());
    }

    void ownSymbolsAreTheBundledPictures_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("the tray icon, where the theme has document-save")
            << QStringLiteral("tray.and.arrow.down.fill");
        QTest::newRow("the history row's new-shelf button") << QStringLiteral("tray.and.arrow.down");
        QTest::newRow("the paste button, where the theme has edit-paste")
            << QStringLiteral("doc.on.clipboard");
        QTest::newRow("the close button, where the theme has window-close")
            << QStringLiteral("xmark.circle.fill");
        QTest::newRow("the drawer's back button") << QStringLiteral("chevron.left");
        QTest::newRow("the drawer's open-in-file-manager button")
            << QStringLiteral("arrow.up.forward.square");
        QTest::newRow("the drawer's unavailable folder") << QStringLiteral("folder.badge.questionmark");
    }

    void ownSymbolsAreTheBundledPictures()
    {
        QFETCH(QString, symbol);
        const QImage expected = bundledPicture(symbol);
        // Two null images compare equal, so without this check a misspelt symbol with no bundled
        // file would pass the comparisons below.
        QVERIFY(!expected.isNull());
        QCOMPARE(rendered(Symbols::icon(symbol)), expected);
        QCOMPARE(rendered(Symbols::outline(symbol)), expected);
        QCOMPARE(Symbols::image(symbol, kPixels).convertToFormat(QImage::Format_ARGB32), expected);
    }

    void genericSymbolsComeFromTheTheme_data()
    {
        QTest::addColumn<QString>("symbol");
        // Whether the theme has a line version, which outline() then prefers; otherwise it must
        // give the bundled drawing.
        QTest::addColumn<bool>("themeOutline");
        QTest::newRow("a folder, with the theme's line version") << QStringLiteral("folder") << true;
        QTest::newRow("a text file, whose line version the theme lacks")
            << QStringLiteral("doc.text") << false;
    }

    void genericSymbolsComeFromTheTheme()
    {
        QFETCH(QString, symbol);
        QFETCH(bool, themeOutline);
        // icon() takes the theme's picture in both rows, so a missing line version affects
        // outline() alone.
        QVERIFY(isThemeSquare(rendered(Symbols::icon(symbol))));
        const QImage outline = rendered(Symbols::outline(symbol));
        QCOMPARE(isThemeSquare(outline), themeOutline);
        if (!themeOutline)
            QCOMPARE(outline, bundledPicture(symbol));
    }

    void genericSymbolsFallBackToTheBundledPictures()
    {
        // The test theme has no picture for a photo, which leaves the bundled one as the only
        // source.
        QCOMPARE(rendered(Symbols::icon(QStringLiteral("photo"))), bundledPicture(QStringLiteral("photo")));
    }

    // The history's text rows and file rows are told apart by their symbol.
    void aFileAndATextLookDifferent()
    {
        QVERIFY(Symbols::image(QStringLiteral("doc"), kPixels) !=
                Symbols::image(QStringLiteral("doc.text"), kPixels));
        QVERIFY(rendered(Symbols::outline(QStringLiteral("doc"))) !=
                rendered(Symbols::outline(QStringLiteral("doc.text"))));
        // The theme supplies a red square for doc.text, so doc must not end up with that same
        // theme icon.
        QVERIFY(rendered(Symbols::icon(QStringLiteral("doc"))) !=
                rendered(Symbols::icon(QStringLiteral("doc.text"))));
    }

    void unknownNamesGiveNothing()
    {
        QVERIFY(Symbols::icon(QStringLiteral("no.such.symbol")).isNull());
        QVERIFY(Symbols::outline(QStringLiteral("no.such.symbol")).isNull());
        QVERIFY(Symbols::image(QStringLiteral("no.such.symbol"), kPixels).isNull());
    }

private:
    // Deletes its folder when destroyed. As a member it lives as long as the test object, so the
    // theme's files are still there when an icon is loaded late.
    QTemporaryDir m_themes;
};

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
