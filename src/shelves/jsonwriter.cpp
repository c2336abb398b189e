/*
 * Appends JSON text piece by piece to one growing string, without building a tree first. Nothing
 * checks the structure: the caller places braces, brackets and commas through put() and must keep
 * them balanced. Names go out exactly as given, so they must hold nothing that needs escaping,
 * while free text goes through string(), which falls back to escaped() byte by byte when a plain
 * copy will not do.
 */
#include "shelves/jsonwriter.h"

#include <QLocale>

#include <algorithm>

void JsonWriter::key(QLatin1String name)
{
    put('"');
    put(name);
    put(QLatin1String("\":"));
}

void JsonWriter::base64String(const QByteArray& bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    const size_t start = m_out.size();
    // Three bytes become four characters and a partial group is padded to four, so 4 bytes take (4
    // + 2) / 3 * 4 = 8 characters plus the two quotes.
    m_out.resize(start + 2 + size_t((size + 2) / 3 * 4));
    char* out = m_out.data() + start;
    *out++ = '"';
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3) {
        const quint32 group = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8 | in[i + 2];
        *out++ = kAlphabet[group >> 18];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    // One byte left over gives two characters and two pads, two bytes give three and one pad: 0x4D
    // alone becomes TQ==.
    if (i < size) {
        const bool two = i + 1 < size;
        const quint32 group = quint32(in[i]) << 16 | (two ? quint32(in[i + 1]) << 8 : 0);
        *out++ = kAlphabet[group >> 18];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = two ? kAlphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = '"';
}

void JsonWriter::string(const QString& text)
{
    put('"');
    // Printable ASCII with nothing to escape, nearly every path, is copied in one pass.
    const char16_t* const begin = QStringView(text).utf16();
    const auto size = size_t(text.size());
    const auto plain = [](char16_t c) { return c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\'; };
    if (std::all_of(begin, begin + size, plain)) {
        const size_t start = m_out.size();
        m_out.resize(start + size);
        std::transform(begin, begin + size, m_out.data() + start, [](char16_t c) { return char(c); });
    } else {
        for (const char byte : text.toUtf8())
            escaped(byte);
    }
    put('"');
}

void JsonWriter::number(double value)
{
    m_out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void JsonWriter::escaped(char c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Unsigned, since a UTF-8 byte from 0x80 up is negative where char is signed and would be
    // taken for a control character below.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && c != '"' && c != '\\') {
        m_out.push_back(c);
        return;
    }
    m_out.push_back('\\');
    switch (c) {
    case '"':
        m_out.push_back('"');
        break;
    case '\\':
        m_out.push_back('\\');
        break;
    case '\b':
        m_out.push_back('b');
        break;
    case '\f':
        m_out.push_back('f');
        break;
    case '\n':
        m_out.push_back('n');
        break;
    case '\r':
        m_out.push_back('r');
        break;
    case '\t':
        m_out.push_back('t');
        break;
    default:
        m_out.append("u00");
        m_out.push_back(kHex[u >> 4]);
        m_out.push_back(kHex[u & 0xf]);
    }
}
