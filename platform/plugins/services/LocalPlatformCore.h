#pragma once

#include "platform/plugins/PlatformCore.h"

namespace brisq::platform {

// The service core on this platform: the service plug-ins work locally, so initialising only
// records the options (once per process).
class LocalPlatformCore : public PlatformCore {
    Q_OBJECT
public:
    using PlatformCore::PlatformCore;

    bool isInitialized() const override { return m_initialized; }
    bool initialize(const QVariantMap &options) override
    {
        if (m_initialized)
            return false;
        m_initialized = true;
        m_options = options;
        return true;
    }
    QVariantMap options() const override { return m_options; }

private:
    bool m_initialized = false;
    QVariantMap m_options;
};

} // namespace brisq::platform
