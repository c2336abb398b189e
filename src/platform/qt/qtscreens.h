#pragma once

#include "core/platform/screens.h"

class QScreen;

#include <QObject>

// Qt's screens, turned into global space; says when a screen comes, goes or changes its size.
class QtScreens final : public QObject, public Screens
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtScreens)

public:
    explicit QtScreens(QObject* parent = nullptr);

    QList<ScreenInfo> all() const override;
    std::optional<ScreenInfo> main() const override;

    /// The X11 y of the primary screen's bottom edge: what GlobalSpace converts with.
    static double primaryBottom();

Q_SIGNALS:
    void changed();

private:
    void watch(QScreen* screen);
};
