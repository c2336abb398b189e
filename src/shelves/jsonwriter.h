#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <string>

// Compact JSON written straight into a buffer, for the shelves file: building and walking a
// QJsonDocument tree took most of a save of many items. The caller puts the structure together;
// strings and numbers come out as QJsonDocument reads them.
class JsonWriter final
{
public:
    void reserve(qsizetype size) { m_out.reserve(size_t(size)); }
    void put(char c) { m_out.push_back(c); }
    void put(QLatin1String ascii) { m_out.append(ascii.data(), size_t(ascii.size())); }
    /// `"name":`
    void key(QLatin1String name);
    /// `bytes` in standard Base64 with padding, as a string.
    void base64String(const QByteArray& bytes);
    /// `text` as a JSON string in UTF-8.
    void string(const QString& text);
    /// The shortest decimal that reads back as `value`, which must be finite.
    void number(double value);

    const std::string& bytes() const { return m_out; }

private:
    /// One byte of a string's UTF-8, escaped where JSON requires it.
    void escaped(char c);

    std::string m_out;
};
