#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

// Fetches small documents from the web for the program's own use (the update feed).
class HttpFetch
{
public:
    /// The body of a complete answer of status 200; nothing for every kind of failure.
    using Done = std::function<void(const std::optional<QByteArray>& body)>;

    HttpFetch() = default;
    virtual ~HttpFetch() = default;
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    /// Sends a GET for `url` and calls `done` once on the main thread, never from inside this call.
    virtual void get(const QUrl& url, Done done) = 0;
};
