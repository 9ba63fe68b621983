#pragma once

// Two salons on this process's test database and the gateway program serving it; sockets are
// real websocket connections to the program.
#include "tests/backend/realtime/SocketProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace brisq::test::realtime {

class RealtimeFixture : public ::testing::Test {
protected:
    // Accounts: :OA owner of salon A, :EA employee of salon A, :OB owner of salon B, :CL a
    // client of salon A. Appointments a1 (A, with :CL), a2 (A), b1 (B).
    void SetUp() override;

    static QString withIds(QString text);
    // A signed access token of an account tag, valid for `lifetimeSeconds` (may be negative).
    static QString tokenOf(const char *tag, qint64 lifetimeSeconds = 3600);
    // The same with more claims (e.g. "session_id", "app_metadata").
    static QString tokenWith(const char *tag, const QJsonObject &claims,
                             qint64 lifetimeSeconds = 3600);
    static QString anonKey();
    // Runs superuser SQL (account tags allowed); fails the test on error.
    static void sql(const char *statement);

    // An open connection with our anon key, speaking protocol `version` (vsn).
    std::unique_ptr<SocketProbe> connectSocket(const char *version = "1.0.0");
    // Joins `topic` and asserts the reply is ok; returns the subscription ids.
    QList<qint64> joinOk(SocketProbe &socket, const QString &topic, const QJsonArray &entries,
                         const QString &token);
};

// The payload's data of a postgres_changes message.
QJsonObject dataOf(const QJsonObject &message);
QString reasonOf(const QJsonObject &reply);

} // namespace brisq::test::realtime
