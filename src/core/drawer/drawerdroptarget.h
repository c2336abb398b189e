#pragma once

#include <QPointer>

class AppPaths;
class DrawerModel;
class PasteboardContents;
class Scheduler;

// What a drag over a folder drawer may do, and where its drop goes: the application's own drags bring
// the files DragTracker noted, then dropped files, then promised files, then anything a shelf would
// take (text, links, image data) written as files. Shift held at the drop moves own and dropped files;
// everything else is copied. Holds the model weakly: once it is gone every drag is refused.
class DrawerDropTarget final
{
public:
    DrawerDropTarget(DrawerModel* model, Scheduler& scheduler, const AppPaths& paths);

    /// A drag entered or moved over the drawer: lights it and notes whether Shift is down. No
    /// operation for a folder unavailable or not answering, or the drawer's own entries; otherwise copy when
    /// the source allows it, else move.
    Qt::DropAction evaluate(bool fromThisDrawer, bool shift, Qt::DropActions possible);
    /// The drag left, was cancelled or ended elsewhere.
    void exited();
    /// The drop; `fromThisApp` when the drag started in one of our windows. True when it was taken.
    bool performed(const PasteboardContents& contents, bool fromThisApp, bool fromThisDrawer, bool shift);

private:
    QPointer<DrawerModel> m_model;
    Scheduler& m_scheduler;
    const AppPaths& m_paths;
};
