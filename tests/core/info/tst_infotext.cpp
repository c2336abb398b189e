/*
 * Pins down how an info text becomes paragraphs of HTML. InfoText::split() cuts the text into
 * pieces, InlineMarkdown::toHtml() turns inline markers into tags or rejects the text as a whole,
 * and InfoText::paragraph() picks a kind for one piece and produces its HTML. Most tests are
 * tables of input and expected output; the hostile ones use very long or deeply nested input to
 * show that parsing ends and that nesting stops at 16 levels.
 */
#include "core/info/infotext.h"
#include "core/info/inlinemarkdown.h"

#include <QtTest>

using InfoText::Kind;

namespace {

// Decodes each item as UTF-8 and keeps empty items, which the tables need for empty pieces.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

} // namespace

class TestInfoText final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitKeepsEveryPiece_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("two paragraphs") << "a\n\nb" << list({"a", "b"});
        QTest::newRow("one line feed stays inside") << "a\nb" << list({"a\nb"});
        // The cut takes the first two line feeds and the third stays with the next piece. Joining
        // the pieces with two line feeds gives the text back.
        QTest::newRow("three line feeds lead the next piece") << "a\n\n\nb" << list({"a", "\nb"});
        // Two cuts in a row leave an empty piece between them, which is kept and not dropped.
        QTest::newRow("four give an empty piece") << "a\n\n\n\nb" << list({"a", "", "b"});
        QTest::newRow("trailing blank line") << "a\n\n" << list({"a", ""});
    }
    void splitKeepsEveryPiece()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(InfoText::split(text), pieces);
    }

    void inlineMarkdown_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("html");
        QTest::newRow("strong") << "a **bold** word"
                                << "a <b>bold</b> word";
        QTest::newRow("emphasis both ways") << "*one* and _two_"
                                            << "<i>one</i> and <i>two</i>";
        QTest::newRow("strong with underscores") << "__s__"
                                                 << "<b>s</b>";
        QTest::newRow("emphasis inside strong") << "**bold *and* more**"
                                                << "<b>bold <i>and</i> more</b>";
        QTest::newRow("strong inside emphasis") << "*it **bold** it*"
                                                << "<i>it <b>bold</b> it</i>";
        // Three markers open both styles at once; the result has the bold tag outside and the
        // italic one inside.
        QTest::newRow("both at once") << "***both***"
                                      << "<b><i>both</i></b>";
        // Stars inside code are no markers, but angle brackets are still escaped for HTML.
        QTest::newRow("code is literal") << "run `a *b* <c>`"
                                         << "run <code>a *b* &lt;c&gt;</code>";
        // A run of two backticks is closed by a run of two, so the single one in between is
        // content.
        QTest::newRow("code with a backtick inside") << "``a ` b``"
                                                     << "<code>a ` b</code>";
        QTest::newRow("mail link") << "write [us](mailto:hi@example.org)"
                                   << "write <a href=\"mailto:hi@example.org\">us</a>";
        // Parentheses in the address are matched: the first closing one belongs to "(bar" and the
        // second ends the link.
        QTest::newRow("link with parentheses")
            << "[Foo](https://en.wikipedia.org/wiki/Foo_(bar)) ok"
            << "<a href=\"https://en.wikipedia.org/wiki/Foo_(bar)\">Foo</a> ok";
        QTest::newRow("strong link text") << "[**x**](https://a.example)"
                                          << "<a href=\"https://a.example\"><b>x</b></a>";
        QTest::newRow("angle link") << "<https://a.example/p>"
                                    << "<a href=\"https://a.example/p\">https://a.example/p</a>";
        // No address follows the bracket, so it is plain text and not an unclosed link.
        QTest::newRow("a bracket that links nothing") << "[note] here"
                                                      << "[note] here";
        // A star between spaces opens nothing. Compare "an *open one" below, where the star
        // touches a word and the whole text is rejected.
        QTest::newRow("a lone star") << "2 * 3 = 6"
                                     << "2 * 3 = 6";
        QTest::newRow("underscores inside words") << "snake_case_name"
                                                  << "snake_case_name";
        QTest::newRow("escapes") << "\\*not\\* \\_this\\_"
                                 << "*not* _this_";
        // Quotes are escaped along with the brackets and the ampersand.
        QTest::newRow("html is text") << "a <b> & \"c\""
                                      << "a &lt;b&gt; &amp; &quot;c&quot;";
        QTest::newRow("line breaks and bullets stay") << "• one\n• two"
                                                      << "• one<br/>• two";
        // Block syntax is not interpreted at this level; paragraph() deals with titles and
        // headings.
        QTest::newRow("block heading stays literal") << "### Title"
                                                     << "### Title";
        QTest::newRow("list item stays literal") << "- item\n1. first"
                                                 << "- item<br/>1. first";
        QTest::newRow("spaces kept") << "a   b"
                                     << "a   b";
    }
    void inlineMarkdown()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, html);
        QCOMPARE(InlineMarkdown::toHtml(markdown), std::optional<QString>(html));
    }

    // One marker left open makes toHtml() return no value for the whole text, rather than HTML for
    // the part before it.
    void unclosedMarkersFail_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::newRow("strong") << "**bold";
        QTest::newRow("emphasis") << "an *open one";
        QTest::newRow("code") << "a `tick";
        // The strong pair is complete, but the emphasis inside it never closes, which is enough to
        // reject the text.
        QTest::newRow("emphasis inside strong") << "**a *b**";
        QTest::newRow("link address") << "[a](https://x.example";
        // Once "](" has begun an address, a space in it is an error, unlike a bracket with no
        // address at all.
        QTest::newRow("space in an address") << "[a](https://x.example/a b)";
    }
    void unclosedMarkersFail()
    {
        QFETCH(QString, markdown);
        QCOMPARE(InlineMarkdown::toHtml(markdown), std::nullopt);
    }

    // Texts built to exhaust the parser: each must finish, with the right result.
    void hostileTextsFinish_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<std::optional<QString>>("html");
        // 8704 pairs make 17408 characters, and every marker opens emphasis that is never closed.
        const QString stars = QStringLiteral("*_").repeated(8704);
        QTest::newRow("17 KB of *_ never closed") << stars << std::optional<QString>();
        const QString brackets(65536, QLatin1Char('['));
        // Brackets that lead to no link come back unchanged, so this result has a value, unlike
        // the row above.
        QTest::newRow("64 KB of [") << brackets << std::optional<QString>(brackets);
        const QString angles(65536, QLatin1Char('<'));
        QTest::newRow("64 KB of <") << angles << std::optional<QString>(InlineMarkdown::plainHtml(angles));
        // What remains of 20 nested links past the limit: 20 − 16 = 4 levels, the innermost ones,
        // stay as literal brackets and addresses inside the 16 anchors.
        const QString inner =
            QString(4, QLatin1Char('[')) + QLatin1Char('x') + QStringLiteral("](a)").repeated(4);
        QTest::newRow("links past the nesting limit are text")
            << QString(20, QLatin1Char('[')) + QLatin1Char('x') + QStringLiteral("](a)").repeated(20)
            << std::optional<QString>(QStringLiteral("<a href=\"a\">").repeated(16) + inner +
                                      QStringLiteral("</a>").repeated(16));
    }
    void hostileTextsFinish()
    {
        QFETCH(QString, markdown);
        QFETCH(std::optional<QString>, html);
        QCOMPARE(InlineMarkdown::toHtml(markdown), html);
    }
    void deepLinksStopAtTheLimit()
    {
        const QString text =
            QString(3000, QLatin1Char('[')) + QLatin1Char('x') + QStringLiteral("](a)").repeated(3000);
        const std::optional<QString> html = InlineMarkdown::toHtml(text);
        QVERIFY(html);
        QCOMPARE(html->count(QStringLiteral("<a ")), 16);
        // The innermost link lies far beyond the limit and must survive as text, not vanish.
        QVERIFY(html->contains(QStringLiteral("[x](a)")));
    }
    void deepEmphasisStopsAtTheLimit()
    {
        // Opening and closing markers mirror each other, so this text is well formed at 17408
        // levels. Star and underscore alternate because two stars in a row would mean strong.
        const QString text =
            QStringLiteral("*_").repeated(8704) + QLatin1Char('x') + QStringLiteral("_*").repeated(8704);
        const std::optional<QString> html = InlineMarkdown::toHtml(text);
        QVERIFY(html);
        int depth = 0;
        int deepest = 0;
        // Walks the HTML and keeps the number of open tags in `depth`. A closing tag without an
        // opening one would take it below zero and fail at once.
        for (qsizetype i = 0; i < html->size(); ++i) {
            if (QStringView(*html).mid(i).startsWith(u"<i>"))
                deepest = std::max(deepest, ++depth);
            else if (QStringView(*html).mid(i).startsWith(u"</i>"))
                QVERIFY(--depth >= 0);
        }
        // Zero means that each opened tag was closed, also at the point where the limit cut in.
        QCOMPARE(depth, 0);
        QCOMPARE(deepest, 16);
    }

    void paragraphs_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("html");
        // A title takes its text as it is: the sign and the space go, the stars stay.
        QTest::newRow("title, plain") << "# Lumbrel *1*" << int(Kind::Title) << "Lumbrel *1*";
        // The kind applies to the whole piece, so the line after the heading belongs to it as
        // well.
        QTest::newRow("heading, whole piece") << "## Data\nmore" << int(Kind::Heading) << "Data<br/>more";
        QTest::newRow("## without a space is body") << "##Data" << int(Kind::Body) << "##Data";
        QTest::newRow("### is body with its signs") << "### Data" << int(Kind::Body) << "### Data";
        QTest::newRow("heading only at the start") << "a\n# b" << int(Kind::Body) << "a<br/># b";
        // This is the piece split() yields after three line feeds; the extra one shows as a line
        // break.
        QTest::newRow("leading line feed kept") << "\nbody" << int(Kind::Body) << "<br/>body";
        // toHtml() rejects the unclosed strong, so the paragraph falls back to the raw text, still
        // escaped for HTML.
        QTest::newRow("rejected markdown is raw") << "**a <b>" << int(Kind::Body) << "**a &lt;b&gt;";
        QTest::newRow("body with strong and a mail link")
            << "Write **now** to [us](mailto:a@b.example)" << int(Kind::Body)
            << "Write <b>now</b> to <a href=\"mailto:a@b.example\">us</a>";
    }
    void paragraphs()
    {
        QFETCH(QString, piece);
        QFETCH(int, kind);
        QFETCH(QString, html);
        const InfoText::Paragraph p = InfoText::paragraph(piece);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.html, html);
    }
};

QTEST_GUILESS_MAIN(TestInfoText)
#include "tst_infotext.moc"
