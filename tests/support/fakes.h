#pragma once

#include "core/platform/pointer.h"
#include "core/platform/screens.h"
#include "core/platform/systemlog.h"
#include "core/platform/workspace.h"

#include <QStringList>

// A pointer the test moves and presses by hand.
class FakePointer final : public Pointer
{
public:
    QPointF location() const override { return position; }
    bool primaryButtonDown() const override { return buttonDown; }

    QPointF position{500, 500};
    bool buttonDown = false;
};

// Screens the test lays out; the first is the main one.
class FakeScreens final : public Screens
{
public:
    QList<ScreenInfo> all() const override { return screens; }
    std::optional<ScreenInfo> main() const override
    {
        if (screens.isEmpty())
            return std::nullopt;
        return screens.first();
    }

    QList<ScreenInfo> screens{{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1050)}};
};

// Records what was opened and revealed; icons are plain grey squares.
class FakeWorkspace final : public Workspace
{
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    void reveal(const QList<QUrl>& files) override { revealed.append(files); }
    QImage icon(const QString& path, int pixels) const override
    {
        iconRequests.append(path);
        QImage image(pixels, pixels, QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    }

    QList<QUrl> opened;
    QList<QUrl> revealed;
    mutable QStringList iconRequests;
};

// Keeps every line written to the system log.
class RecordingLog final : public SystemLog
{
public:
    void write(const QString& line) override { lines.append(line); }
    QStringList lines;
};
