/*
 * Reports the screens in global space and emits changed() when the set, the primary or a geometry
 * changes. The signal carries nothing: receivers ask all() or main() again, which read Qt's
 * current state, as nothing is cached here.
 */
#include "platform/qt/qtscreens.h"

#include "core/platform/globalspace.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

ScreenInfo describe(const QScreen* screen, double primaryBottom)
{
    // QRect's bottom() is one short of the edge; QRectF of the QRect is exact.
    return {GlobalSpace::fromX11(QRectF(screen->geometry()), primaryBottom),
            GlobalSpace::fromX11(QRectF(screen->availableGeometry()), primaryBottom)};
}

} // namespace

QtScreens::QtScreens(QObject* parent) : QObject(parent)
{
    // Without a QGuiApplication nothing is connected, so changed() is not emitted later either.
    const auto* app = qGuiApp;
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        Q_EMIT changed();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &QtScreens::changed);
    // The conversion of every screen is measured from the primary's bottom edge, so a new primary
    // moves them all.
    connect(app, &QGuiApplication::primaryScreenChanged, this, &QtScreens::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void QtScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::changed);
}

double QtScreens::primaryBottom()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 0;
    const QRect g = primary->geometry();
    // A primary at y 0 and 1080 high gives 1080, where QRect::bottom() would give 1079.
    return double(g.y()) + double(g.height());
}

QList<ScreenInfo> QtScreens::all() const
{
    QList<ScreenInfo> result;
    const double bottom = primaryBottom();
    // The primary goes first and is skipped in the loop below, so it is not listed twice.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        result.append(describe(primary, bottom));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            result.append(describe(screen, bottom));
    }
    return result;
}

std::optional<ScreenInfo> QtScreens::main() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return std::nullopt;
    return describe(primary, primaryBottom());
}
