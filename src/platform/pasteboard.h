#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class PasteboardContents;

// The general pasteboard (the CLIPBOARD selection): a change count, its contents, and writing.
class Pasteboard : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pasteboard)

public:
    explicit Pasteboard(QObject* parent = nullptr) : QObject(parent) {}
    ~Pasteboard() override = default;

    /// Goes up by at least one at every change of the content, by any program.
    virtual qint64 changeCount() const = 0;
    /// A snapshot reader of the current content; reads happen when asked, type by type.
    virtual std::unique_ptr<PasteboardContents> contents() const = 0;

    /// Each write replaces the whole content and raises the change count.
    virtual void writeString(const QString& text) = 0;
    virtual void writeUrls(const QList<QUrl>& urls) = 0;
    virtual void writeImage(const QImage& image) = 0;
    /// Empties the content, raising the change count.
    virtual void clear() = 0;

Q_SIGNALS:
    void changed();
};
