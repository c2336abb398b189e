#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which of the types a pasteboard offers to read, when each read costs a round trip to its owner.
namespace MimeTypes {

/// The one plain-text type to read: UTF-8 named as such, else plain, else any other charset; none
/// when no plain text is offered.
std::optional<QString> textType(const QStringList& types);
/// The image types offered, lossless and common ones first, Qt's in-process type last.
QStringList imageTypes(const QStringList& types);
/// What the bytes of a type are read as.
enum class Kind
{
    Files,
    Text,
    Image,
};
struct Candidate
{
    QString type;
    Kind kind;
};
/// The types worth reading among `types`, in the order content is taken: the file lists, then the
/// one plain-text type, then the image types.
QList<Candidate> candidates(const QStringList& types);

/// `bytes` of `type` as text, in the charset the type names; UTF-8 when it names none or one
/// unknown here.
QString decodeText(const QString& type, const QByteArray& bytes);

} // namespace MimeTypes
