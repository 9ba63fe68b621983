#pragma once

#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"

#include <QJsonObject>

namespace brisq::test {

// A signed-in account of the gateway under test.
struct Account {
    QString id;
    QByteArray token; // access token
    QString email;
    QString password;
};

// Speaks to the gateway program the way the client library does (apikey + bearer), plus the
// plain GETs of links and raw requests whose target is sent byte for byte.
class GatewayUsers {
public:
    explicit GatewayUsers(GatewayProcess &gateway)
        : m_gateway(gateway)
    {
    }

    // A new salon owner with a fresh address (sign-up as a professional).
    Account signUpOwner() const;
    HttpAnswer signIn(const QString &email, const QString &password) const;

    // `bearer` empty: the anonymous key only.
    HttpAnswer call(const QByteArray &method, const QString &pathAndQuery,
                    const QByteArray &bearer = {}, const QByteArray &body = {},
                    QList<QPair<QByteArray, QByteArray>> headers = {}) const;
    // A GET without any key or token, as an image cache fetches a link.
    HttpAnswer plainGet(const QString &pathAndQuery) const;
    // One request whose target is written exactly as given (no client-side normalisation).
    HttpAnswer raw(const QByteArray &method, const QByteArray &target, const QByteArray &bearer,
                   const QByteArray &contentType = {}, const QByteArray &body = {}) const;

    // The files under the storage folder (every stored version).
    int storedFiles() const;

    GatewayProcess &gateway() const { return m_gateway; }

private:
    GatewayProcess &m_gateway;
};

// A unique e-mail address for this run.
QString freshEmail(const QString &prefix);

} // namespace brisq::test
