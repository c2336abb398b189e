#pragma once

#include "core/base/apppaths.h"
#include "core/shelves/shelf.h"
#include "core/shelves/thumbloader.h"
#include "core/shelves/thumbs.h"
#include "fakes.h"
#include "virtualscheduler.h"

#include <QTemporaryDir>

// A shelf with what showing it takes: a private folder, a fake workspace, thumbnails and their loader.
// Made afresh for each test, and destroyed shelf first.
struct ShelfFixture
{
    QTemporaryDir dir;
    VirtualScheduler scheduler;
    FakeWorkspace workspace;
    AppPaths paths{dir.filePath(QStringLiteral("support"))};
    Thumbs thumbs{workspace};
    ThumbLoader loader{thumbs, workspace, scheduler};
    Shelf shelf{scheduler, paths};
};
