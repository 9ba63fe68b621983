#pragma once

// A salon owner signed in on the process's gateway, the plug-ins the services reach (kept in
// memory), and a service-role client that plays the backend's other writers and inspects
// what reached the database.
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/analytics/MemoryAnalytics.h"
#include "platform/plugins/crash/MemoryCrashReporter.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace brisq::test {

// A fresh row id, as the backend makes them.
QString newRowId();

// "2030-01-07T09:00" read in Costa Rica's zone (the salons' market "cr").
QDateTime salonTime(const QString &localIso);

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs up a salon owner of market "cr" on `client`; returns its id.
    QString signUpOwner(backend::SupabaseClient &client);
    // A staff member of the owner's salon (its professionals row only).
    QString addStaff();
    // A staff member of the owner's salon with the role ("employee", "collaborator"), signed
    // in on a client of their own (through `through` when given); their id in `id`.
    std::unique_ptr<backend::SupabaseClient>
    signedInStaff(const QString &role, QString *id,
                  std::shared_ptr<RecordingTransport> through = nullptr);
    // A new client id the owner's salon knows (as when a member found the client by the full
    // phone number): the salon may book them and write to them.
    QString knownClient();

    // Service-role reads and writes.
    QVariantList rowsWhere(const QString &table, const QString &column, const QVariant &value);
    QVariantMap onlyRow(const QString &table, const QString &column, const QVariant &value);
    void insert(const QString &table, const QVariant &rows);
    void update(const QString &table, const QString &id, const QVariantMap &values);
    // One of the owner's appointments starting at `salonWallClock` ("confirmed" unless the
    // columns say otherwise), written with the service role.
    void appointment(const QString &salonWallClock, QVariantMap columns = {});
    // A client's review (the columns given) of an appointment of the owner's salon made for it
    // (cancelled, in 2000), written with the service role as the clients' side writes it.
    void clientReview(QVariantMap columns);

    platform::PluginRegistry registry;
    platform::MemoryPreferences *prefs = nullptr;
    platform::MemoryAnalytics *analytics = nullptr;
    platform::MemoryCrashReporter *crashes = nullptr;
    // The owner's requests go through it: tests may make it lose replies.
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    std::unique_ptr<backend::SupabaseClient> admin;
    std::unique_ptr<backend::SupabaseClient> pro;
    QString ownerId;
};

} // namespace brisq::test
