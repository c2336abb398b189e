#pragma once

#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/base/services.h"
#include "fakepasteboard.h"
#include "fakes.h"
#include "memorysettingsstore.h"
#include "virtualscheduler.h"

#include <QTemporaryDir>

// Everything Services holds but the clock and the clipboard, on fakes: settings in memory, one
// 1920×1080 screen with the pointer at (500, 500), Lumbrel's folders in a temporary folder.
struct FakeServices
{
    /// Registered: the settings answer with Lumbrel's defaults; Unregistered: as before the first launch.
    enum class Defaults
    {
        Registered,
        Unregistered
    };

    explicit FakeServices(Defaults defaults = Defaults::Registered)
    {
        if (defaults == Defaults::Registered)
            Prefs::registerDefaults(settings);
    }

    /// The Services made of these, `scheduler` and `clipboard`; it refers to all of them, so they
    /// must outlive whatever is built on it.
    Services with(Scheduler& scheduler, Pasteboard& clipboard)
    {
        return {scheduler, settings, clipboard, pointer, screens, workspace, log, paths};
    }

    QTemporaryDir root;
    MemorySettingsStore settings;
    FakePointer pointer;
    FakeScreens screens;
    FakeWorkspace workspace;
    RecordingLog log;
    const AppPaths paths{root.path()};
};

// Services entirely on fakes, the clock moved by the test and the clipboard filled by it.
// Test fixtures derive from it and build what they test on `services`.
struct ServicesFixture : FakeServices
{
    explicit ServicesFixture(Defaults defaults = Defaults::Registered) : FakeServices(defaults) {}

    VirtualScheduler scheduler;
    FakePasteboard clipboard{scheduler};
    Services services = with(scheduler, clipboard);
};
