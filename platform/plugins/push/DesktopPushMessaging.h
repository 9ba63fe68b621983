#pragma once

#include "platform/plugins/PushMessaging.h"

namespace brisq::platform {

// Push messaging on this platform: Linux gives the program no push token, so token() and
// platformToken() answer none, the permission stays "not determined" (asking grants nothing)
// and push stays off. Messages still flow from an injected PushMessageSource, which is how
// tests deliver foreground, opened and launch messages.
class DesktopPushMessaging : public PushMessaging {
    Q_OBJECT
public:
    explicit DesktopPushMessaging(QObject *parent = nullptr);

    // Not owned; replaces the previous source.
    void setSource(PushMessageSource *source);

    QCoro::Task<std::optional<QString>> platformToken() override;
    QCoro::Task<std::optional<QString>> token() override;
    QCoro::Task<PushAuthorization> authorizationStatus() override;
    QCoro::Task<PushAuthorization> requestPermission() override;
    QCoro::Task<std::optional<PushMessage>> initialMessage() override;

private:
    QPointer<PushMessageSource> m_source;
};

} // namespace brisq::platform
