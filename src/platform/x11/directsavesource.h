#pragma once

#include <QMimeData>

#include <functional>

class QDrag;

// A drag's data that also offers a file to file managers through X Direct Save (XdndDirectSave0):
// the source suggests a name, the file manager answers with the place in the folder it was dropped
// on, and the source writes the file there itself. Programs that want the data itself still get it.
class DirectSaveSource final : public QMimeData
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirectSaveSource)

public:
    /// The protocol's type and property name.
    inline static const QString kType = QStringLiteral("XdndDirectSave0");

    /// `data`'s types and contents, and a file offered under `suggestedName`, which `save` writes
    /// when a file manager asks for it at a local path; `save` reports whether it did.
    DirectSaveSource(const QMimeData& data, const QString& suggestedName,
                     std::function<bool(const QString& path)> save);

    /// Names the offered file on the drag's source window once `drag` has begun: call it before
    /// QDrag::exec(), which makes that window the owner of the drag.
    void suggestNameDuring(QDrag& drag) const;

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType metaType) const override;

private:
    /// "S" when the file was written where the file manager asked, else "E".
    QByteArray saveWhereAsked() const;

    QString m_suggestedName;
    std::function<bool(const QString& path)> m_save;
};
