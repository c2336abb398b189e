#pragma once

#include "core/platform/dialogs.h"

// Folder choice with Qt's own file dialog (a desktop's native one may not take the confirm title),
// the text question as a small alert window; both above the floating shelves.
class QtDialogs final : public Dialogs
{
public:
    QtDialogs() = default;

    std::optional<QString> chooseFolder(const FolderQuestion& question) override;
    std::optional<QString> askText(const TextQuestion& question) override;

private:
    QString m_lastFolder;
};
