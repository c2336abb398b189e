/*
 * Fetches a small body over HTTP and hands it to a callback, with std::nullopt for a failure.
 * get() filters the URL through allowed(), then hangs its deadline, redirect, size and finish
 * handlers on the reply. They share `body` and `failed` through shared pointers, and those that
 * stop a transfer go through `fail`, so that an accepted URL gets its result from one place, the
 * finished handler.
 */
#include "platform/qt/qthttpfetch.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

bool isLoopback(const QString& host)
{
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool sameSite(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host();
}

} // namespace

QtHttpFetch::QtHttpFetch(int timeoutMs, qint64 limit) : m_timeoutMs(timeoutMs), m_limit(limit)
{
    // No cookie jar to fill, no disk cache to read.
    m_manager.setCookieJar(nullptr);
    m_manager.setCache(nullptr);
    m_manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

bool QtHttpFetch::allowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopback(url.host());
}

void QtHttpFetch::get(const QUrl& url, Done done)
{
    if (!allowed(url)) {
        // Queued, so that the callback does not run before get() returns; with m_manager as
        // context it is dropped if the fetcher goes first.
        QTimer::singleShot(0, &m_manager, [done] { done(std::nullopt); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_timeoutMs);

    QNetworkReply* reply = m_manager.get(request);
    auto body = std::make_shared<QByteArray>();
    auto failed = std::make_shared<bool>(false);
    // The flag is set before abort(), because abort() emits finished() and that handler reads it.
    auto fail = [reply, failed] {
        *failed = true;
        reply->abort();
    };
    const qint64 limit = m_limit;
    // The transfer timeout restarts with every byte; a trickling server must still end in time.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, fail);
    deadline->start(m_timeoutMs);

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, url, fail](const QUrl& target) {
        // Compared with the first URL, not the previous hop.
        if (sameSite(target, url))
            Q_EMIT reply->redirectAllowed();
        else
            fail();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, fail] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            fail();
    });
    // Counts the bytes even when no Content-Length was sent. Under the default cap of 65536, 60000
    // held and 6000 waiting make 66000, so the transfer stops before they are appended.
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, body, limit, fail] {
        if (body->size() + reply->bytesAvailable() > limit) {
            fail();
            return;
        }
        body->append(reply->readAll());
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, failed, limit, done] {
        reply->deleteLater();
        // Without an HTTP answer the attribute is empty and reads as 0, which is not 200.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*failed || reply->error() != QNetworkReply::NoError || status != 200) {
            done(std::nullopt);
            return;
        }
        if (body->size() + reply->bytesAvailable() > limit) {
            done(std::nullopt);
            return;
        }
        body->append(reply->readAll());
        done(*body);
    });
}
