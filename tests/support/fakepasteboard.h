#pragma once

#include "core/platform/mimecontents.h"
#include "core/platform/pasteboard.h"
#include "core/platform/scheduler.h"

#include <QMimeData>
#include <QPointer>

#include <memory>

// A general pasteboard in memory: tests put QMimeData on it as another program would. Reads are
// answered on the scheduler, at once or after the owner's delay, with the platform's bounded wait
// and its rule for an owner that left a request unanswered.
class FakePasteboard final : public Pasteboard
{
public:
    /// How long the platform waits for an owner's answer.
    static constexpr double kWait = 2.0;

    explicit FakePasteboard(Scheduler& scheduler)
        : m_scheduler(scheduler), m_data(std::make_unique<QMimeData>())
    {
    }

    /// Replaces the content as another program would, raising the change count. The new owner
    /// answers at once.
    void put(std::unique_ptr<QMimeData> data)
    {
        m_data = std::move(data);
        ++m_changeCount;
        m_delay = 0;
        m_unanswered = false;
        Q_EMIT changed();
    }
    void putText(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        put(std::move(data));
    }
    /// The owner of the current content answers `seconds` after each request; beyond kWait it
    /// never does.
    void answerAfter(double seconds) { m_delay = seconds; }
    const QMimeData& current() const { return *m_data; }
    /// Every request so far, in order: "types", or the type asked for.
    const QStringList& requests() const { return m_requests; }
    /// The limit of the last request for data.
    qint64 lastLimit() const { return m_lastLimit; }

    qint64 changeCount() const override { return m_changeCount; }
    std::unique_ptr<PasteboardContents> contents() const override
    {
        return std::make_unique<MimeContents>(m_data.get());
    }
    void requestTypes(QObject* context, ReadDone done) override
    {
        m_requests.append(QStringLiteral("types"));
        answer(context, std::move(done), [this] { return MimeContents(m_data.get()).answerTypes(); });
    }
    void requestData(const QString& type, qint64 limit, QObject* context, ReadDone done) override
    {
        m_requests.append(type);
        m_lastLimit = limit;
        answer(context, std::move(done),
               [this, type, limit] { return MimeContents(m_data.get()).answerData(type, limit); });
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
    void writeData(std::unique_ptr<QMimeData> data) override { put(std::move(data)); }
    void clear() override { put(std::make_unique<QMimeData>()); }

private:
    void answer(QObject* context, ReadDone done, std::function<PasteboardRead()> read)
    {
        const QPointer<QObject> guard(context);
        const qint64 owner = m_changeCount;
        PasteboardRead unanswered;
        unanswered.status = PasteboardRead::Status::Unanswered;
        if (m_unanswered) {
            m_scheduler.after(0, [guard, done, unanswered] {
                if (guard)
                    done(unanswered);
            });
            return;
        }
        const bool answers = m_delay <= kWait;
        m_scheduler.after(answers ? m_delay : kWait, [this, guard, done, read, owner, answers, unanswered] {
            if (!answers && owner == m_changeCount)
                m_unanswered = true;
            if (!guard)
                return;
            if (!answers)
                done(unanswered);
            else
                done(owner == m_changeCount ? read() : PasteboardRead());
        });
    }

    Scheduler& m_scheduler;
    std::unique_ptr<QMimeData> m_data;
    qint64 m_changeCount = 0;
    double m_delay = 0;
    bool m_unanswered = false;
    QStringList m_requests;
    qint64 m_lastLimit = 0;
};
