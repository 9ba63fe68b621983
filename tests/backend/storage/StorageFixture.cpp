/*
 * Builds the shared state of the storage suites once: two owners signed up through the gateway and
 * one appointment per owner inserted straight into the database. The helpers then send uploads and
 * signing requests over HTTP with an account's token and count rows in storage.objects.
 * SetUpTestSuite must run before any helper is given ownerA or ownerB, because their tokens are
 * only filled there.
 */
#include "tests/backend/storage/StorageFixture.h"

#include "tests/support/TestDatabase.h"

#include <QJsonDocument>

namespace brisq::test {

// Static, so every test of a suite shares the two owners and appointments made in SetUpTestSuite.
Account StorageFixture::ownerA;
Account StorageFixture::ownerB;
QString StorageFixture::appointmentA;
QString StorageFixture::appointmentB;

namespace {

// Inserts a confirmed 30-minute appointment with the owner as both pro and employee, dated `day`
// days from now, and returns its id. When the insert yields no value it returns an empty string,
// which SetUpTestSuite asserts against.
QString appointmentOf(const QString &owner, int day)
{
    return TestDatabase::instance()
        .exec(QStringLiteral("insert into public.appointments"
                             " (pro_id, employee_id, client_name, appointment_date, duration,"
                             " status)"
                             " values ($1, $1, 'Client', now() + make_interval(days => $2), 30,"
                             " 'confirmed') returning id"),
              {owner, day})
        .scalar()
        .value_or(QString());
}

} // namespace

GatewayUsers &StorageFixture::users()
{
    // A function-local static: it is built against the shared gateway process on first call and
    // reused by every later test.
    static GatewayUsers users(GatewayProcess::shared());
    return users;
}

void StorageFixture::SetUpTestSuite()
{
    // Two owners give each test a caller plus a second salon whose objects must stay out of that
    // caller's reach.
    ownerA = users().signUpOwner();
    ownerB = users().signUpOwner();
    ASSERT_FALSE(ownerA.token.isEmpty());
    ASSERT_FALSE(ownerB.token.isEmpty());
    // Offsets of 10 and 11 days put both appointments in the future on different dates.
    appointmentA = appointmentOf(ownerA.id, 10);
    appointmentB = appointmentOf(ownerB.id, 11);
    ASSERT_FALSE(appointmentA.isEmpty());
    ASSERT_FALSE(appointmentB.isEmpty());
}

HttpAnswer StorageFixture::upload(const Account &as, const QString &path, const QByteArray &bytes,
                                  const QByteArray &contentType, bool upsert,
                                  const QByteArray &method)
{
    // Every upload carries these three headers. x-upsert is the literal "true" or "false", and
    // cache-control is the value that public reads are expected to echo back.
    return users().call(method, QStringLiteral("/storage/v1/object/") + path, as.token, bytes,
                        {{"Content-Type", contentType},
                         {"cache-control", "max-age=3600"},
                         {"x-upsert", upsert ? "true" : "false"}});
}

HttpAnswer StorageFixture::sign(const Account &as, const QString &path, qint64 seconds)
{
    // expiresIn is written as a JSON number. SigningTakesAWholePositiveDuration shows that a
    // string form is refused.
    return users().call("POST", QStringLiteral("/storage/v1/object/sign/") + path, as.token,
                        QJsonDocument(QJsonObject{{QStringLiteral("expiresIn"), double(seconds)}})
                            .toJson(QJsonDocument::Compact));
}

// Matches the exact bucket and name. value_or("0") turns a query that returns no value into a
// count of 0.
qint64 StorageFixture::rows(const QString &bucket, const QString &name)
{
    return TestDatabase::instance()
        .exec(QStringLiteral("select count(*) from storage.objects"
                             " where bucket_id = $1 and name = $2"),
              {bucket, name})
        .scalar()
        .value_or(QStringLiteral("0"))
        .toLongLong();
}

} // namespace brisq::test
