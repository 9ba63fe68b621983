// The agenda's state against the real gateway: what each role loads for a range and the
// filters, days in the salon's zone (whatever the machine's), the overdue-deposit rule (and
// the refusal of a reader), a slow earlier load that must not overwrite a newer one, and the
// appointment a notification opens, the side data read again by the retry (a chosen person's
// services among them), the chat badges of the cards that can show them, and the month
// calendar's counts beside the selected day's rows.
#include "apps/pro/screens/calendar/CalendarController.h"

#include "platform/backend_client/testkit/ManualClock.h"
#include "shared_lib/services/AgendaService.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/OverdueDepositCancels.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/services/StaffService.h"
#include "shared_lib/services/UnavailabilityService.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>
#include <QUuid>

#include <algorithm>

namespace brisq::app {
// A provider as a failure prints it.
void PrintTo(const ProviderChoice &choice, std::ostream *out)
{
    *out << int(choice.filter.kind) << ' ' << choice.filter.personId.toStdString() << " \""
         << choice.fullName.toStdString() << "\" " << choice.role.toStdString();
}
} // namespace brisq::app

using namespace brisq;
using namespace brisq::app;
using brisq::test::await;
using brisq::test::waitUntil;

namespace {

// A week of the future: Monday 11 March 2030 to Sunday 17 March.
const QDate kMonday(2030, 3, 11);

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString utc(QDate day, QTime time)
{
    return QDateTime(day, time, Qt::UTC).toString(Qt::ISODateWithMs);
}

QStringList idsOf(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &row : rows)
        ids.append(row.toMap().value("id").toString());
    ids.sort();
    return ids;
}

QStringList sorted(QStringList ids)
{
    ids.sort();
    return ids;
}

class CalendarControllerTest : public test::ServiceTest {
protected:
    // An appointment of the salon, written as the backend's other writers would.
    QString appointment(const QString &employeeId, const QString &date,
                        const QVariantMap &values = {})
    {
        QVariantMap row{{"id", newId()},          {"pro_id", ownerId},
                        {"employee_id", employeeId}, {"client_id", ""},
                        {"client_name", "Maria"},  {"service_name", "Coupe"},
                        {"appointment_date", date}, {"duration", 30},
                        {"status", "confirmed"}};
        row.insert(values);
        insert("appointments", row);
        return row.value("id").toString();
    }

    // A second account made a staff member of the salon with the role; signed in on `client`.
    QString signUpMember(backend::SupabaseClient &client, const QString &role)
    {
        const QString id = signUpOwner(client);
        update("professionals", id, {{"role", role}, {"salon_id", ownerId}});
        return id;
    }

    std::unique_ptr<CalendarController> controllerOn(backend::SupabaseClient *client,
                                                     QDate day = kMonday.addDays(2))
    {
        return std::make_unique<CalendarController>(
            CalendarOptions{.initialDate = day, .initialAppointmentId = {}, .client = client});
    }

    static QStringList loadedIds(const CalendarController &c)
    {
        QStringList ids;
        for (const QVariantList &day : c.events())
            ids += idsOf(day);
        ids.sort();
        return ids;
    }

    static void loadShown(CalendarController &c) { await(c.reload()); }

    QString statusOf(const QString &id) { return onlyRow("appointments", "id", id).value("status").toString(); }
    QString reasonOf(const QString &id)
    {
        return onlyRow("appointments", "id", id).value("cancel_reason").toString();
    }
};

} // namespace

TEST_F(CalendarControllerTest, LoadsTheShownWeekWithTheFilters)
{
    const QString staff = addStaff();
    const QString serviceX = newId();
    insert("services", QVariantMap{{"id", serviceX}, {"pro_id", ownerId}, {"name", "Coloration"},
                                   {"duration", 45}});
    const QString mine = appointment(ownerId, utc(kMonday, QTime(15, 0)));
    const QString theirs = appointment(staff, utc(kMonday.addDays(1), QTime(15, 0)));
    const QString ofX = appointment(staff, utc(kMonday.addDays(6), QTime(15, 0)),
                                    {{"service_id", serviceX}});
    appointment(ownerId, utc(kMonday.addDays(-1), QTime(15, 0))); // the Sunday before
    appointment(ownerId, utc(kMonday.addDays(7), QTime(15, 0)));  // the Monday after

    const auto agenda = controllerOn(pro.get(), kMonday.addDays(6)); // a Sunday
    EXPECT_EQ(agenda->agendaDays(), (AgendaDays{kMonday, kMonday.addDays(7)}));
    loadShown(*agenda);
    EXPECT_TRUE(agenda->isOwner());
    EXPECT_EQ(agenda->minServiceDuration(), 30); // services load in the start sequence only
    EXPECT_EQ(loadedIds(*agenda), sorted({mine, theirs, ofX}));
    EXPECT_EQ(idsOf(agenda->eventsOn(kMonday)), QStringList{mine});
    EXPECT_EQ(agenda->loadedDays(), agenda->agendaDays());
    EXPECT_FALSE(agenda->loadFailed());

    agenda->setProviderFilter({ProviderFilter::Kind::Me, {}});
    loadShown(*agenda);
    EXPECT_EQ(loadedIds(*agenda), QStringList{mine});

    agenda->setProviderFilter(ProviderFilter::person(staff));
    loadShown(*agenda);
    EXPECT_EQ(loadedIds(*agenda), sorted({theirs, ofX}));

    agenda->setProviderFilter({});
    agenda->setServiceFilter(serviceX);
    loadShown(*agenda);
    EXPECT_EQ(loadedIds(*agenda), QStringList{ofX});

    // The day view of Tuesday, the month of the focused day.
    agenda->setServiceFilter({});
    agenda->selectDay(kMonday.addDays(1));
    agenda->setView(CalendarController::View::Day);
    loadShown(*agenda);
    EXPECT_EQ(loadedIds(*agenda), QStringList{theirs});
    agenda->setView(CalendarController::View::Month);
    EXPECT_EQ(agenda->agendaDays(), (AgendaDays{QDate(2030, 3, 1), QDate(2030, 4, 1)}));
}

TEST_F(CalendarControllerTest, ACollaboratorLoadsOnlyItsOwnAppointments)
{
    auto member = test::makeGatewayClient(false);
    const QString me = signUpMember(*member, "collaborator");
    const QString own = appointment(me, utc(kMonday, QTime(15, 0)));
    appointment(ownerId, utc(kMonday, QTime(16, 0)));

    const auto agenda = controllerOn(member.get());
    agenda->setProviderFilter(ProviderFilter{}); // "all" does not widen a collaborator's view
    loadShown(*agenda);
    EXPECT_FALSE(agenda->seesWholeSalon());
    EXPECT_EQ(loadedIds(*agenda), QStringList{own});
}

TEST_F(CalendarControllerTest, DaysAreTheSalonsCalendarDays)
{
    // The salon is in Costa Rica (market "cr"); the machine is not.
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    // 23:30 on Monday in Costa Rica is already Tuesday in UTC.
    const QString lateMonday = appointment(ownerId, "2030-03-12T05:30:00.000Z");
    // 06:30 UTC is Monday 00:30 there, 05:30 UTC still Sunday 23:30.
    const QString earlyMonday = appointment(ownerId, "2030-03-11T06:30:00.000Z");
    const QString lateSunday = appointment(ownerId, "2030-03-11T05:30:00.000Z"); // Sunday 23:30

    const auto agenda = controllerOn(pro.get());
    loadShown(*agenda);
    EXPECT_EQ(idsOf(agenda->eventsOn(kMonday)), sorted({earlyMonday, lateMonday}));
    EXPECT_FALSE(loadedIds(*agenda).contains(lateSunday)); // before the week's first midnight
    EXPECT_EQ(agenda->atSalon(QDateTime(kMonday, QTime(12, 0), Qt::UTC)).time(), QTime(6, 0));
}

TEST_F(CalendarControllerTest, ANotificationsAppointmentIsOpenedOnItsSalonDayOnceLoaded)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QString late = appointment(ownerId, "2030-03-12T05:30:00.000Z"); // Monday 23:30 there
    const QString elsewhere = appointment(ownerId, utc(kMonday.addDays(14), QTime(15, 0)));
    const auto agenda = controllerOn(pro.get(), kMonday.addDays(-30));
    QStringList opened;
    QObject watching; // the slot's context: gone before `opened`
    QObject::connect(
        agenda.get(), &CalendarController::openAppointmentWanted, &watching,
        [&opened](const QVariantMap &row) { opened.append(row.value("id").toString()); });
    agenda->start();
    ASSERT_TRUE(waitUntil([&] { return agenda->loadedDays().has_value() && !agenda->isLoading(); },
                          20000));

    agenda->openAppointmentAt(QDateTime::fromString("2030-03-12T05:30:00.000Z", Qt::ISODateWithMs),
                              late);
    EXPECT_EQ(agenda->selectedDay(), kMonday);
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }, 20000));
    EXPECT_EQ(opened, QStringList{late});

    // Asked on a day it is not on: nothing opens once that day is loaded.
    agenda->openAppointmentAt(QDateTime(kMonday, QTime(15, 0), Qt::UTC), elsewhere);
    ASSERT_TRUE(waitUntil([&] { return !agenda->isLoading(); }, 20000));
    agenda->selectDay(kMonday.addDays(14));
    ASSERT_TRUE(waitUntil([&] { return !agenda->isLoading() &&
                                       agenda->loadedDays()->contains({kMonday.addDays(14), kMonday.addDays(15)}); },
                          20000));
    EXPECT_EQ(opened, QStringList{late});
}

TEST_F(CalendarControllerTest, OverdueDepositsOfFutureAppointmentsAreCancelled)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString overdue = now.addSecs(-3600).toString(Qt::ISODateWithMs);
    const QVariantMap deposit{{"prepayment_required", true}, {"prepayment_deadline", overdue}};
    auto with = [&deposit](const char *status) {
        QVariantMap values = deposit;
        values.insert("prepayment_status", status);
        return values;
    };
    const QString notSubmitted = appointment(ownerId, utc(kMonday, QTime(15, 0)), with("pending"));
    const QString rejected = appointment(ownerId, utc(kMonday, QTime(16, 0)), with("rejected"));
    const QString submitted = appointment(ownerId, utc(kMonday, QTime(17, 0)), with("submitted"));
    const QString past = appointment(ownerId, now.addDays(-2).toString(Qt::ISODateWithMs),
                                     with("pending"));

    const auto agenda = controllerOn(pro.get());
    await(agenda->loadDays({now.date().addDays(-7), kMonday.addDays(7)}));
    // A second request while the first is on its way starts nothing.
    const QVariantMap row = agenda->eventsOn(kMonday).first().toMap();
    EXPECT_TRUE(shared::OverdueDepositCancels::inFlight(notSubmitted));
    EXPECT_EQ(shared::OverdueDepositCancels::apply(agenda->role(), QVariantList{row}, pro.get()),
              0);
    ASSERT_TRUE(waitUntil(
        [&] {
            return !shared::OverdueDepositCancels::inFlight(notSubmitted) &&
                   !shared::OverdueDepositCancels::inFlight(rejected);
        },
        10000));
    EXPECT_EQ(statusOf(notSubmitted), "cancelled");
    EXPECT_EQ(reasonOf(notSubmitted), "prepayment_not_submitted");
    EXPECT_EQ(statusOf(rejected), "cancelled");
    EXPECT_EQ(reasonOf(rejected), "prepayment_rejected");
    EXPECT_EQ(statusOf(submitted), "confirmed");
    EXPECT_EQ(statusOf(past), "confirmed");
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/appointments"), 2); // once per appointment

    // The rows shown keep their old status; the next load shows the cancellation.
    loadShown(*agenda);
    const QVariantList monday = agenda->eventsOn(kMonday);
    const auto shown = std::find_if(monday.cbegin(), monday.cend(), [&](const QVariant &row) {
        return row.toMap().value("id") == notSubmitted;
    });
    ASSERT_NE(shown, monday.cend());
    EXPECT_EQ(shown->toMap().value("status").toString(), "cancelled");
}

// The rule belongs to the rows, not to a view: two agendas and a card showing one overdue
// appointment cancel it once.
TEST_F(CalendarControllerTest, ViewsShowingOneOverdueAppointmentCancelItOnce)
{
    const QVariantMap overdue{
        {"prepayment_required", true},
        {"prepayment_status", "pending"},
        {"prepayment_deadline",
         QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs)}};
    const QString id = appointment(ownerId, utc(kMonday, QTime(15, 0)), overdue);

    const auto phone = controllerOn(pro.get());
    const auto desktop = controllerOn(pro.get());
    loadShown(*phone);
    loadShown(*desktop);
    shared::AppointmentService cards(pro.get());
    QObject cardOwner;
    shared::LiveAppointment *card = cards.follow(id, QString(), &cardOwner);
    ASSERT_TRUE(waitUntil([&] { return card->row().has_value(); }, 10000));
    card->setViewer(phone->role());

    ASSERT_TRUE(waitUntil(
        [&] { return !shared::OverdueDepositCancels::inFlight(id) && statusOf(id) == "cancelled"; },
        10000));
    // A later load of both agendas reads the cancelled row: nothing more is sent.
    loadShown(*phone);
    loadShown(*desktop);
    EXPECT_FALSE(shared::OverdueDepositCancels::inFlight(id));
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/appointments"), 1);
}

TEST_F(CalendarControllerTest, AReaderNeverCancelsAndTheBackendRefusesIt)
{
    auto member = test::makeGatewayClient(false);
    const QString me = signUpMember(*member, "employee");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QVariantMap overdue{{"prepayment_required", true},
                              {"prepayment_status", "pending"},
                              {"prepayment_deadline", now.addSecs(-3600).toString(Qt::ISODateWithMs)}};
    const QString owners = appointment(ownerId, utc(kMonday, QTime(15, 0)), overdue);
    const QString own = appointment(me, utc(kMonday, QTime(16, 0)), overdue);

    const auto agenda = controllerOn(member.get());
    loadShown(*agenda);
    EXPECT_TRUE(agenda->seesWholeSalon());
    EXPECT_EQ(loadedIds(*agenda), sorted({owners, own})); // the employee reads the salon
    EXPECT_FALSE(shared::OverdueDepositCancels::inFlight(owners)); // never started
    ASSERT_TRUE(waitUntil([&] { return !shared::OverdueDepositCancels::inFlight(own); }, 10000));
    EXPECT_EQ(statusOf(own), "cancelled");
    EXPECT_EQ(statusOf(owners), "confirmed");

    // Asked directly, the backend changes nothing of an appointment the employee does not
    // perform, and the refusal reaches the caller.
    EXPECT_THROW(await(shared::BookingService(member.get())
                           .cancelAppointment(owners, "prepayment_not_submitted")),
                 std::exception);
    EXPECT_EQ(statusOf(owners), "confirmed");
}

TEST_F(CalendarControllerTest, ASlowEarlierLoadDoesNotOverwriteANewerOne)
{
    backend::testkit::ManualClock clock(QDateTime::currentDateTimeUtc(), false);
    backend::Clock::setInstance(&clock);
    const QString first = appointment(ownerId, utc(kMonday, QTime(15, 0)));
    const QString second = appointment(ownerId, utc(kMonday.addDays(7), QTime(15, 0)));
    const auto agenda = controllerOn(pro.get());
    await(agenda->loadDays({kMonday, kMonday.addDays(1)})); // role known, nothing pending

    // The first week's answer is lost on the way: its load waits to try again.
    bool lost = false;
    transport->loseReply = [&lost](const backend::HttpRequest &r) {
        const bool lose = !lost && r.url.path().endsWith("/rest/v1/appointments");
        lost = lost || lose;
        return lose;
    };
    QCoro::Task<void> slow = agenda->loadDays({kMonday, kMonday.addDays(7)});
    ASSERT_TRUE(waitUntil([&] { return clock.pendingWaits() == 1; }, 10000));
    await(agenda->loadDays({kMonday.addDays(7), kMonday.addDays(14)}));
    EXPECT_EQ(loadedIds(*agenda), QStringList{second});

    clock.advance(std::chrono::milliseconds(600)); // the first week is read after all
    await(std::move(slow));
    backend::Clock::setInstance(nullptr);
    EXPECT_EQ(transport->count("GET", "/rest/v1/appointments"), 4);
    EXPECT_EQ(loadedIds(*agenda), QStringList{second});
    EXPECT_EQ(agenda->loadedDays(), (AgendaDays{kMonday.addDays(7), kMonday.addDays(14)}));
    EXPECT_FALSE(agenda->isLoading());
    Q_UNUSED(first);
}

TEST_F(CalendarControllerTest, TheStartReadsStaffServicesAndOpensTheAskedAppointment)
{
    const QString staff = addStaff();
    insert("services", QVariantList{QVariantMap{{"pro_id", ownerId}, {"name", "Coupe"}, {"duration", 45}},
                                    QVariantMap{{"pro_id", ownerId}, {"name", "Frange"}, {"duration", 20}}});
    const QString asked = appointment(staff, utc(kMonday.addDays(2), QTime(15, 0)));

    const auto agenda = std::make_unique<CalendarController>(CalendarOptions{
        .initialDate = kMonday.addDays(2), .initialAppointmentId = asked, .client = pro.get()});
    QVariantList opened;
    QObject watching; // the slot's context: gone before `opened`
    QObject::connect(agenda.get(), &CalendarController::openAppointmentWanted, &watching,
                     [&opened](const QVariantMap &row) { opened.append(row); });
    agenda->start();
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }, 20000));
    EXPECT_EQ(opened.first().toMap().value("id").toString(), asked);
    EXPECT_EQ(agenda->services().size(), 2);
    EXPECT_EQ(agenda->filterServices().size(), 2);
    EXPECT_EQ(agenda->minServiceDuration(), 20);
    const QList<ProviderChoice> providers = agenda->providers();
    ASSERT_EQ(providers.size(), 3);
    EXPECT_EQ(providers[0].filter.kind, ProviderFilter::Kind::All);
    EXPECT_EQ(providers[1].filter.kind, ProviderFilter::Kind::Me);
    EXPECT_EQ(providers[2].filter, ProviderFilter::person(staff));
    EXPECT_EQ(providers[2].fullName, "Lu Staff");

    // A staff member's services: offered alone when that person is chosen, with the salon's.
    // The list is emptied on the choice and filled by its own read, beside the day's.
    agenda->setProviderFilter(ProviderFilter::person(staff));
    EXPECT_TRUE(waitUntil([&] { return agenda->filterServices().size() == 2; }, 20000))
        << agenda->filterServices().size() << " services offered"; // the staff's none, then the salon's
}

// A member's agenda lists whoever else serves in the salon: the owner by name (their row is not
// among the owner's staff), the member once as "me". Every member's days are closed by the
// salon's closures as well as by their own rules, never by the owner's personal days off.
TEST_F(CalendarControllerTest, AMembersAgendaListsTheOwnerAndIsClosedByTheSalonsClosures)
{
    const QString colleague = addStaff();
    const QDate wednesday = kMonday.addDays(2);
    const QDate thursday = kMonday.addDays(3);
    const QDate friday = kMonday.addDays(4);
    const auto closed = [](const QString &pro, const char *scope, QDate day) {
        return QVariantMap{{"pro_id", pro},
                           {"type", "punctual"},
                           {"scope", scope},
                           {"start_date", day.toString(Qt::ISODate)},
                           {"full_day", true}};
    };
    insert("unavailabilities",
           QVariantList{closed(ownerId, "shop", wednesday), closed(ownerId, "personal", thursday)});
    const auto started = [](CalendarController &agenda) {
        QSignalSpy spy(&agenda, &CalendarController::started);
        agenda.start();
        return waitUntil([&] { return spy.size() == 1; }, 20000);
    };

    struct Case {
        const char *role;
        bool listsProviders;
    };
    QStringList members;
    for (const Case &c : {Case{"employee", true}, Case{"collaborator", false}}) {
        QString me;
        auto member = signedInStaff(c.role, &me);
        members.append(me);
        update("professionals", me, {{"full_name", "Zoé Membre"}});
        insert("unavailabilities", closed(me, "personal", friday));

        const auto agenda = controllerOn(member.get(), wednesday);
        ASSERT_TRUE(started(*agenda)) << c.role;
        EXPECT_TRUE(agenda->isClosedAllDay(wednesday)) << c.role << ": the salon is closed";
        EXPECT_FALSE(agenda->isClosedAllDay(thursday)) << c.role << ": the owner's day off";
        EXPECT_TRUE(agenda->isClosedAllDay(friday)) << c.role << ": the member's own day off";

        QList<ProviderChoice> expected;
        if (c.listsProviders) {
            expected = {{ProviderFilter{}, {}, {}},
                        {ProviderFilter{ProviderFilter::Kind::Me, {}}, {}, {}},
                        {ProviderFilter::person(ownerId), "Ana Mora", "owner"},
                        {ProviderFilter::person(colleague), "Lu Staff", "employee"}};
        }
        EXPECT_EQ(agenda->providers(), expected) << c.role;
    }

    // The owner's agenda is closed by all the owner's rules, and lists the staff.
    const auto owners = controllerOn(pro.get(), wednesday);
    ASSERT_TRUE(started(*owners));
    EXPECT_TRUE(owners->isClosedAllDay(wednesday));
    EXPECT_TRUE(owners->isClosedAllDay(thursday));
    EXPECT_FALSE(owners->isClosedAllDay(friday));
    QStringList staff;
    for (const ProviderChoice &choice : owners->providers()) {
        if (choice.filter.kind == ProviderFilter::Kind::Person)
            staff.append(choice.filter.personId);
    }
    EXPECT_EQ(sorted(staff), sorted(members << colleague));
}

// The staff, services and rules that could not be read at the start are read again by the
// retry, not only the appointments; a change made later in this process reaches the open
// agenda.
TEST_F(CalendarControllerTest, TheRetryAndLaterChangesReadTheSideDataAgain)
{
    update("professionals", ownerId, {{"role", "owner"}});
    insert("services", QVariantMap{{"pro_id", ownerId}, {"name", "Coupe"}, {"duration", 45}});
    const QDate wednesday = kMonday.addDays(2);
    transport->refuse = [](const backend::HttpRequest &request) {
        const QString path = request.url.path();
        return path.endsWith("/rest/v1/services") || path.endsWith("/rest/v1/unavailabilities") ||
               (path.endsWith("/rest/v1/professionals") &&
                request.url.query().contains("salon_id=eq."));
    };
    const auto agenda = controllerOn(pro.get(), wednesday);
    QSignalSpy started(agenda.get(), &CalendarController::started);
    agenda->start();
    ASSERT_TRUE(waitUntil([&] { return started.size() == 1; }, 30000));
    EXPECT_TRUE(agenda->services().isEmpty());
    EXPECT_TRUE(agenda->providers().isEmpty());

    insert("unavailabilities", QVariantMap{{"pro_id", ownerId},
                                           {"type", "punctual"},
                                           {"scope", "personal"},
                                           {"start_date", wednesday.toString(Qt::ISODate)},
                                           {"full_day", true}});
    transport->refuse = {};
    await(agenda->reload());
    EXPECT_EQ(agenda->services().size(), 1);
    EXPECT_EQ(agenda->filterServices().size(), 1);
    EXPECT_EQ(agenda->providers().size(), 2); // everybody and me: no staff yet
    EXPECT_TRUE(agenda->isClosedAllDay(wednesday));

    // Written through the services of this process, each change reaches the agenda.
    const QString staff = addStaff();
    shared::StaffProfileDraft profile;
    profile.bio = QStringLiteral("Coloriste");
    profile.role = QStringLiteral("employee");
    await(shared::StaffService(pro.get()).updateProfile(staff, profile));
    EXPECT_TRUE(waitUntil([&] { return agenda->providers().size() == 3; }, 20000));

    shared::ServiceDraft frange;
    frange.name = QStringLiteral("Frange");
    frange.price = QStringLiteral("10");
    frange.minutes = 20;
    await(shared::ServiceCatalogueService(pro.get()).save(frange));
    EXPECT_TRUE(waitUntil([&] { return agenda->services().size() == 2; }, 20000));

    const std::optional<shared::RoleInfo> me = await(shared::fetchRole(pro.get()));
    ASSERT_TRUE(me.has_value());
    shared::RuleDraft friday;
    friday.days = {QStringLiteral("friday")};
    await(shared::UnavailabilityService(pro.get())
              .addRule(*me, shared::UnavailabilityTarget::myPlanning(), friday));
    EXPECT_TRUE(waitUntil([&] { return agenda->isClosedAllDay(kMonday.addDays(4)); }, 20000));
}

// The owner's service filter offers the chosen person's services or none: never the salon's in
// their place, while they are read nor when the read fails (logged); the retry reads them again.
TEST_F(CalendarControllerTest, APersonsServicesThatCannotBeReadAreReadAgainByTheRetry)
{
    update("professionals", ownerId, {{"role", "owner"}});
    insert("services", QVariantMap{{"pro_id", ownerId}, {"name", "Coupe"}, {"duration", 45}});
    const QString staff = addStaff();
    insert("services", QVariantMap{{"pro_id", staff}, {"name", "Frange"}, {"duration", 20}});
    const auto agenda = controllerOn(pro.get());
    QSignalSpy started(agenda.get(), &CalendarController::started);
    agenda->start();
    ASSERT_TRUE(waitUntil([&] { return started.size() == 1; }, 30000));
    ASSERT_EQ(agenda->filterServices().size(), 1); // the salon's, for the whole salon

    transport->refuse = [](const backend::HttpRequest &request) {
        return request.url.path().endsWith("/rest/v1/services");
    };
    agenda->setProviderFilter(ProviderFilter::person(staff));
    EXPECT_TRUE(agenda->filterServices().isEmpty()) << "while that person's are read";
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::any_of(crashes->reports.cbegin(), crashes->reports.cend(),
                               [](const auto &r) { return r.reason == "Erreur services filtre"; });
        },
        30000));
    EXPECT_TRUE(agenda->filterServices().isEmpty());

    transport->refuse = {};
    await(agenda->reload());
    QStringList names;
    for (const QVariant &service : agenda->filterServices())
        names.append(service.toMap().value("name").toString());
    EXPECT_EQ(names, (QStringList{"Frange", "Coupe"}));
}

// The chat badges are counted for the cards that can show one: under the month calendar the
// selected day's list, so a month of thousands asks for one day's; another day selected within
// the loaded month is counted then, and the week's grid counts its days (its side panel shows
// any of them).
TEST_F(CalendarControllerTest, TheChatBadgesCountTheCardsThatCanShowThem)
{
    const QString monday = appointment(ownerId, utc(kMonday, QTime(15, 0)));
    const QString tuesday = appointment(ownerId, utc(kMonday.addDays(1), QTime(15, 0)));
    for (const QString &id : {monday, tuesday}) {
        insert("messages", QVariantMap{{"appointment_id", id},
                                       {"sender_role", "client"},
                                       {"sender_id", newId()},
                                       {"body", "Bonjour"}});
    }
    const auto agenda = controllerOn(pro.get(), kMonday);
    agenda->setView(CalendarController::View::Month);
    loadShown(*agenda);
    ASSERT_TRUE(waitUntil([&] { return !agenda->countingBadges(); }, 10000));
    EXPECT_EQ(agenda->unreadByAppointment(), (QMap<QString, int>{{monday, 1}}));

    agenda->selectDay(kMonday.addDays(1));
    EXPECT_FALSE(agenda->isLoading()) << "the month is loaded already";
    ASSERT_TRUE(waitUntil([&] { return !agenda->countingBadges(); }, 10000));
    EXPECT_EQ(agenda->unreadByAppointment(), (QMap<QString, int>{{tuesday, 1}}));

    agenda->setView(CalendarController::View::Week);
    ASSERT_TRUE(waitUntil([&] { return !agenda->isLoading() && !agenda->countingBadges(); }, 10000));
    EXPECT_EQ(agenda->unreadByAppointment(), (QMap<QString, int>{{monday, 1}, {tuesday, 1}}));
}

// Under the month calendar a month is not read whole: each day of the calendar's days is
// counted (the salon's days, the filters and the caller's rights applying) and only the
// selected day's rows are read; a day picked then reads its own rows, the counts kept.
TEST_F(CalendarControllerTest, UnderTheMonthCalendarTheDaysAreCountedAndTheSelectedDayRead)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QString staff = addStaff();
    const QString lateMonday = appointment(ownerId, "2030-03-12T05:30:00.000Z"); // 23:30 there
    const QString monday = appointment(staff, utc(kMonday, QTime(15, 0)));
    const QString tuesday = appointment(staff, utc(kMonday.addDays(1), QTime(15, 0)));
    const QString cancelled =
        appointment(ownerId, utc(kMonday.addDays(1), QTime(16, 0)), {{"status", "cancelled"}});
    appointment(ownerId, utc(QDate(2030, 3, 31), QTime(15, 0)));
    appointment(ownerId, utc(QDate(2030, 4, 2), QTime(15, 0))); // past the calendar's page

    const auto agenda = controllerOn(pro.get(), kMonday);
    agenda->showCalendarAs(CalendarController::CalendarFormat::Month);
    const AgendaDays page{QDate(2030, 2, 25), QDate(2030, 4, 1)};
    EXPECT_EQ(agenda->agendaDays(), page);
    EXPECT_EQ(agenda->rowDays(), (AgendaDays{kMonday, kMonday.addDays(1)}));
    const auto counts = [&] {
        QMap<QDate, int> all;
        for (QDate day = page.first.addDays(-7); day < page.end.addDays(7); day = day.addDays(1)) {
            if (const int count = agenda->appointmentCountOn(day))
                all.insert(day, count);
        }
        return all;
    };
    struct Case {
        ProviderFilter filter;
        QMap<QDate, int> counts;
        QStringList mondayRows;
    };
    const QList<Case> cases{
        {{},
         {{kMonday, 2}, {kMonday.addDays(1), 2}, {QDate(2030, 3, 31), 1}},
         sorted({lateMonday, monday})},
        {ProviderFilter::person(staff), {{kMonday, 1}, {kMonday.addDays(1), 1}}, {monday}},
    };
    for (const Case &c : cases) {
        agenda->setProviderFilter(c.filter);
        loadShown(*agenda);
        EXPECT_EQ(counts(), c.counts);
        EXPECT_EQ(agenda->events().keys(), QList<QDate>{kMonday}) << "the selected day's rows only";
        EXPECT_EQ(loadedIds(*agenda), c.mondayRows);
    }

    agenda->setProviderFilter({});
    QSignalSpy started(agenda.get(), &CalendarController::started);
    agenda->start(); // from here on a day picked loads what it shows
    ASSERT_TRUE(waitUntil([&] { return started.size() == 1; }, 20000));
    const int countReads = transport->count("POST", "/rest/v1/rpc/agenda_day_counts");
    agenda->selectDay(kMonday.addDays(1));
    EXPECT_TRUE(agenda->isLoading()) << "the day's rows are read";
    ASSERT_TRUE(waitUntil([&] { return !agenda->isLoading(); }, 20000));
    EXPECT_EQ(loadedIds(*agenda), sorted({tuesday, cancelled}));
    EXPECT_EQ(counts().value(kMonday), 2);
    EXPECT_EQ(transport->count("POST", "/rest/v1/rpc/agenda_day_counts"), countReads);

    // Asked by another salon's owner, this salon's days count nothing.
    auto stranger = test::makeGatewayClient(false);
    signUpOwner(*stranger);
    const shared::AgendaQuery salon{.ownerId = ownerId,
                                    .start = QDateTime(kMonday, QTime(6, 0), Qt::UTC),
                                    .end = QDateTime(kMonday.addDays(2), QTime(6, 0), Qt::UTC),
                                    .employeeId = {},
                                    .serviceId = {}};
    const QList<QDateTime> days{salon.start, salon.start.addDays(1)};
    EXPECT_EQ(await(shared::AgendaService(pro.get()).appointmentsPerDay(salon, days)),
              (QList<int>{2, 2}));
    EXPECT_EQ(await(shared::AgendaService(stranger.get()).appointmentsPerDay(salon, days)),
              (QList<int>{0, 0}));
}

// Under the month calendar the overdue-deposit rule still gets the rows it needs of every day
// shown, not only of the selected day whose rows are read.
TEST_F(CalendarControllerTest, UnderTheMonthCalendarOverdueDepositsOfEveryDayAreCancelled)
{
    const QVariantMap overdue{
        {"prepayment_required", true},
        {"prepayment_status", "pending"},
        {"prepayment_deadline",
         QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs)}};
    const QString thursday = appointment(ownerId, utc(kMonday.addDays(3), QTime(15, 0)), overdue);

    const auto agenda = controllerOn(pro.get(), kMonday);
    agenda->showCalendarAs(CalendarController::CalendarFormat::Month);
    loadShown(*agenda);
    EXPECT_TRUE(agenda->eventsOn(kMonday.addDays(3)).isEmpty()) << "its rows were not read";
    EXPECT_EQ(agenda->appointmentCountOn(kMonday.addDays(3)), 1);
    ASSERT_TRUE(waitUntil(
        [&] {
            return !shared::OverdueDepositCancels::inFlight(thursday) &&
                   statusOf(thursday) == "cancelled";
        },
        10000));
    EXPECT_EQ(reasonOf(thursday), "prepayment_not_submitted");
}
