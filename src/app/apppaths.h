#pragma once

#include <QString>
#include <QStringList>

// The support folder and its layout: "shelves.json", "Items" for everything Lumbrel produces (one
// fresh folder per producer), "ClipboardImages" for copied images. Safe to use from any thread.
class AppPaths
{
public:
    /// `support` is the folder everything lives in; it is created when first asked for.
    explicit AppPaths(const QString& support);

    /// The process's folders: $XDG_DATA_HOME/Lumbrel (~/.local/share/Lumbrel).
    static AppPaths& shared();
    static QString defaultSupport();

    /// The support folder, created with its parents if missing (failures are silent).
    QString support() const;
    /// "Items" in the support folder; not created here.
    QString generated() const;
    /// "ClipboardImages" in the support folder, created if missing.
    QString clipboardImages() const;
    /// "shelves.json" in the support folder.
    QString shelvesFile() const;

    /// A new empty folder generated/<UUID> (upper-case UUID); its path is returned even when
    /// creating it failed, so the caller's write reports the failure.
    QString tempDir() const;

    /// Deletes every entry of `generated` that holds none of `keeping` (compared with links
    /// resolved), and empties `clipboardImages`. Never fails, never reports.
    void cleanUp(const QStringList& keeping) const;

private:
    QString m_support;
};
