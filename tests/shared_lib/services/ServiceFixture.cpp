/*
 * Gives every service test an in-memory set of plug-ins, a service-role client (admin) and a
 * signed-up salon owner whose client (pro) sends through the shared recording transport. SetUp
 * registers the plug-ins and makes the registry active before either client is built, then signs
 * the owner up; TearDown waits for the owner's requests to drain before clearing the active
 * registry. The helpers write and read rows with admin and block on each request through await, so
 * a row exists before the next step of a test runs. appointment and clientReview tie rows to
 * ownerId, so they need SetUp to have run.
 */
#include "tests/shared_lib/services/ServiceFixture.h"

#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

#include <QTimeZone>
#include <QUuid>

namespace brisq::test {

QString newRowId()
{
    // WithoutBraces gives the bare form, so the text can be written into id columns and compared
    // with ids read back.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QDateTime salonTime(const QString &localIso)
{
    // A string without an offset is read as a wall-clock time; setTimeZone then keeps those fields
    // and attaches the zone, so "2030-01-07T09:00" stays 09:00 there, which is 15:00 UTC at that
    // zone's -06:00 offset.
    QDateTime local = QDateTime::fromString(localIso, Qt::ISODate);
    local.setTimeZone(QTimeZone("America/Costa_Rica"));
    return local;
}

void ServiceTest::SetUp()
{
    // The fields keep the plug-ins so tests can inspect them, for example crashes->reports.
    prefs = new platform::MemoryPreferences;
    analytics = new platform::MemoryAnalytics;
    crashes = new platform::MemoryCrashReporter;
    registry.registerPlugin(QStringLiteral("MemoryPreferences"), prefs);
    registry.registerPlugin(QStringLiteral("MemoryAnalytics"), analytics);
    registry.registerPlugin(QStringLiteral("MemoryCrashReporter"), crashes);
    platform::PluginRegistry::setActive(&registry);

    admin = makeGatewayClient(true);
    // Only the owner's client shares the fixture's transport, so TearDown counts only the owner's
    // requests and tests can make only them lose replies.
    pro = makeGatewayClient(false, {}, transport);
    // Runs last because signUpOwner writes the owner's professionals row through admin.
    ownerId = signUpOwner(*pro);
}

void ServiceTest::TearDown()
{
    // A view's request nobody waits for (a read mark) may still run: its task goes on with the
    // owner's client, which must outlive it.
    EXPECT_TRUE(waitUntil([this] { return transport->inFlight() == 0; }, 10000))
        << transport->inFlight() << " requests of the owner still running";
    // Cleared only after the wait, so a late task still finds the plug-ins.
    platform::PluginRegistry::setActive(nullptr);
}

QString ServiceTest::signUpOwner(backend::SupabaseClient &client)
{
    const QVariantMap metadata{{"account_type", "pro"},        {"first_name", "Ana"},
                               {"last_name", "Mora"},          {"full_name", "Ana Mora"},
                               {"business_name", "Salon Ana"}, {"market", "cr"}};
    const backend::AuthResponse r =
        await(client.auth().signUp(uniqueEmail(QStringLiteral("owner")), "secret12", metadata));
    EXPECT_TRUE(r.session.has_value());
    // With no user the id is empty, the update matches no row and the empty id is returned; the
    // check above has already failed the test.
    const QString id = r.user ? r.user->id : QString();
    update(QStringLiteral("professionals"), id, {{"market", "cr"}});
    return id;
}

QString ServiceTest::addStaff()
{
    // Staff made here have no sign-in, so the id is generated rather than taken from an auth user.
    const QString id = newRowId();
    insert(QStringLiteral("professionals"), QVariantMap{{"id", id},
                                                        {"salon_id", ownerId},
                                                        {"role", "employee"},
                                                        {"full_name", "Lu Staff"},
                                                        {"market", "cr"}});
    return id;
}

std::unique_ptr<backend::SupabaseClient>
ServiceTest::signedInStaff(const QString &role, QString *id,
                           std::shared_ptr<RecordingTransport> through)
{
    std::unique_ptr<backend::SupabaseClient> client =
        makeGatewayClient(false, {}, through ? through : std::make_shared<RecordingTransport>());
    *id = signUpOwner(*client);
    update(QStringLiteral("professionals"), *id, {{"salon_id", ownerId}, {"role", role}});
    return client;
}

QString ServiceTest::knownClient()
{
    const QString id = newRowId();
    // Written straight to the database, not through admin, into the private schema's link table.
    TestDatabase::instance().exec(
        QStringLiteral("insert into private.salon_client_links (salon_id, client_id)"
                       " values ($1, $2)"),
        {ownerId, id});
    return id;
}

QVariantList ServiceTest::rowsWhere(const QString &table, const QString &column,
                                    const QVariant &value)
{
    return await(admin->from(table).select().eq(column, value).execute());
}

QVariantMap ServiceTest::onlyRow(const QString &table, const QString &column, const QVariant &value)
{
    const QVariantList rows = rowsWhere(table, column, value);
    // An empty result returns an empty map, so callers read null values instead of indexing an
    // empty list.
    EXPECT_EQ(rows.size(), 1) << table.toStdString() << " where " << column.toStdString();
    return rows.isEmpty() ? QVariantMap{} : rows.first().toMap();
}

void ServiceTest::insert(const QString &table, const QVariant &rows)
{
    await(admin->from(table).insert(rows).execute());
}

void ServiceTest::update(const QString &table, const QString &id, const QVariantMap &values)
{
    await(admin->from(table).update(values).eq("id", id).execute());
}

void ServiceTest::appointment(const QString &salonWallClock, QVariantMap columns)
{
    // pro_id and the date always overwrite the caller's columns; status is defaulted only when
    // absent.
    columns.insert("pro_id", ownerId);
    columns.insert("appointment_date", salonTime(salonWallClock));
    if (!columns.contains("status"))
        columns.insert("status", "confirmed");
    insert("appointments", columns);
}

void ServiceTest::clientReview(QVariantMap columns)
{
    // Fresh ids per call, so every review has its own appointment and client.
    const QString appointmentId = newRowId();
    const QString clientId = newRowId();
    appointment(QStringLiteral("2000-01-03T10:00"), {{"id", appointmentId},
                                                     {"client_id", clientId},
                                                     {"status", "cancelled"}});
    columns.insert("pro_id", ownerId);
    columns.insert("appointment_id", appointmentId);
    columns.insert("client_id", clientId);
    insert("reviews", columns);
}

} // namespace brisq::test
