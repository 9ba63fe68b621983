#pragma once

#include <QObject>

namespace brisq::platform {

// Passkey (WebAuthn) sign-in. Registered for completeness; the application does not use it.
class Passkeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
};

// This platform has no system passkey service.
class UnsupportedPasskeys : public Passkeys {
    Q_OBJECT
public:
    using Passkeys::Passkeys;
    bool isSupported() const override { return false; }
};

} // namespace brisq::platform
