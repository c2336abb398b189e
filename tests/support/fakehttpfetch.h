#pragma once

#include "core/platform/httpfetch.h"

#include <QList>

// Keeps every request open until the test answers it.
class FakeHttpFetch final : public HttpFetch
{
public:
    struct Request
    {
        QUrl url;
        Done done;
    };

    void get(const QUrl& url, Done done) override
    {
        ++sent;
        pending.append({url, std::move(done)});
    }

    /// Answers the oldest open request with `body`, or with a failure.
    void answer(const std::optional<QByteArray>& body)
    {
        const Request request = pending.takeFirst();
        request.done(body);
    }

    QList<Request> pending;
    int sent = 0;
};
