#pragma once

#include "platform/plugins/AppCheck.h"

namespace brisq::platform {

// App Check on this platform: activation is recorded, but Linux has no attestation provider,
// so there is never a token and the state says so.
class DesktopAppCheck : public AppCheck {
    Q_OBJECT
public:
    using AppCheck::AppCheck;

    void activate() override { m_activated = true; }
    bool isActivated() const override { return m_activated; }
    bool hasAttestationProvider() const override { return false; }
    QString state() const override
    {
        return m_activated ? QStringLiteral("active, no attestation provider on this platform")
                           : QStringLiteral("inactive");
    }
    std::optional<QString> token() const override { return std::nullopt; }

private:
    bool m_activated = false;
};

} // namespace brisq::platform
