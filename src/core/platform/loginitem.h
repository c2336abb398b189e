#pragma once

#include <QString>

#include <optional>

// Whether Lumbrel starts when the user logs in.
class LoginItem
{
public:
    LoginItem() = default;
    virtual ~LoginItem() = default;
    LoginItem(const LoginItem&) = delete;
    LoginItem& operator=(const LoginItem&) = delete;

    /// True when the session will start this program at login.
    virtual bool isEnabled() const = 0;
    /// Starts or stops this program at login; none when done, else the reason it could not,
    /// for the user to read. A failure leaves the previous state.
    virtual std::optional<QString> setEnabled(bool enabled) = 0;
};
