#pragma once

#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"

#include <QJsonObject>
#include <QStringList>

namespace brisq::test {

// Speaks /auth/v1 to a gateway the way the client library does (apikey + bearer).
class AuthClient {
public:
    explicit AuthClient(GatewayProcess &gateway)
        : m_gateway(gateway)
    {
    }

    HttpAnswer post(const QString &pathAndQuery, const QJsonObject &body,
                    const QByteArray &bearer = {}) const;
    HttpAnswer get(const QString &pathAndQuery, const QByteArray &bearer = {}) const;
    HttpAnswer put(const QString &pathAndQuery, const QJsonObject &body,
                   const QByteArray &bearer) const;

    HttpAnswer signUp(const QString &email, const QString &password,
                      const QJsonObject &data = {}) const;
    HttpAnswer signIn(const QString &email, const QString &password) const;
    HttpAnswer refresh(const QString &refreshToken) const;
    // Sends every (e-mail, password) sign-in at once, each on its own connection, and waits
    // for all the answers (in the same order).
    QList<HttpAnswer> signInAtOnce(const QList<QPair<QString, QString>> &credentials) const;

    // The e-mails written so far, oldest first, as text.
    QStringList outbox() const;
    // The first link of the newest e-mail.
    QUrl lastLink() const;

    GatewayProcess &gateway() const { return m_gateway; }

private:
    HttpAnswer call(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body,
                    const QByteArray &bearer) const;
    GatewayProcess &m_gateway;
};

// The claims of a token (not verified).
QJsonObject claimsOf(const QString &token);

} // namespace brisq::test
