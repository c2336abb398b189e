#pragma once

#include "core/actions/jobs.h"
#include "core/actions/shelfactions.h"
#include "core/base/apppaths.h"
#include "core/shelves/shelf.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "recordingdialogs.h"
#include "virtualscheduler.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A shelf with its file actions on real temporary folders and fakes of the desktop, for the tests of
// what the actions put on a shelf. The files to work on go under source().
struct ShelfActionsRig
{
    QTemporaryDir root;
    VirtualScheduler scheduler;
    Jobs jobs{scheduler};
    std::unique_ptr<AppPaths> paths;
    FakeWorkspace workspace;
    std::unique_ptr<FakePasteboard> clipboard;
    RecordingDialogs dialogs;
    std::unique_ptr<Shelf> shelf;
    std::unique_ptr<ShelfActions> actions;

    /// Empties the folders and makes a new support folder, shelf and actions; false when the source
    /// folder cannot be made.
    bool reset()
    {
        actions.reset();
        shelf.reset();
        QDir(root.path()).removeRecursively();
        if (!QDir().mkpath(root.filePath(QStringLiteral("source"))))
            return false;
        paths = std::make_unique<AppPaths>(root.filePath(QStringLiteral("support")));
        clipboard = std::make_unique<FakePasteboard>(scheduler);
        shelf = std::make_unique<Shelf>(scheduler, *paths);
        actions = std::make_unique<ShelfActions>(
            ShelfActions::Services{*paths, workspace, *clipboard, dialogs, jobs, {}, {}, {}});
        return true;
    }

    QString source(const QString& name) const { return root.filePath(QStringLiteral("source/") + name); }

    /// The shelf's status line once it no longer begins with `progress`, waited for up to `ms`
    /// milliseconds of real time (the work runs on threads of its own); "<no result>" when it never
    /// changed.
    QString statusAfter(const QString& progress, int ms)
    {
        const auto ended = [this, &progress] {
            return shelf->status() && !shelf->status()->startsWith(progress);
        };
        if (!QTest::qWaitFor(ended, ms))
            return QStringLiteral("<no result>");
        return *shelf->status();
    }
};
