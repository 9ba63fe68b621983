#include "backend/gateway/realtime/CallerSockets.h"

namespace brisq::server::realtime {

QString CallerSockets::callerOf(const ChannelClaims &claims)
{
    // A user's tokens all have the role authenticated and the user's id; an API key has no id.
    return claims.role + QLatin1Char(':') + claims.claims.value(QLatin1String("sub")).toString();
}

bool CallerSockets::admit(const QString &caller)
{
    int &sockets = m_sockets[caller];
    if (sockets >= m_most)
        return false;
    ++sockets;
    return true;
}

void CallerSockets::release(const QString &caller)
{
    const auto found = m_sockets.find(caller);
    if (found != m_sockets.end() && --*found <= 0)
        m_sockets.erase(found);
}

} // namespace brisq::server::realtime
