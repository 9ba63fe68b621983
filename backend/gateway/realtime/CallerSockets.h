#pragma once

#include "backend/gateway/realtime/AccessToken.h"

#include <QHash>
#include <QString>

namespace brisq::server::realtime {

// How many websockets hold channels joined with each caller's token, at most `most` each: a
// signed-in user (by the user's id, whichever session's token) or an API key (by its role). A
// websocket counts for a caller from its first join with that caller's token until it closes.
class CallerSockets {
public:
    explicit CallerSockets(int most)
        : m_most(most)
    {
    }

    // The caller a token's claims name.
    static QString callerOf(const ChannelClaims &claims);
    // Counts one more websocket for `caller`; false, counting nothing, when it holds `most`.
    bool admit(const QString &caller);
    void release(const QString &caller);
    int most() const { return m_most; }

private:
    int m_most;
    QHash<QString, int> m_sockets;
};

} // namespace brisq::server::realtime
