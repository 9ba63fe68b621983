#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::platform {

// The display part of a push message; either text may be absent.
struct PushNotification {
    std::optional<QString> title;
    std::optional<QString> body;
};

struct PushMessage {
    QString messageId;
    std::optional<PushNotification> notification; // none for a data-only message
    QVariantMap data;
};

enum class PushAuthorization { NotDetermined, Denied, Authorized, Provisional };

// Where push messages come from. The platform's push service would feed it; on this platform
// nothing does, and tests deliver foreground, opened and launch messages through it.
class PushMessageSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void deliverForeground(const PushMessage &message) { Q_EMIT foreground(message); }
    void deliverOpened(const PushMessage &message) { Q_EMIT opened(message); }
    // The message whose tap launched the application; handed out once.
    std::optional<PushMessage> launchMessage;

Q_SIGNALS:
    void foreground(const PushMessage &message);
    void opened(const PushMessage &message);
};

// Push messaging: tokens, permission, and the messages received while the application is in
// front (onMessage), tapped to bring it to the front (onMessageOpenedApp) or that launched it
// (initialMessage).
class PushMessaging : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The machine's own push token (APNs on Apple machines); without it push stays off.
    virtual QCoro::Task<std::optional<QString>> platformToken() = 0;
    // The messaging token the backend pushes to.
    virtual QCoro::Task<std::optional<QString>> token() = 0;
    virtual QCoro::Task<PushAuthorization> authorizationStatus() = 0;
    virtual QCoro::Task<PushAuthorization> requestPermission() = 0;
    virtual QCoro::Task<std::optional<PushMessage>> initialMessage() = 0;

Q_SIGNALS:
    void onMessage(const PushMessage &message);
    void onMessageOpenedApp(const PushMessage &message);
    void onTokenRefresh(const QString &token);
};

} // namespace brisq::platform
