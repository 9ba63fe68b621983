#pragma once

#include "backend/common/Expected.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace brisq::server::realtime {

// Who a channel reads as: the verified access token of its join (a user's token, or one of
// the API keys, whose role is anon or service_role).
struct ChannelClaims {
    QString role;
    QByteArray claimsJson;
    QJsonObject claims;   // the same, read
    qint64 expiresAt = 0; // Unix seconds; 0 when the token has no expiry
    QString sessionId;    // the sign-in session the token belongs to; empty for the API keys

    // Whether the token has expired at `nowSeconds`.
    bool expired(qint64 nowSeconds) const { return expiresAt > 0 && nowSeconds >= expiresAt; }
};

// The claims of a valid token, else why it is refused.
Expected<ChannelClaims, QString> checkAccessToken(const QString &token, const QByteArray &jwtSecret,
                                                  qint64 nowSeconds);

} // namespace brisq::server::realtime
