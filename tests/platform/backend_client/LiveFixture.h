#pragma once

// Salons signed up through the real client on the process's gateway, for the tests of live
// data (realtime channels, row streams) and of storage and functions.
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/RowIds.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace brisq::test {

struct SalonAccount {
    QString id;                                      // the owner's user id (the salon key)
    QString email;                                   // password "secret12"
    std::unique_ptr<backend::SupabaseClient> client; // signed in as the owner
    QString accessToken() const;
};

// Signs up a new salon owner through a client of `gateway` (default: the shared gateway).
SalonAccount signUpSalon(const QString &tag, const QUrl &gateway = {},
                         std::shared_ptr<backend::HttpTransport> transport = nullptr);

// An access token for `userId` signed with the cluster's secret, valid `lifetimeSeconds`.
QString signedToken(const QString &userId, qint64 lifetimeSeconds);

// Runs SQL as the database owner (trusted writes: no booking or chat checks) and returns the
// first column of the first row; fails the test on error.
QString sql(const QString &statement, const QVariantList &params = {});

// Spins the event loop until `done` holds or 15 s pass; returns `done()`.
bool spinUntil(const std::function<bool()> &done);

} // namespace brisq::test
