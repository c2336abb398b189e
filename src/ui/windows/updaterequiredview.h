#pragma once

#include <QWidget>

// What the tray menu shows instead of everything else while an update is required: why, a way to
// the new version, and Quit.
class UpdateRequiredView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateRequiredView)

public:
    explicit UpdateRequiredView(QWidget* parent = nullptr);

Q_SIGNALS:
    void offerRequested();
    void quitRequested();
};
