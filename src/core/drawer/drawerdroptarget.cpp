/*
 * Decides what a drag over a drawer may do and turns its drop into files for the model. evaluate()
 * lights the drawer during the drag, exited() or performed() puts the light out, and performed()
 * tries the sources of files in a fixed order, ending at the first that applies. The model does
 * the transfer as a job, so a drop reported as taken may still fail later.
 */
#include "core/drawer/drawerdroptarget.h"

#include "core/actions/filetransfer.h"
#include "core/actions/itemfiles.h"
#include "core/base/apppaths.h"
#include "core/drawer/drawermodel.h"
#include "core/interaction/dragtracker.h"
#include "core/platform/pasteboardcontents.h"
#include "core/shelves/shelf.h"

#include <QCoreApplication>

DrawerDropTarget::DrawerDropTarget(DrawerModel* model, Scheduler& scheduler, const AppPaths& paths)
    : m_model(model), m_scheduler(scheduler), m_paths(paths)
{
}

Qt::DropAction DrawerDropTarget::evaluate(bool fromThisDrawer, bool shift, Qt::DropActions possible)
{
    if (!m_model || !m_model->acceptsDrops() || fromThisDrawer)
        return Qt::IgnoreAction;
    m_model->setTargeted(true);
    m_model->setMoveMode(shift);
    return possible & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction;
}

void DrawerDropTarget::exited()
{
    if (m_model)
        m_model->setTargeted(false);
}

bool DrawerDropTarget::performed(const PasteboardContents& contents, bool fromThisApp, bool fromThisDrawer,
                                 bool shift)
{
    if (!m_model)
        return false;
    m_model->setTargeted(false);
    // Checked again here, because the folder may have stopped answering since the last evaluate().
    if (!m_model->acceptsDrops() || fromThisDrawer)
        return false;
    if (fromThisApp && !DragTracker::urls().isEmpty()) {
        m_model->take(DragTracker::take(), shift);
        return true;
    }
    if (const QList<QUrl> files = contents.fileUrls(); !files.isEmpty()) {
        m_model->take(files, shift);
        return true;
    }
    if (const int unnamable = contents.unnamableFileCount(); unnamable > 0) {
        // The drop holds files but no usable path, so no job starts: with 3 such files the summary
        // is built from 3 failures and nothing done.
        FileTransfer::Result none;
        none.failed = unnamable;
        m_model->flash(FileTransfer::summary(none, shift, m_model->folder()));
        return true;
    }
    if (contents.filePromiseCount() > 0) {
        // The callback keeps its own weak pointer instead of using this object, since the drawer
        // may be gone when a file arrives. Each call hands over one path, and an empty path means
        // failure.
        const QPointer<DrawerModel> model = m_model;
        contents.receivePromisedFiles(m_paths.tempDir(), [model](const QString& path, const QString&) {
            if (!model)
                return;
            if (path.isEmpty())
                model->flash(QCoreApplication::translate("DrawerDropTarget", "Couldn’t add that"));
            else
                model->take({QUrl::fromLocalFile(path)}, false);
        });
        return true;
    }
    // Whatever a shelf makes of the rest becomes files: a link "Link.txt", a text "Text.txt", an image
    // the "Image.png" the shelf wrote.
    Shelf scratch(m_scheduler, m_paths);
    if (!scratch.receive(contents) || scratch.items().isEmpty())
        return false;
    // Shift is ignored here: these files were made for the drop, so there is no source to move.
    m_model->take(ItemFiles::fileUrls(scratch.items(), m_paths), false);
    return true;
}
