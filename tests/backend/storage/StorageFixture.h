#pragma once

#include "tests/backend/storage/GatewayUsers.h"

#include <gtest/gtest.h>

namespace brisq::test {

// Two salon owners signed in on the gateway program, each with an appointment of their salon.
class StorageFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    static GatewayUsers &users();
    static Account ownerA, ownerB;
    static QString appointmentA, appointmentB;

    // POST (or PUT) /storage/v1/object/<path>, where path is "bucket/name".
    static HttpAnswer upload(const Account &as, const QString &path, const QByteArray &bytes,
                             const QByteArray &contentType = "image/jpeg", bool upsert = false,
                             const QByteArray &method = "POST");
    // POST /storage/v1/object/sign/<path> {"expiresIn": seconds}.
    static HttpAnswer sign(const Account &as, const QString &path, qint64 seconds);
    // Rows of storage.objects with this bucket and name.
    static qint64 rows(const QString &bucket, const QString &name);
};

} // namespace brisq::test
