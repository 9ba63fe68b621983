#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {

// The signed-in user as the authentication service describes it. `raw` keeps every field
// of the reply, so a stored session loses nothing.
struct User {
    QString id;
    QString email;
    QVariantMap userMetadata;
    QVariantMap appMetadata;
    QVariantMap raw;

    // Throws ProtocolError when the map has no id.
    static User fromJson(const QVariantMap &json);
};

struct Session {
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    QDateTime expiresAt; // UTC
    User user;

    // True when the access token expires within `margin` of `now`.
    bool expiresWithin(const QDateTime &now, qint64 marginSeconds) const;

    // The token reply: access_token, refresh_token, expires_in/expires_at, user.
    // Throws ProtocolError when a field is missing.
    static Session fromJson(const QVariantMap &json, const QDateTime &now);
    QVariantMap toJson() const;
};

} // namespace brisq::backend
