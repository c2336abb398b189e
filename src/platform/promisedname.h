#pragma once

#include <QByteArray>
#include <QString>

// The name under which a promised file is written, made from the name the sending program suggests
// (X Direct Save). The suggestion is untrusted: whatever it holds, the result is one plain name that
// stays inside the folder it is joined to.
namespace PromisedName {

/// The name given when the suggestion leaves nothing usable.
inline const QString fallback = QStringLiteral("Untitled");
/// The longest name in bytes of UTF-8 that file systems take.
constexpr int kMaxBytes = 255;

/// The last non-empty "/"-separated part of `suggested` (decoded as UTF-8), without control and
/// formatting characters, trimmed, without leading dots, cut to kMaxBytes keeping a short extension;
/// `fallback` when nothing is left.
QString safe(const QByteArray& suggested);

} // namespace PromisedName
