/*
 * Passes messages from an injected source on to the base class's handlers and gives fixed empty
 * answers to every token and permission query.
 */
#include "platform/plugins/push/DesktopPushMessaging.h"

namespace brisq::platform {

DesktopPushMessaging::DesktopPushMessaging(QObject *parent)
    : PushMessaging(parent)
{
}

void DesktopPushMessaging::setSource(PushMessageSource *source)
{
    // Drops every connection from the old source to this object so its messages stop arriving
    // here.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (!source)
        return;
    connect(source, &PushMessageSource::foreground, this, &PushMessaging::onMessage);
    connect(source, &PushMessageSource::opened, this, &PushMessaging::onMessageOpenedApp);
}

QCoro::Task<std::optional<QString>> DesktopPushMessaging::platformToken()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DesktopPushMessaging::token()
{
    co_return std::nullopt;
}

QCoro::Task<PushAuthorization> DesktopPushMessaging::authorizationStatus()
{
    co_return PushAuthorization::NotDetermined;
}

QCoro::Task<PushAuthorization> DesktopPushMessaging::requestPermission()
{
    co_return PushAuthorization::NotDetermined;
}

QCoro::Task<std::optional<PushMessage>> DesktopPushMessaging::initialMessage()
{
    std::optional<PushMessage> message;
    // The swap moves the launch message out of the source, so it is delivered once and later calls
    // get none; a destroyed source leaves the QPointer null and also gives none.
    if (m_source)
        std::swap(message, m_source->launchMessage);
    co_return message;
}

} // namespace brisq::platform
