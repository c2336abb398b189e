#pragma once

#include "core/platform/httpfetch.h"

#include <QNetworkAccessManager>

// HttpFetch on QNetworkAccessManager, careful with what it fetches: https only (plain http only to a
// loopback address), never from a cache, without cookies, redirects only within the same scheme
// and host, a deadline for the whole transfer, a cap on the body, status 200 only.
class QtHttpFetch final : public HttpFetch
{
public:
    static constexpr qint64 defaultLimit = qint64{64} * 1024;
    static constexpr int defaultTimeoutMs = 15000;

    explicit QtHttpFetch(int timeoutMs = defaultTimeoutMs, qint64 limit = defaultLimit);

    void get(const QUrl& url, Done done) override;

    /// Whether `url` may be fetched at all.
    static bool allowed(const QUrl& url);

private:
    QNetworkAccessManager m_manager;
    int m_timeoutMs;
    qint64 m_limit;
};
