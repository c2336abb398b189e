#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The name under which a promised file is written, made from the name the sending program suggests
// (X Direct Save). The suggestion is untrusted: whatever it holds, the result is one plain name that
// stays inside the folder it is joined to.
namespace PromisedName {

/// The name given when the suggestion leaves nothing usable.
inline const QString fallback = QStringLiteral("Untitled");
/// The longest name in bytes of UTF-8 that file systems take.
constexpr int kMaxBytes = 255;

/// The last non-empty "/"-separated part of `suggested` (decoded as UTF-8), without control and
/// formatting characters, without leading dots, colons and spaces nor trailing spaces (stripped
/// until none is left), cut to kMaxBytes keeping a short extension; `fallback` when nothing is left.
QString safe(const QByteArray& suggested);

/// `name` (a result of safe()) in `folder`, joined as text: never read as a resource path or
/// resolved against the working folder the way QDir would.
QString pathIn(const QString& folder, const QString& name);

/// The local file a drop target's X Direct Save answer names: a "file:" address on no host,
/// "localhost" or `hostName`, whose path is absolute. Nothing for anything else, a relative
/// "file:notes.txt" included, which would be read against our working folder.
std::optional<QString> answeredPath(QByteArray address, const QString& hostName);

} // namespace PromisedName
