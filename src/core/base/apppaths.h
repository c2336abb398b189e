#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

// The support folder and its layout: "shelves.json", "Items" for everything Lumbrel produces (one
// fresh folder per producer), "ClipboardImages" for copied images. Every folder made here is
// owner-only (0700): what the user parks is nobody else's to read. Safe to use from any thread.
class AppPaths final
{
public:
    /// `support` is the folder everything lives in; it is created when first asked for.
    explicit AppPaths(const QString& support);
    AppPaths(const AppPaths&) = delete;
    AppPaths& operator=(const AppPaths&) = delete;

    /// The process's folders: $XDG_DATA_HOME/Lumbrel (~/.local/share/Lumbrel).
    static AppPaths& shared();
    static QString defaultSupport();

    /// The support folder, created 0700 with its missing parents (failures are silent). The first
    /// call also takes group and other access off a support folder that already exists, when it is
    /// a real folder of this user's (never through a symbolic link).
    QString support() const;
    /// "Items" in the support folder; not created here.
    QString generated() const;
    /// "ClipboardImages" in the support folder, created 0700 if missing.
    QString clipboardImages() const;
    /// "shelves.json" in the support folder.
    QString shelvesFile() const;

    /// A new empty folder generated/<UUID> (upper-case UUID), 0700 like any parent it creates; its
    /// path is returned even when creating it failed, so the caller's write reports the failure.
    QString tempDir() const;

    /// Deletes what Lumbrel made and no restored shelf shows: the folders of `generated` named by an
    /// upper-case UUID that hold none of `keeping` (compared with links resolved) and that no set-aside
    /// copy of a damaged shelves file ("shelves.json.damaged-…") names, and the "Clip N.png"
    /// and "Clip N M.png" files of `clipboardImages`. Any other name is left alone. The support folder
    /// is reached as the user arranged it; below it no symbolic link is ever followed: a link is
    /// removed itself, never what it points at, `generated` or `clipboardImages` being a link is left
    /// as it is, and nothing on another file system is entered. Never fails, never reports.
    void cleanUp(const QStringList& keeping) const;

private:
    QString m_support;
    mutable std::once_flag m_supportChecked;
};
