#pragma once

#include "core/platform/mimecontents.h"

// A drop's data on X11: what MimeContents reads, and the file a drag source offers to write itself
// through X Direct Save (XdndDirectSave0), as a file promise. Valid only while the drop is handled:
// the exchange with the source happens inside it.
class X11DropContents final : public MimeContents
{
public:
    explicit X11DropContents(const QMimeData* data);

    /// 1 when the drag offers X Direct Save and Qt runs on X11, else 0.
    int filePromiseCount() const override;
    /// Asks the source to save its file into `folder` under its suggested name made safe, or takes
    /// the bytes the source hands over instead and writes them there. `delivered` follows once,
    /// queued to the main thread.
    void receivePromisedFiles(
        const QString& folder,
        std::function<void(const QString& path, const QString& error)> delivered) const override;

private:
    const QMimeData* m_raw;
};
