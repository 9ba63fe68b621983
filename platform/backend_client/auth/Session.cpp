#include "platform/backend_client/auth/Session.h"

#include "platform/backend_client/common/BackendError.h"

namespace brisq::backend {

User User::fromJson(const QVariantMap &json)
{
    User u;
    u.id = json.value(QStringLiteral("id")).toString();
    if (u.id.isEmpty())
        throw ProtocolError(QStringLiteral("Malformed user in the authentication reply: no id"));
    u.email = json.value(QStringLiteral("email")).toString();
    u.userMetadata = json.value(QStringLiteral("user_metadata")).toMap();
    u.appMetadata = json.value(QStringLiteral("app_metadata")).toMap();
    u.raw = json;
    return u;
}

bool Session::expiresWithin(const QDateTime &now, qint64 marginSeconds) const
{
    return !expiresAt.isValid() || now.secsTo(expiresAt) <= marginSeconds;
}

Session Session::fromJson(const QVariantMap &json, const QDateTime &now)
{
    Session s;
    s.accessToken = json.value(QStringLiteral("access_token")).toString();
    s.refreshToken = json.value(QStringLiteral("refresh_token")).toString();
    s.tokenType = json.value(QStringLiteral("token_type"), QStringLiteral("bearer")).toString();
    if (s.accessToken.isEmpty() || s.refreshToken.isEmpty())
        throw ProtocolError(QStringLiteral("Malformed session in the authentication reply"));
    bool ok = false;
    const qint64 expiresAt = json.value(QStringLiteral("expires_at")).toLongLong(&ok);
    if (ok && expiresAt > 0) {
        s.expiresAt = QDateTime::fromSecsSinceEpoch(expiresAt, Qt::UTC);
    } else {
        const qint64 expiresIn = json.value(QStringLiteral("expires_in")).toLongLong(&ok);
        if (!ok || expiresIn <= 0)
            throw ProtocolError(QStringLiteral("Malformed session: no expiry"));
        s.expiresAt = now.toUTC().addSecs(expiresIn);
    }
    s.user = User::fromJson(json.value(QStringLiteral("user")).toMap());
    return s;
}

QVariantMap Session::toJson() const
{
    return {
        {QStringLiteral("access_token"), accessToken},
        {QStringLiteral("refresh_token"), refreshToken},
        {QStringLiteral("token_type"), tokenType},
        {QStringLiteral("expires_at"), expiresAt.toSecsSinceEpoch()},
        {QStringLiteral("user"), user.raw},
    };
}

} // namespace brisq::backend
