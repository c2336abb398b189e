// The inline markdown of the information window and of translations, and the page it is laid out
// in. Whatever the text, the result is rich text whose tags all close, and the page keeps every
// piece of the text.
#include "core/info/infotext.h"
#include "core/info/inlinemarkdown.h"
#include "fuzzing.h"

#include <QRegularExpression>

namespace {

// The markup's tags balance: each closing tag closes the innermost one open, and none stays open.
bool balanced(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-z]+)[^>]*?(/?)>"));
    QStringList open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2);
        if (!match.captured(3).isEmpty() || name == QLatin1String("br"))
            continue;
        if (match.captured(1).isEmpty()) {
            open.append(name);
        } else {
            if (open.isEmpty() || open.takeLast() != name)
                return false;
        }
    }
    return open.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzzing::bytes(data, size));
    if (const std::optional<QString> html = InlineMarkdown::toHtml(text))
        FUZZ_CHECK(balanced(*html));
    const QString plain = InlineMarkdown::plainHtml(text);
    FUZZ_CHECK(!plain.contains(u'<') || balanced(plain));

    const QStringList pieces = InfoText::split(text);
    FUZZ_CHECK(pieces.join(QStringLiteral("\n\n")) == text);
    for (const QString& piece : pieces)
        (void)InfoText::paragraph(piece);
    FUZZ_CHECK(balanced(InfoText::documentHtml(text)));
    return 0;
}
