#pragma once

#include "platform/mimecontents.h"
#include "platform/pasteboard.h"

#include <QMimeData>

#include <memory>

// A general pasteboard in memory: tests put QMimeData on it as another program would.
class FakePasteboard final : public Pasteboard
{
public:
    FakePasteboard() : m_data(std::make_unique<QMimeData>()) {}

    /// Replaces the content as another program would, raising the change count.
    void put(std::unique_ptr<QMimeData> data)
    {
        m_data = std::move(data);
        ++m_changeCount;
        Q_EMIT changed();
    }
    void putText(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        put(std::move(data));
    }
    const QMimeData& current() const { return *m_data; }

    qint64 changeCount() const override { return m_changeCount; }
    std::unique_ptr<PasteboardContents> contents() const override
    {
        return std::make_unique<MimeContents>(m_data.get());
    }
    void writeString(const QString& text) override { putText(text); }
    void writeUrls(const QList<QUrl>& urls) override
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        put(std::move(data));
    }
    void writeImage(const QImage& image) override
    {
        auto data = std::make_unique<QMimeData>();
        data->setImageData(image);
        put(std::move(data));
    }
    void clear() override { put(std::make_unique<QMimeData>()); }

private:
    std::unique_ptr<QMimeData> m_data;
    qint64 m_changeCount = 0;
};
