// The figures, identity and habits the backend computes for a client's record, through the
// gateway: what they count, and that only the salon's members may ask.
#include "shared_lib/clients/ClientRecordService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

// Each test builds its own clients and appointments directly through the fixture's insert, under
// the salon of `ownerId`, then asks `ClientRecordService` through the gateway as the owner, a
// staff member or another salon's owner.
class ClientRecordProceduresTest : public test::ServiceTest {
protected:
    // Month and day default to null variants, so the birthday columns stay empty unless a case
    // sets them; the name is stored exactly as passed, untrimmed.
    QString clientAccount(const QVariant &month = {}, const QVariant &day = {},
                          const QString &name = QStringLiteral("Lina Vargas"))
    {
        const QString id = newRowId();
        insert("clients",
               QVariantMap{
                   {"id", id}, {"full_name", name}, {"birth_month", month}, {"birth_day", day}});
        return id;
    }
    // An appointment of the client `daysFromNow` days away at 10:00 in the salon's zone.
    void booking(const QString &clientId, int daysFromNow, const QString &status, double price,
                 const QString &service = QStringLiteral("Coupe"), const QString &salon = QString())
    {
        // Moves the salon-zone 2000-01-01 10:00 forward by the days from 2000-01-01 to today's
        // local date, giving today at 10:00 in the salon's zone; if today were 2000-01-03,
        // `daysTo` is 2 and `day` is 2000-01-03 10:00.
        const QDateTime day = test::salonTime("2000-01-01T10:00")
                                  .addDays(QDate(2000, 1, 1).daysTo(QDate::currentDate()));
        // Every appointment has an empty employee and belongs to the owner's salon unless `salon`
        // names another.
        insert("appointments", QVariantMap{{"id", newRowId()},
                                           {"pro_id", salon.isEmpty() ? ownerId : salon},
                                           {"employee_id", ""},
                                           {"client_id", clientId},
                                           {"client_name", "Lina"},
                                           {"service_name", service},
                                           {"status", status},
                                           {"price", price},
                                           {"appointment_date", day.addDays(daysFromNow)}});
    }
};

} // namespace

// Spending counts only the past confirmed and completed visits (10000 + 20000 = 30000, two visits,
// average 15000); the future confirmed and pending ones make the 5000 forecast; no-show and
// cancelled rows count toward `total` only.
TEST_F(ClientRecordProceduresTest, FiguresCountEveryAppointmentAndTheVisits)
{
    const QString client = clientAccount();
    booking(client, -30, "confirmed", 10000);
    booking(client, -20, "completed", 20000);
    booking(client, -10, "no_show", 7000);
    booking(client, -5, "cancelled", 9000);
    booking(client, 5, "confirmed", 4000);
    booking(client, 6, "pending", 1000);
    // Neither of these two rows may reach the figures: one is another client's, the other another
    // salon's.
    booking(newRowId(), -3, "confirmed", 99000);                  // another client
    booking(client, -3, "confirmed", 99000, "Coupe", newRowId()); // another salon

    const ClientRecordService records(pro.get());
    const std::optional<ClientSummary> s = await(records.summary(client, ownerId));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->total, 6);
    EXPECT_EQ(s->spent, 30000);
    EXPECT_EQ(s->forecast, 5000);
    EXPECT_EQ(s->confirmed, 3);
    EXPECT_EQ(s->noShows, 1);
    EXPECT_EQ(s->avgBasket, 15000);
    ASSERT_TRUE(s->firstVisit && s->lastVisit);
    // The first and last visits are the -30 and -20 days rows, 10 days apart; the no-show at -10
    // is not a visit.
    EXPECT_EQ(s->firstVisit->daysTo(*s->lastVisit), 10);
    EXPECT_EQ(s->firstVisit->timeSpec(), Qt::LocalTime);

    // A client without appointments still gets a summary, with zero total and no first visit,
    // rather than no answer.
    const QString newcomer = clientAccount();
    const std::optional<ClientSummary> none = await(records.summary(newcomer, ownerId));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->total, 0);
    EXPECT_FALSE(none->firstVisit);
}

TEST_F(ClientRecordProceduresTest, HabitsComeFromTheVisitsInTheSalonsZone)
{
    // Visits at -7, -14, -21 and -28 days all fall on the same weekday at 10:00, three for "Coupe"
    // and the oldest for "Barbe".
    const QString client = clientAccount();
    for (int week = 1; week <= 4; ++week)
        booking(client, -7 * week, "confirmed", 1000 * week, week == 4 ? "Barbe" : "Coupe");
    booking(client, -2, "no_show", 500);
    booking(client, -1, "cancelled_by_client", 500);

    const std::optional<QVariantMap> h =
        await(ClientRecordService(pro.get()).habits(ownerId, client));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value("visits").toInt(), 4);
    EXPECT_DOUBLE_EQ(h->value("cadenceDays").toDouble(), 7.0);
    EXPECT_EQ(h->value("favoriteDowCount").toInt(), 4);
    EXPECT_EQ(h->value("favoriteDow").toInt(),
              QDate::currentDate().addDays(-7).dayOfWeek() % 7); // Qt: Sunday is 7
    EXPECT_EQ(h->value("typicalHour").toInt(), 10);
    EXPECT_EQ(h->value("topService").toString(), "Coupe");
    EXPECT_EQ(h->value("topServiceCount").toInt(), 3);
    // Only the four confirmed visits average: (1000 + 2000 + 3000 + 4000) / 4 = 2500; the no-show
    // and the client's cancellation are counted apart.
    EXPECT_DOUBLE_EQ(h->value("avgSpent").toDouble(), 2500);
    EXPECT_EQ(h->value("noShows").toInt(), 1);
    EXPECT_EQ(h->value("cancellations").toInt(), 1);
}

// The stored name has blanks around it, so each case also checks that identity trims it.
TEST_F(ClientRecordProceduresTest, IdentityKeepsOnlyARealBirthday)
{
    struct Case {
        const char *name;
        QVariant month, day;
        bool birthday;
    };
    const Case cases[] = {
        {"valid", 3, 4, true},
        {"month_zero", 0, 5, false},
        {"month_thirteen", 13, 1, false},
        {"day_thirty_two", 2, 32, false},
        {"no_month", QVariant(), 4, false},
    };
    const ClientRecordService records(pro.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString client = clientAccount(c.month, c.day, QStringLiteral("  Lina Vargas "));
        booking(client, -1, "confirmed", 0);
        const std::optional<ClientIdentity> identity = await(records.identity(client));
        ASSERT_TRUE(identity);
        EXPECT_EQ(identity->name, "Lina Vargas");
        EXPECT_EQ(identity->birthday.has_value(), c.birthday);
    }
}

// Staff ask with their owner's id; another salon's member is refused the figures and habits
// and learns nothing of the client's identity.
TEST_F(ClientRecordProceduresTest, OnlyTheSalonsMembersMayAsk)
{
    // Staff pass the owner's id as the salon; the stranger signs up as the owner of another salon
    // and passes the same id.
    const QString client = clientAccount(5, 6);
    booking(client, -1, "confirmed", 3000);
    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    const ClientRecordService byStaff(staff.get());
    EXPECT_EQ(await(byStaff.summary(client, ownerId))->total, 1);
    EXPECT_TRUE(await(byStaff.identity(client)));
    EXPECT_TRUE(await(byStaff.habits(ownerId, client)));

    auto stranger = test::makeGatewayClient(false);
    signUpOwner(*stranger);
    const ClientRecordService byStranger(stranger.get());
    const backend::Outcome<std::optional<ClientSummary>> figures =
        await(backend::outcomeOf(byStranger.summary(client, ownerId)));
    ASSERT_FALSE(figures.ok());
    // 42501 is the PostgreSQL code for insufficient privilege, so the refusal comes from the
    // backend rather than from an empty answer.
    EXPECT_TRUE(figures.errorText().contains("42501")) << figures.errorText().toStdString();
    const backend::Outcome<std::optional<QVariantMap>> habits =
        await(backend::outcomeOf(byStranger.habits(ownerId, client)));
    ASSERT_FALSE(habits.ok());
    EXPECT_TRUE(habits.errorText().contains("42501"));
    // Identity, unlike the figures and habits, answers a stranger with nothing rather than an
    // error.
    EXPECT_FALSE(await(byStranger.identity(client)));
    // Nor does naming a staff member's id instead of the owner's open the salon.
    EXPECT_FALSE(await(backend::outcomeOf(byStaff.summary(client, staffId))).ok());
}
