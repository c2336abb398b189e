#pragma once

#include "core/platform/loginitem.h"

#include <QList>

// Starts at login or not, as the test says; a failure set by the test refuses every change.
class FakeLoginItem final : public LoginItem
{
public:
    bool isEnabled() const override { return enabled; }
    std::optional<QString> setEnabled(bool on) override
    {
        requests.append(on);
        if (failure)
            return failure;
        enabled = on;
        return std::nullopt;
    }

    bool enabled = false;
    std::optional<QString> failure;
    QList<bool> requests;
};
