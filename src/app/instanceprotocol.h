#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What a start of Lumbrel or its command line says to the running instance over the per-user
// socket, and the instance's answer. Each message is a frame: the magic "LMBR", a version byte, the
// body's length as four bytes big-endian, then the body, a JSON object. Pure functions: no socket,
// no state, so every malformed input is refused here, before anything acts on it.
namespace InstanceProtocol {

inline constexpr quint8 kVersion = 1;
inline constexpr qsizetype kHeaderSize = 9;
/// Room for a long text from standard input; a frame announcing more is refused from its header.
inline constexpr qsizetype kMaxBody = qsizetype{4} * 1024 * 1024;
/// The most items one `add` may carry, files, texts and links together.
inline constexpr qsizetype kMaxItems = 10000;

/// `text` as a link a shelf can hold: a valid absolute address with a scheme, not a local file;
/// in the form the shelves file keeps it, so it reads back the same. Nothing for anything else.
std::optional<QUrl> webAddress(const QString& text);

struct Request
{
    enum class Command
    {
        OpenMenu, ///< A second start of the program: the menu opens.
        Show,
        Hide,
        Toggle,
        Add, ///< A new shelf beside the pointer with `files`, then `texts`, then `links`.
    };

    Command command = Command::OpenMenu;
    QStringList files; ///< Absolute paths.
    QStringList texts;
    QStringList links;
    /// For `Add`: onto the shelf opened last, when one is open, rather than a new one.
    bool toLast = false;

    friend bool operator==(const Request&, const Request&) = default;
};

enum class Status
{
    Complete,   ///< A whole, valid frame: `consumed` bytes of the buffer.
    Incomplete, ///< Nothing wrong yet; more bytes are needed.
    Refused,    ///< The buffer can never become a valid frame; `refusal` says why.
};

struct Decoded
{
    Status status = Status::Incomplete;
    Request request;
    qsizetype consumed = 0;
    QString refusal;
};

struct Reply
{
    Status status = Status::Incomplete;
    QString error; ///< Empty when the request was carried out.
};

/// The frame of `request`, or an empty array when its body would exceed kMaxBody.
QByteArray encode(const Request& request);
Decoded decode(QByteArrayView buffer);

/// The instance's answer: `error` empty for done.
QByteArray encodeReply(const QString& error);
Reply decodeReply(QByteArrayView buffer);

} // namespace InstanceProtocol
