#pragma once

#include "core/drawer/folderreader.h"

#include <QObject>
#include <QString>

// Where a drawer's model gets its folder's readings from. A reading may take as long as the file
// system takes, so it is asked for here and answered later, on the main thread, by answered().
class FolderSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderSource)

public:
    explicit FolderSource(QObject* parent = nullptr) : QObject(parent) {}
    ~FolderSource() override = default;

    /// Asks for a reading of `path` (FolderReader::read). Asked again for the same path before it
    /// answered, the readings come in order; asked for another path, an unanswered reading of the
    /// earlier one may never be answered.
    virtual void read(const QString& path, bool list) = 0;

Q_SIGNALS:
    void answered(const FolderReading& reading);
    /// The watch saw something change in the watched folder, or the folder itself.
    void changed();
};
