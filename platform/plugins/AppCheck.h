#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace brisq::platform {

// App Check: proves to the backend that requests come from the genuine application, through
// the platform's attestation provider.
class AppCheck : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void activate() = 0;
    virtual bool isActivated() const = 0;
    virtual bool hasAttestationProvider() const = 0;
    // A short description of the state, for logs: "inactive", "active", or why it cannot attest.
    virtual QString state() const = 0;
    virtual std::optional<QString> token() const = 0;
};

} // namespace brisq::platform
