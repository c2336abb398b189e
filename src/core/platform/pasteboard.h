#pragma once

#include "core/platform/pasteboardread.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class PasteboardContents;
class QMimeData;

// The general pasteboard (the CLIPBOARD selection): a change count, its contents, reading it
// without waiting on its owner, and writing.
class Pasteboard : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pasteboard)

public:
    explicit Pasteboard(QObject* parent = nullptr) : QObject(parent) {}
    ~Pasteboard() override = default;

    /// Goes up by at least one at every change of the content, by any program.
    virtual qint64 changeCount() const = 0;
    /// A snapshot reader of the current content; reads happen when asked, type by type, and may
    /// wait on the owner.
    virtual std::unique_ptr<PasteboardContents> contents() const = 0;

    using ReadDone = std::function<void(const PasteboardRead&)>;
    /// Asks the owner of the current content for its types, without waiting for the answer.
    /// `done` runs once, on the main thread, never from inside this call, within a bounded wait,
    /// unless `context` is destroyed first. An owner that left a request unanswered is not asked
    /// again until the owner changes: its requests end Unanswered at once.
    virtual void requestTypes(QObject* context, ReadDone done) = 0;
    /// Asks the same way for the bytes of `type`; more than `limit` bytes end TooLarge, and the
    /// transfer stops there.
    virtual void requestData(const QString& type, qint64 limit, QObject* context, ReadDone done) = 0;

    /// Each write replaces the whole content and raises the change count.
    virtual void writeString(const QString& text) = 0;
    virtual void writeUrls(const QList<QUrl>& urls) = 0;
    virtual void writeImage(const QImage& image) = 0;
    /// Offers every type `data` holds at once.
    virtual void writeData(std::unique_ptr<QMimeData> data) = 0;
    /// Empties the content, raising the change count.
    virtual void clear() = 0;

Q_SIGNALS:
    void changed();
};
