#pragma once

// Requests served by the REST handler on this process's test database (real PostgreSQL with
// the application's migrations), acting as the salons' owners, anonymous, or the service role.
#include "backend/gateway/rest/RestHandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brisq::server::rest::test {

struct Reply {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    QJsonValue json() const;
    QByteArray header(const QByteArray &name) const;
    QString code() const { return json()[QLatin1String("code")].toString(); }
};

struct As {
    QString role;
    QString sub; // empty: no user
};

class RestFixture : public ::testing::Test {
public:
    // Owners of two salons, with `professionals` rows.
    static const QString kOwnerA;
    static const QString kOwnerB;

protected:
    static void SetUpTestSuite();

    static As ownerA() { return {QStringLiteral("authenticated"), kOwnerA}; }
    static As ownerB() { return {QStringLiteral("authenticated"), kOwnerB}; }
    static As anon() { return {QStringLiteral("anon"), {}}; }
    static As service() { return {QStringLiteral("service_role"), {}}; }

    // `rawQuery` as it would appear in the URL (percent-encoded).
    Reply send(const QByteArray &method, const QString &path, const QByteArray &rawQuery = {},
               const QByteArray &body = {}, const As &as = service(),
               QList<QPair<QByteArray, QByteArray>> headers = {});
    Reply get(const QString &path, const QByteArray &rawQuery, const As &as = service(),
              QList<QPair<QByteArray, QByteArray>> headers = {})
    {
        return send("GET", path, rawQuery, {}, as, std::move(headers));
    }

    // Superuser SQL for set-up and checks; fails the test on error.
    static DbResult sql(const QString &statement, const QVariantList &params = {});
    // Several statements without parameters; fails the test on error.
    static void script(const QString &statements);
    static qint64 count(const QString &table, const QString &condition = QStringLiteral("true"),
                        const QVariantList &params = {});

    static RestHandler &handler();
};

// Percent-encodes a value for a query string (everything but unreserved characters).
QByteArray encode(const QString &value);

} // namespace brisq::server::rest::test
