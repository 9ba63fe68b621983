// The Today section and the lists it opens, in the real workspace against the real gateway:
// the day's rows, the next appointment and the alerts with their counts; the deposit alert
#include "apps/pro/tour/OnboardingAnchors.h"
// opening the list of proofs to validate; the upcoming list cancelling overdue deposits; the
// discount lines; the lost appointments with their reasons.
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"
#include "apps/pro/screens/today/TodayParts.h"
#include "apps/pro/screens/today/TodayScreen.h"
#include "apps/pro/widgets/common/ListBody.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/services/OpeningHoursService.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;
using test::TestAccount;

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The salons of these tests are in Côte d'Ivoire, on UTC.
QDateTime dayStart()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0), QTimeZone::utc());
}

// An instant of today before now, and one after it (also close to midnight).
QDateTime earlierToday()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return now.addSecs(-qMin<qint64>(3600, dayStart().secsTo(now) / 2));
}

QDateTime laterToday()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return now.addSecs(qMin<qint64>(3600, now.secsTo(dayStart().addDays(1)) / 2));
}

QString appointment(const QString &ownerId, const QDateTime &at, const QVariantMap &columns = {})
{
    const QString id = newId();
    QVariantMap row{{"id", id},
                    {"pro_id", ownerId},
                    {"employee_id", ownerId},
                    {"appointment_date", at.toString(Qt::ISODateWithMs)},
                    {"status", "confirmed"}};
    row.insert(columns);
    QStringList places;
    for (int i = 1; i <= row.size(); ++i)
        places.append(QStringLiteral("$%1").arg(i));
    test::TestDatabase::instance().exec(QStringLiteral("insert into public.appointments (%1) values (%2)")
                                            .arg(row.keys().join(", "), places.join(", ")),
                                        row.values());
    return id;
}

QString scalar(const QString &sql, const QVariantList &params)
{
    return test::TestDatabase::instance().exec(sql, params).scalar().value_or(QString());
}

class TodayScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pro = app.createPro();
        test::TestDatabase::instance().exec(
            QStringLiteral("update public.professionals set onboarding_completed = true where id = $1"),
            {pro.id});
        app.signIn(pro);
        viewer = {true, pro.id, QStringLiteral("owner"), pro.id};
    }

    // The workspace on "/home", its Today screen loaded.
    TodayScreen *openToday()
    {
        app.startRoot(QStringLiteral("/home"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
        auto *workspace = app.find<BottomNavScreen>(QStringLiteral("BottomNavScreen"));
        EXPECT_NE(workspace, nullptr);
        auto *today = qobject_cast<TodayScreen *>(workspace->pane(0)->rootPage());
        EXPECT_NE(today, nullptr);
        if (today) {
            EXPECT_TRUE(AppHarness::waitUntil([&] { return today->view() && !today->isLoading(); }));
        }
        return today;
    }

    // A list page shown on its own, loaded.
    template <typename Screen> Screen *show(Screen *screen)
    {
        area.resize(900, 640);
        ui::OverlayHost::install(&area);
        auto *layout = new QVBoxLayout(&area);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        area.show();
        EXPECT_TRUE(AppHarness::waitUntil([&] { return !screen->body()->showsLoading(); }));
        return screen;
    }

    // A client who came twice and not for 120 days.
    void lapsedClient()
    {
        const QString client = newId();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        appointment(pro.id, now.addDays(-200), {{"client_id", client}, {"employee_id", ""}});
        appointment(pro.id, now.addDays(-120), {{"client_id", client}, {"employee_id", ""}});
    }

    AppHarness app;
    TestAccount pro;
    shared::RoleInfo viewer;
    QWidget area;
};

QStringList bannerTitles(const TodayScreen &today)
{
    QStringList titles;
    for (AlertBanner *banner : today.banners())
        titles.append(banner->title());
    return titles;
}

} // namespace

TEST_F(TodayScreensTest, TheDayItsNextAppointmentAndItsAlerts)
{
    const QString started = appointment(pro.id, earlierToday(), {{"price", 10000}});
    const QString next = appointment(pro.id, laterToday(),
                                     {{"price", 15000}, {"client_name", "Mariam Koné"}});
    appointment(pro.id, laterToday().addSecs(60), {{"status", "cancelled"}, {"employee_id", ""}});
    // A proof for today would hold the whole workspace behind the urgent-deposit page; this
    // one, days ahead, only counts in the alert.
    const QString proof = appointment(pro.id, QDateTime::currentDateTimeUtc().addDays(3),
                                      {{"prepayment_required", true},
                                       {"prepayment_status", "submitted"}});
    lapsedClient();

    TodayScreen *today = openToday();
    ASSERT_NE(today, nullptr);
    ASSERT_FALSE(today->showsError());
    const QList<TodayAppointmentRow *> rows = today->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(0)->isPast());
    EXPECT_FALSE(rows.at(0)->isNext());
    EXPECT_TRUE(rows.at(1)->isNext());
    EXPECT_FALSE(rows.at(1)->awaitsDepositDecision());
    EXPECT_EQ(today->view()->day.next->value("id").toString(), next);
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("todayNextClient"))->text(), QStringLiteral("Mariam Koné"));
    // Each alert with its count, singular at 1; the owner's salon has no position yet.
    EXPECT_EQ(bannerTitles(*today),
              (QStringList{"1 client en retard sur son rythme",
                           "Votre organisation n'apparaît pas dans la découverte",
                           "1 justificatif d'acompte en attente de validation"}));
    EXPECT_TRUE(today->greetingText().endsWith(QStringLiteral("Awa")));
    Q_UNUSED(started);
    // The first-run tour points at the bell of the header shown (the header is rebuilt once
    // the role is read; the new one shows at the next layout pass).
    EXPECT_TRUE(AppHarness::waitUntil([&] {
        const auto *header = app.find<app::DuruvavDesktopHeader>(QStringLiteral("todayHeader"));
        return header && header->bell() &&
               app::OnboardingAnchors::widget(app::OnboardingAnchor::TodayNotifBell) == header->bell();
    }));

    // The deposit alert opens the proofs to validate; back from it, its count is read again.
    [[maybe_unused]] QCoro::Task<void> opened = today->openDepositsToValidate();
    PeriodAppointmentsScreen *list = nullptr;
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        list = app.find<PeriodAppointmentsScreen>(QStringLiteral("PeriodAppointmentsScreen"));
        return list && !list->body()->showsLoading();
    }));
    EXPECT_EQ(list->title(), QStringLiteral("Acomptes à valider"));
    ASSERT_EQ(list->listed().size(), 1);
    EXPECT_EQ(list->listed().first().toMap().value("id").toString(), proof);
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.appointments set prepayment_status = 'confirmed' where id = $1"),
        {proof});
    QTest::mouseClick(app.find<QWidget>(QStringLiteral("listPageBack")), Qt::LeftButton);
    EXPECT_TRUE(AppHarness::waitUntil([&] { return bannerTitles(*today).size() == 2; }));
}

// With nothing left to come, the side card says where the salon's day stands on its clock (in
// Costa Rica, the machine elsewhere): not begun before opening, open until closing, over after
// it, closed all day; and the strip reads the day ahead until the salon opens.
TEST_F(TodayScreensTest, WithNothingLeftTheCardSaysWhereTheDayStands)
{
    const QTimeZone zone("America/Costa_Rica");
    const QDate monday(2030, 4, 8);
    const QVariantMap morning{{"id", "m1"},
                              {"appointment_date",
                               QDateTime(monday, QTime(9, 30), zone).toUTC().toString(Qt::ISODate)},
                              {"client_name", "Awa"},
                              {"duration", 30},
                              {"status", "confirmed"}};
    const shared::DayOpening hours(9 * 60, 18 * 60);
    const struct {
        QTime now;
        bool booked;
        shared::DayOpening opening;
        const char *title;
        const char *body;
        const char *heading;
    } cases[] = {
        {QTime(7, 30), false, hours, "Aucun rendez-vous aujourd’hui",
         "Votre journée commence à 09:00.", "La journée"},
        {QTime(11, 0), true, hours, "Plus de rendez-vous aujourd’hui", "Ouvert jusqu'à 18:00.",
         "La journée écoulée"},
        {QTime(18, 40), true, hours, "Plus de rendez-vous aujourd’hui",
         "Votre journée est terminée.", "La journée écoulée"},
        {QTime(10, 0), false, hours.copyWith({.closed = true}), "Aucun rendez-vous aujourd’hui",
         "Votre salon est fermé aujourd'hui.", "La journée écoulée"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        TodayView view;
        view.role = viewer;
        view.day.zone = zone;
        view.day.opening = c.opening;
        if (c.booked)
            view.day.appointments = {morning};
        view.now = QDateTime(monday, c.now, zone).toUTC(); // read on another clock
        TodayScreen screen;
        screen.present(view);
        EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("todayNoneLeftTitle"))->text(), c.title);
        EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("todayNoneLeftBody"))->text(), c.body);
        const QWidget *strip = screen.findChild<QWidget *>(QStringLiteral("todayStrip"));
        EXPECT_EQ(strip->findChild<SectionRule *>()->label(), c.heading);
    }
}

// The owner's save of the salon's hours shows in Today's opening line without a reload, on a
// screen shown or hidden, for the owner and for a member (who reads the salon's hours).
TEST_F(TodayScreensTest, TheOpeningLineFollowsASaveOfTheHours)
{
    // Open from midnight, on a salon clock (UTC) held at noon at the latest: open whenever the
    // test runs.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    backend::testkit::ManualClock clock(qMin(now, QDateTime(now.date(), QTime(12, 0), QTimeZone::utc())));
    backend::Clock::setInstance(&clock);
    const auto restoreClock = qScopeGuard([] { backend::Clock::setInstance(nullptr); });
    const std::unique_ptr<backend::SupabaseClient> owner = app.signedInClient(pro, nullptr);
    // Saved as the hours sheet saves them: the week, then the closures that mirror it.
    auto saveClosing = [&](int hour) {
        shared::Week week;
        for (const QLatin1StringView key : shared::weekdayKeys)
            week.insert(QString(key), shared::DayOpening(0, hour * 60));
        const shared::OpeningHoursService hours(owner.get());
        test::await(hours.writeWeek(viewer, week));
        test::await(hours.syncClosures(viewer, week));
    };
    const struct {
        const char *role;
        bool hidden;
    } cases[] = {{"owner", false}, {"collaborator", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role);
        if (QString(c.role) != "owner")
            app.signIn(app.createMember(pro.id, c.role));
        saveClosing(18);
        TodayScreen today;
        today.resize(1100, 700);
        today.show();
        ASSERT_TRUE(AppHarness::waitUntil([&] { return today.view() && !today.isLoading(); }));
        // The line of the content shown (the one replaced waits for its deletion, hidden).
        auto openingLine = [&] {
            for (const QLabel *label : today.findChildren<QLabel *>(QStringLiteral("todayNoneLeftBody"))) {
                if (label->isVisibleTo(&today))
                    return label->text();
            }
            return QString();
        };
        ASSERT_EQ(openingLine(), QStringLiteral("Ouvert jusqu'à 18:00."));
        if (c.hidden)
            today.hide();

        saveClosing(20);
        EXPECT_TRUE(AppHarness::waitUntil([&] { return openingLine() == "Ouvert jusqu'à 20:00."; }))
            << openingLine().toStdString();
        today.show();
        EXPECT_EQ(openingLine(), QStringLiteral("Ouvert jusqu'à 20:00."));
    }
}

TEST_F(TodayScreensTest, StaffSeeTheirOwnDayWithoutThePositionAlert)
{
    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Fanta"));
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $2, "
                       "onboarding_completed = true where id = $1"),
        {staff.id, pro.id});
    appointment(pro.id, laterToday(), {{"prepayment_required", true}, {"prepayment_status", "submitted"}});
    const QString mine = appointment(pro.id, laterToday(), {{"employee_id", staff.id}}); // never past midnight
    app.signIn(staff);

    TodayScreen *today = openToday();
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(today->rows().size(), 1);
    EXPECT_EQ(today->view()->day.appointments.first().toMap().value("id").toString(), mine);
    // The deposit alert counts the salon's proofs; the position alert is the owner's.
    EXPECT_EQ(bannerTitles(*today), QStringList{"1 justificatif d'acompte en attente de validation"});
    // Every professional books from here, staff too.
    QAbstractButton *book = today->header()->primaryButton();
    ASSERT_NE(book, nullptr);
    QTest::mouseClick(book, Qt::LeftButton);
    EXPECT_TRUE(AppHarness::waitUntil([&] {
        return app.window().findChild<appointment_sheet::AddAppointmentSheet *>() != nullptr;
    }));
}

// Upcoming: an unpaid or refused deposit past its deadline is set aside and cancelled with its
// reason; a proof waiting for a decision stays listed. The past list keeps them all.
TEST_F(TodayScreensTest, TheUpcomingListCancelsOverdueDepositsAndThePastOneDoesNot)
{
    const QDateTime ahead = QDateTime::currentDateTimeUtc().addDays(3);
    const QString deadline = QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs);
    auto deposit = [&](const char *status) {
        return QVariantMap{{"prepayment_required", true},
                           {"prepayment_deadline", deadline},
                           {"prepayment_status", status}};
    };
    const QString unpaid = appointment(pro.id, ahead, deposit("pending"));
    const QString refused = appointment(pro.id, ahead.addSecs(3600), deposit("rejected"));
    const QString proof = appointment(pro.id, ahead.addSecs(7200), deposit("submitted"));
    const shared::DateTimeRange range{QDateTime::currentDateTime(), QDateTime::currentDateTime().addDays(7)};

    auto *past = new PeriodAppointmentsScreen({range, viewer, QStringLiteral("all"), {}});
    show(past);
    EXPECT_EQ(past->title(), QStringLiteral("Rendez-vous passés"));
    EXPECT_EQ(past->listed().size(), 3);

    auto *upcoming = new PeriodAppointmentsScreen({range, viewer, QStringLiteral("all"), {.upcoming = true}});
    upcoming->show();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !upcoming->body()->showsLoading(); }));
    ASSERT_EQ(upcoming->listed().size(), 1);
    EXPECT_EQ(upcoming->listed().first().toMap().value("id").toString(), proof);
    const QString reasons = QStringLiteral("select coalesce(string_agg(cancel_reason, ',' order by "
                                           "appointment_date), '') from public.appointments where "
                                           "id in ($1, $2) and status = 'cancelled'");
    EXPECT_TRUE(AppHarness::waitUntil([&] {
        return scalar(reasons, {unpaid, refused}) == "prepayment_not_submitted,prepayment_rejected";
    }));
    EXPECT_EQ(scalar(QStringLiteral("select status from public.appointments where id = $1"), {proof}),
              "confirmed");
    delete upcoming;
}

TEST_F(TodayScreensTest, DiscountLinesTellTheSavingsAndEachLineItsWorker)
{
    const QDateTime when = QDateTime::currentDateTimeUtc().addDays(-2);
    appointment(pro.id, when, {{"discount_percent", 20}, {"price", 8000}});
    appointment(pro.id, when.addSecs(3600), {{"price", 5000}});
    const shared::DateTimeRange range{when.toLocalTime().addDays(-1), when.toLocalTime()};

    auto *screen = show(new PeriodAppointmentsScreen({range, viewer, QString(), {.discountOnly = true}}));
    EXPECT_EQ(screen->title(), QStringLiteral("RDV avec remise promo"));
    ASSERT_EQ(screen->listed().size(), 1);
    EXPECT_EQ(area.findChild<QLabel *>(QStringLiteral("periodSavings"))->text(),
              QStringLiteral("2000 FCFA de réduction"));
    EXPECT_TRUE(screen->showsWorker());
    EXPECT_EQ(area.findChild<QLabel *>(QStringLiteral("periodWorker"))->text(), QStringLiteral("Awa Koné"))
        << "the owner's own name";
}

TEST_F(TodayScreensTest, LostAppointmentsTellWhoCancelled)
{
    // Mid-morning three days ago: the three rows share one day whatever the hour of the run.
    const QDateTime when = QDateTime(QDate::currentDate().addDays(-3), QTime(10, 0)).toUTC();
    appointment(pro.id, when, {{"status", "cancelled"}, {"cancel_reason", "prepayment_rejected"}});
    appointment(pro.id, when.addSecs(3600), {{"status", "cancelled"}});
    appointment(pro.id, when.addSecs(7200), {{"status", "cancelled"}, {"cancel_reason", "pro"}});
    const shared::DateTimeRange range{when.toLocalTime().addDays(-1), when.toLocalTime()};

    auto *screen = show(new CancelledAppointmentsScreen({range, viewer, QString()}));
    EXPECT_EQ(screen->tabLabels(), (QStringList{"Annulés (3)", "Non présentés (0)"}));
    // Newest first.
    EXPECT_EQ(screen->badgeTexts(),
              (QStringList{"Annulé par le pro", "Annulé par le client", "Acompte refusé"}));
    screen->selectTab(true);
    EXPECT_TRUE(screen->body()->showsEmpty());
    EXPECT_EQ(screen->body()->emptyText(), QStringLiteral("Aucune donnée sur cette période"));
    EXPECT_FALSE(screen->showsStatsButton());

    appointment(pro.id, when.addSecs(600), {{"status", "no_show"}});
    test::await(screen->load());
    EXPECT_EQ(screen->tabLabels(), (QStringList{"Annulés (3)", "Non présentés (1)"}));
    EXPECT_EQ(screen->badgeTexts(), QStringList{"Non présenté"});
    EXPECT_TRUE(screen->showsStatsButton());
}

// The lost list's refresh action reads both tabs again while the lines shown stay.
TEST_F(TodayScreensTest, TheLostListsRefreshKeepsItsLinesUntilTheNewOnesArrive)
{
    const QDateTime when = QDateTime(QDate::currentDate().addDays(-3), QTime(10, 0)).toUTC();
    appointment(pro.id, when, {{"status", "cancelled"}});
    const shared::DateTimeRange range{when.toLocalTime().addDays(-1), when.toLocalTime()};
    auto *screen = show(new CancelledAppointmentsScreen({range, viewer, QString()}));
    ASSERT_EQ(screen->badgeTexts().size(), 1);

    appointment(pro.id, when.addSecs(600), {{"status", "cancelled"}, {"cancel_reason", "pro"}});
    QTest::mouseClick(screen->findChild<QWidget *>(QStringLiteral("screenRefresh")), Qt::LeftButton);
    EXPECT_FALSE(screen->body()->showsLoading()) << "the lines stay while the lists are read";
    EXPECT_EQ(screen->badgeTexts().size(), 1);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->badgeTexts().size() == 2; }));
    EXPECT_EQ(screen->tabLabels(), (QStringList{"Annulés (2)", "Non présentés (0)"}));
}

// F5 and Ctrl+R in the workspace press the refresh action of the screen shown: Today reads its
// day again while the day shown stays.
struct RefreshKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class TodayRefreshKey : public TodayScreensTest, public ::testing::WithParamInterface<RefreshKey> {};

TEST_P(TodayRefreshKey, ReadsTheDayAgainKeepingItShown)
{
    appointment(pro.id, earlierToday());
    TodayScreen *today = openToday();
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(today->rows().size(), 1);
    app.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    // The header made once the role is read shows at the next layout pass.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return RefreshButton::shownIn(today) != nullptr; }));

    appointment(pro.id, laterToday());
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &app.window();
    QTest::keyClick(target, GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(today->isLoading()) << "the key started a load";
    ASSERT_EQ(today->rows().size(), 1);
    EXPECT_TRUE(today->rows().first()->isVisible()) << "the day shown stays meanwhile";
    EXPECT_TRUE(AppHarness::waitUntil([&] { return today->rows().size() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Keys, TodayRefreshKey,
                         ::testing::Values(RefreshKey{"F5", Qt::Key_F5, Qt::NoModifier},
                                           RefreshKey{"CtrlR", Qt::Key_R, Qt::ControlModifier}),
                         [](const auto &info) { return std::string(info.param.name); });
