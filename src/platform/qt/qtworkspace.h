#pragma once

#include "core/platform/workspace.h"

// xdg-open through QDesktopServices, the file manager over D-Bus, icons from the icon theme.
class QtWorkspace final : public Workspace
{
public:
    bool open(const QUrl& url) override;
    void reveal(const QList<QUrl>& files) override;
    QImage icon(const QString& path, int pixels) const override;
};
