/*
 * Test helpers that write notification and appointment rows straight to the backend through an
 * admin gateway client, plus the sign-in of an owner whose onboarding is marked done. Every
 * backend helper awaits its request, so the row is written or read by the time it returns. New
 * rows get random UUIDs without braces as ids, which the tests then use to find cards and rows.
 */
#include "tests/apps/pro/screens/notifications/NotificationScreenSupport.h"

#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/TestDatabase.h"

#include <QUuid>

namespace brisq::test {

// makeGatewayClient(true) builds the client that every helper below goes through.
NotificationBackend::NotificationBackend()
    : m_admin(makeGatewayClient(true))
{
}

NotificationBackend::~NotificationBackend() = default;

QString NotificationBackend::notify(const QString &ownerId, const QString &type,
                                    const QVariantMap &data, const QVariant &employee,
                                    bool read)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // appointment_id is copied from data's appointmentId, so the row links to the appointment as
    // well as carrying the id in data; an absent key gives an invalid QVariant.
    const QVariantMap row{{"id", id},           {"pro_id", ownerId},
                          {"employee_id", employee}, {"type", type},
                          {"appointment_id", data.value("appointmentId")}, {"data", data},
                          {"read", read}};
    await(m_admin->from("pro_notifications").insert(row).execute());
    return id;
}

QString NotificationBackend::appointment(const QString &ownerId, const QVariantMap &values)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // These are the default appointment values. NotificationDetailTest's kStart is the same
    // instant as appointment_date.
    QVariantMap row{{"id", id},
                    {"pro_id", ownerId},
                    {"employee_id", ownerId},
                    {"client_name", "Aya Koné"},
                    {"service_name", "Tresses"},
                    {"appointment_date", QDateTime(QDate(2031, 5, 6), QTime(9, 0), Qt::UTC)},
                    {"duration", 60},
                    {"status", "confirmed"},
                    {"price", 15000}};
    // The caller's values overwrite matching defaults, so a test can change the status or add
    // fields such as notes.
    row.insert(values);
    await(m_admin->from("appointments").insert(row).execute());
    return id;
}

void NotificationBackend::markRead(const QString &id)
{
    const QVariantMap read{{"read", true}};
    await(m_admin->from("pro_notifications").update(read).eq("id", id).execute());
}

void NotificationBackend::remove(const QString &id)
{
    await(m_admin->from("pro_notifications").remove().eq("id", id).execute());
}

QVariantMap NotificationBackend::notificationRow(const QString &id)
{
    const QVariantList rows =
        await(m_admin->from("pro_notifications").select().eq("id", id).execute());
    // Returns an empty map when no row matches; exists() relies on that.
    return rows.isEmpty() ? QVariantMap() : rows.first().toMap();
}

bool NotificationBackend::exists(const QString &id)
{
    return !notificationRow(id).isEmpty();
}

TestAccount signInOwner(AppHarness &app)
{
    const TestAccount owner = app.createPro();
    // Marks onboarding done directly in the database before sign-in, so the app opens on its
    // screens instead of the first-run tour.
    TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set onboarding_completed = true where id = $1"),
        {owner.id});
    app.signIn(owner);
    return owner;
}

} // namespace brisq::test
