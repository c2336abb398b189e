#pragma once

#include "app/apppaths.h"
#include "fakes.h"
#include "shelves/shelf.h"
#include "shelves/thumbloader.h"
#include "shelves/thumbs.h"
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
