/*
 * Keeps one process-wide list in a function-local static, created on first use; take() swaps in an
 * empty one.
 */
#include "core/interaction/dragtracker.h"

#include <utility>

namespace {

QList<QUrl>& current()
{
    static QList<QUrl> urls;
    return urls;
}

} // namespace

namespace DragTracker {

QList<QUrl> urls()
{
    return current();
}

void setUrls(const QList<QUrl>& urls)
{
    current() = urls;
}

QList<QUrl> take()
{
    return std::exchange(current(), {});
}

} // namespace DragTracker
