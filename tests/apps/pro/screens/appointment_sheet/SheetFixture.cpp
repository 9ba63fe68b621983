/*
 * Gives the appointment sheet tests a signed-in owner, an admin gateway client for direct writes
 * and reads, and helpers that seed services, clients, staff members and appointments. The
 * constructor signs the owner in and installs the overlay host on the shown window before any test
 * body runs, so that sheets opened later have somewhere to appear. Each seeding helper fills in a
 * fresh UUID and the owner's id where the caller leaves them out. It then waits on the insert
 * through `admin`, so the row exists before the next step reads it.
 */
#include "tests/apps/pro/screens/appointment_sheet/SheetFixture.h"

#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/TestDatabase.h"

#include <QTimeZone>
#include <QUuid>

namespace brisq::test {

namespace {

// Ids are made on the client, so each helper can return the row's id without reading the insert
// back. Dropping the braces gives the bare hyphenated UUID form.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Members are built in declaration order, so `app` exists before `owner` is created from it.
// `admin` is the client that every seeding write and every check read goes through.
SheetFixture::SheetFixture()
    : owner(app.createPro())
    , admin(makeGatewayClient(true))
{
    app.signIn(owner);
    window.resize(1000, 900);
    // The overlay host must be on the window before any sheet opens; snackBar() finds the snack
    // bars through the root this installs.
    ui::OverlayHost::install(&window);
    window.show();
}

QString SheetFixture::addService(QVariantMap columns)
{
    // The id is always overwritten, so an "id" the caller gives is replaced. "pro_id" is kept when
    // given, which lets a test seed another catalogue.
    columns.insert("id", newId());
    if (!columns.contains("pro_id"))
        columns.insert("pro_id", owner.id);
    await(admin->from("services").insert(columns).execute());
    return columns.value("id").toString();
}

TestAccount SheetFixture::signInMember(const QString &role)
{
    // A second pro account becomes a salon member through a direct update that sets its role and
    // sets salon_id to the owner's id. Signing in afterwards leaves the application as the member,
    // not the owner.
    const TestAccount member = app.createPro(QStringLiteral("ci"), QStringLiteral("Fanta"));
    TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = $2, salon_id = $3 where id = $1"),
        {member.id, role, owner.id});
    app.signIn(member);
    return member;
}

QString SheetFixture::addClient(const QString &fullName, const QString &phone, bool known)
{
    const QString id = newId();
    await(admin->from("clients")
              .insert(QVariantMap{{"id", id}, {"full_name", fullName}, {"phone", phone}})
              .execute());
    // A known client is one with an earlier appointment at the owner's salon: a cancelled one 30
    // days back at 09:00, which appointments() leaves out.
    if (known)
        addAppointment(
            {{"client_id", id}, {"status", "cancelled"}, {"appointment_date", salonDay(-30, 9)}});
    return id;
}

void SheetFixture::addAppointment(QVariantMap columns)
{
    if (!columns.contains("id"))
        columns.insert("id", newId());
    // pro_id is always the owner's, even when the caller gives one, while id, employee_id and
    // status are only defaulted.
    columns.insert("pro_id", owner.id);
    if (!columns.contains("employee_id"))
        columns.insert("employee_id", owner.id);
    if (!columns.contains("status"))
        columns.insert("status", "confirmed");
    await(admin->from("appointments").insert(columns).execute());
}

QVariantList SheetFixture::appointments()
{
    // Cancelled rows are excluded, including the past visit that addClient seeds for known
    // clients. Rows come ordered by appointment_date.
    return await(admin->from("appointments")
                     .select()
                     .eq("pro_id", owner.id)
                     .neq("status", "cancelled")
                     .order("appointment_date", true)
                     .execute());
}

QVariantMap SheetFixture::onlyRow(const QString &table, const QString &column,
                                  const QVariant &value)
{
    const QVariantList rows = await(admin->from(table).select().eq(column, value).execute());
    // A count other than one fails the test but does not stop it; with no row, value(0) gives an
    // empty map.
    EXPECT_EQ(rows.size(), 1) << table.toStdString();
    return rows.value(0).toMap();
}

QDateTime SheetFixture::salonDay(int days, int hour, int minute)
{
    // Today is taken from the UTC clock. For example, salonDay(1, 14, 30) on UTC day D gives D+1
    // at 14:30 UTC.
    const QDate day = QDateTime::currentDateTimeUtc().date().addDays(days);
    return QDateTime(day, QTime(hour, minute), Qt::UTC);
}

QString SheetFixture::snackBar() const
{
    ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
    // Empty when no snack bar is currently shown.
    return bar ? bar->text() : QString();
}

} // namespace brisq::test
