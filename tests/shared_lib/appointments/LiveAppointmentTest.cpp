// One appointment followed live through the real gateway and realtime: its row and its
// course as the backend changes them, a deleted row, the single read by id, and the
// overdue-deposit rule on the rows read for a viewer.
#include "shared_lib/services/AppointmentService.h"

#include "shared_lib/services/OverdueDepositCancels.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::waitUntil;

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class LiveAppointmentTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        service = std::make_unique<AppointmentService>(pro.get());
    }
    QString appointment(const QVariantMap &values = {})
    {
        QVariantMap row{{"id", newId()},
                        {"pro_id", ownerId},
                        {"employee_id", ownerId},
                        {"status", "confirmed"},
                        {"client_name", "Eva"},
                        // one hour apart: the backend refuses a person's overlapping bookings
                        {"appointment_date", QDateTime::currentDateTimeUtc()
                                                 .addDays(2)
                                                 .addSecs(3600 * ++made)
                                                 .toString(Qt::ISODateWithMs)}};
        row.insert(values);
        insert("appointments", row);
        return row.value("id").toString();
    }

    std::unique_ptr<AppointmentService> service;
    QObject owner;
    int made = 0;
};

} // namespace

TEST_F(LiveAppointmentTest, TheRowFollowsTheBackendAndEndsGoneWhenDeleted)
{
    const QString id = appointment();
    LiveAppointment *live = service->follow(id, QString(), &owner);
    EXPECT_EQ(live->state(), LiveAppointment::State::Waiting);
    ASSERT_TRUE(waitUntil([&] { return live->row().has_value(); }, 5000));
    EXPECT_EQ(live->row()->value("clientName"), "Eva"); // legacy form
    EXPECT_TRUE(live->row()->contains("date"));

    update("appointments", id, {{"client_name", "Eva Mora"}, {"status", "cancelled"}});
    ASSERT_TRUE(waitUntil(
        [&] { return live->row() && live->row()->value("clientName") == "Eva Mora"; }, 5000));
    EXPECT_EQ(live->row()->value("status"), "cancelled");

    await(admin->from("appointments").remove().eq("id", id).execute());
    ASSERT_TRUE(waitUntil([&] { return live->state() == LiveAppointment::State::Gone; }, 5000));
    EXPECT_FALSE(live->row().has_value());
}

TEST_F(LiveAppointmentTest, TheCourseFollowsItsSessionsBeingBookedAndCancelled)
{
    const QString series = newId();
    const QString first = appointment({{"series_id", series}, {"session_number", 1}});
    LiveAppointment *live = service->follow(first, series, &owner);
    ASSERT_TRUE(waitUntil([&] { return live->seriesLoaded(); }, 5000));
    EXPECT_EQ(live->seriesRows().size(), 1);

    const QString second = appointment({{"series_id", series}, {"session_number", 2}});
    ASSERT_TRUE(waitUntil([&] { return live->seriesRows().size() == 2; }, 5000));
    update("appointments", second, {{"status", "cancelled"}});
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QVariant &row : live->seriesRows())
                if (row.toMap().value("id") == second)
                    return row.toMap().value("status") == "cancelled";
            return false;
        },
        5000));
    appointment(); // another appointment, no course: not in the list
    EXPECT_EQ(live->seriesRows().size(), 2);
}

TEST_F(LiveAppointmentTest, OneAppointmentIsReadByIdAsALegacyMap)
{
    const QString id = appointment({{"service_name", "Coupe"}});
    const std::optional<QVariantMap> read = await(service->getAppointment(id));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->value("service"), "Coupe");
    EXPECT_FALSE(await(service->getAppointment(newId())).has_value());
    EXPECT_FALSE(await(service->getAppointment(QString())).has_value());

    transport->offline = true;
    EXPECT_ANY_THROW(await(service->getAppointment(id)));
}

// The overdue-deposit rule runs on the rows read for a viewer, wherever they were read: the
// live row of one reader and a copy another view read before the cancellation ended cancel the
// appointment once.
TEST_F(LiveAppointmentTest, AnOverdueDepositIsCancelledOnceWhateverShowsIt)
{
    const QString deadline =
        QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs);
    const QString id = appointment({{"prepayment_required", true},
                                    {"prepayment_status", "pending"},
                                    {"prepayment_deadline", deadline}});
    const QVariantList readBefore{onlyRow("appointments", "id", id)};
    const RoleInfo me{true, ownerId, QStringLiteral("owner"), ownerId};

    LiveAppointment *live = service->follow(id, QString(), &owner);
    ASSERT_TRUE(waitUntil([&] { return live->row().has_value(); }, 5000));
    live->setViewer(me);
    EXPECT_TRUE(OverdueDepositCancels::inFlight(id));
    EXPECT_EQ(OverdueDepositCancels::apply(me, readBefore, pro.get()), 0) << "on its way";
    ASSERT_TRUE(waitUntil([&] { return !OverdueDepositCancels::inFlight(id); }, 10000));
    const QVariantMap row = onlyRow("appointments", "id", id);
    EXPECT_EQ(row.value("status"), "cancelled");
    EXPECT_EQ(row.value("cancel_reason"), "prepayment_not_submitted");

    // A view that read the row before the cancellation ended shows it afterwards.
    EXPECT_EQ(OverdueDepositCancels::apply(me, readBefore, pro.get()), 0) << "already cancelled";
    // The live row has followed the cancellation: the rule has nothing more to do there.
    ASSERT_TRUE(waitUntil(
        [&] { return live->row() && live->row()->value("status") == "cancelled"; }, 5000));
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/appointments"), 1);
}
