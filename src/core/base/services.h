#pragma once

class AppPaths;
class Pasteboard;
class Pointer;
class Scheduler;
class Screens;
class SettingsStore;
class SystemLog;
class Workspace;

// What the subsystems need of the desktop, handed to each at construction. The program
// wires it to the desktop; tests wire it to the fakes in tests/support.
struct Services
{
    Scheduler& scheduler;
    SettingsStore& settings;
    Pasteboard& clipboard;
    Pointer& pointer;
    Screens& screens;
    Workspace& workspace;
    SystemLog& log;
    const AppPaths& paths;
};
