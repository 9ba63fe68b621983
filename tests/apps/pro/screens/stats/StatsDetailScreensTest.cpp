// The no-show, occupation and ranking details against the real gateway: each shows the
// dashboard's own figure for the same rows (the no-show rate of kept, cancelled and missed
// appointments; the occupation of each member's open time, never above 100 % with staff
// booked in parallel), the heat map's colours at its thresholds and its day tap, rankings with
// ties and their texts in both languages, and the entry points.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/dashboard/DashboardTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/dashboard/DashboardCards.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/screens/reviews/ReviewStatsCard.h"
#include "apps/pro/screens/stats/NoShowDetailScreen.h"
#include "apps/pro/screens/stats/OccupationDetailScreen.h"
#include "apps/pro/screens/stats/TopRankingScreen.h"
#include "apps/pro/widgets/heatmap/HeatMapCalendar.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/StatsService.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;

namespace {

// Monday 7 to Sunday 13 January 2030 as the date-range picker gives it. The salon is in Côte
// d'Ivoire (UTC) and has no opening hours: 540 minutes Monday to Saturday.
const shared::DateTimeRange kWeek{QDateTime(QDate(2030, 1, 7), QTime(0, 0)),
                                  QDateTime(QDate(2030, 1, 13), QTime(0, 0))};

// Back to French whatever a test chose.
struct FrenchAfter {
    // Runs when the guard leaves scope, so the market is set back to "ci" even when a failed
    // ASSERT ends the test early.
    ~FrenchAfter() { AppLanguage::instance()->setMarketId(QStringLiteral("ci")); }
};

// Each test gets a new professional who is signed in, and a 900 by 700 host widget. Every screen a
// test opens is stacked into that widget's single layout, so several screens can live side by side
// in one test.
class StatsDetailScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pro = app.createPro();
        app.signIn(pro);
        area.resize(900, 700);
        // The overlay host is installed before any screen is added, so sheets and overlays opened
        // by a screen have a place to appear.
        ui::OverlayHost::install(&area);
        new QVBoxLayout(&area);
        area.layout()->setContentsMargins(0, 0, 0, 0);
    }

    // Inserts one appointment row for the signed-in professional. Columns missing from `more` are
    // passed as the map's default QVariant, so a caller only names the columns a case needs.
    void appointment(const QString &utc, const char *status, const QVariantMap &more = {})
    {
        test::TestDatabase::instance().exec(
            QStringLiteral("insert into public.appointments (pro_id, appointment_date, status, "
                           "employee_id, duration, service_name, client_name) values ($1, $2, $3, "
                           "$4, $5, $6, $7)"),
            {pro.id, utc, QString::fromLatin1(status), more.value("employee_id"),
             more.value("duration"), more.value("service_name"), more.value("client_name")});
    }

    // `count` appointments of the status at the same hour of Tuesday.
    void many(int count, const char *status)
    {
        // One statement inserts `count` identical rows, one per value of generate_series, so large
        // mixes cost a single round trip.
        test::TestDatabase::instance().exec(
            QStringLiteral("insert into public.appointments (pro_id, appointment_date, status) "
                           "select $1, timestamptz '2030-01-08T12:00:00Z', $2 "
                           "from generate_series(1, $3::int)"),
            {pro.id, QString::fromLatin1(status), count});
    }

    // Adds an active employee whose salon is the test professional. A fresh UUID each call keeps
    // several members in one test distinct.
    QString staffMember()
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        test::TestDatabase::instance().exec(
            QStringLiteral("insert into public.professionals (id, salon_id, role, active) values "
                           "($1, $2, 'employee', true)"),
            {id, pro.id});
        return id;
    }

    // The dashboard card's own figures for kWeek, optionally filtered to one member. Tests compare
    // each screen's rate with these to show both read the rows alike.
    QVariantMap card(const QString &employee = {})
    {
        return test::await(shared::StatsService::instance().calculatePastStats(pro.id, kWeek, employee));
    }

    // Waits until the screen reaches content, empty or error, so a screen that never loads fails
    // here without hanging. EXPECT rather than ASSERT still returns the screen, and the caller's
    // own checks then report what it shows.
    template <typename Screen> Screen *open(Screen *screen)
    {
        area.layout()->addWidget(screen);
        area.show();
        EXPECT_TRUE(AppHarness::waitUntil(
            [&] { return screen->showsContent() || screen->showsEmpty() || screen->showsError(); }));
        return screen;
    }

    AppHarness app;
    test::TestAccount pro;
    QWidget area;
};

// 3 no-shows among 40 kept or missed, and pending ones that count in neither part: 7.5 %, as
// on the dashboard's card.
TEST_F(StatsDetailScreensTest, NoShowDetailShowsTheCardsRate)
{
    // Only these three are no-shows. The 30 confirmed and 7 cancelled rows make the denominator 3
    // + 30 + 7 = 40, giving 3 / 40 = 7.5 %; the 5 pending rows are left out.
    appointment("2030-01-09T09:30:00Z", "no_show", {{"service_name", "Coupe"}, {"client_name", "Awa"}});
    appointment("2030-01-07T14:00:00Z", "no_show", {{"service_name", "Coupe"}});
    appointment("2030-01-07T09:05:00Z", "no_show");
    many(30, "confirmed");
    many(7, "cancelled");
    many(5, "pending");
    auto *screen = open(new NoShowDetailScreen({kWeek, pro.id, QString()}));
    ASSERT_TRUE(screen->showsContent());
    EXPECT_EQ(screen->titleText(), "Statistiques no-shows");
    EXPECT_EQ(screen->rateText(), "7,5");
    // The card's raw double must equal the detail's figure, which the detail writes with a decimal
    // comma.
    EXPECT_DOUBLE_EQ(card().value(shared::stats::key::tauxNoShow).toDouble(), 7.5);
    EXPECT_EQ(area.findChild<QLabel *>("noShowCaption")->text(), "7,5% des RDV de la période");
    EXPECT_EQ(screen->sectionTitles(),
              (QStringList{"Par prestation", "Par jour de la semaine", "Par créneau horaire (top 5)",
                           "Liste des no-shows"}));
    // Shares are taken among the 3 no-shows: 2 / 3 rounds to 67 %, 1 / 3 to 33 %. The row without
    // a service name is grouped under "Autre".
    EXPECT_EQ(screen->sectionRows(0), (QStringList{"Coupe|2|67 %", "Autre|1|33 %"}));
    EXPECT_EQ(screen->sectionRows(1), (QStringList{"Lundi|2|67 %", "Mercredi|1|33 %"}));
    // Slots are whole hours, so 09:30 and 09:05 fall together into 9h00.
    EXPECT_EQ(screen->sectionRows(2), (QStringList{"9h00|2|67 %", "14h00|1|33 %"}));
    // Newest first. A missing client name reads "Client inconnu" and a missing service reads "—".
    EXPECT_EQ(screen->listLines(),
              (QStringList{"Awa|Coupe · 09 janv. 2030 · 09:30",
                           "Client inconnu|Coupe · 07 janv. 2030 · 14:00",
                           "Client inconnu|— · 07 janv. 2030 · 09:05"}));
}

TEST_F(StatsDetailScreensTest, NoShowDetailWithoutNoShowsOrAppointments)
{
    // With no rows at all the rate still reads 0,0 rather than showing a division by zero.
    auto *empty = open(new NoShowDetailScreen({kWeek, pro.id, QString()}));
    EXPECT_EQ(empty->rateText(), "0,0");
    many(4, "confirmed");
    auto *screen = open(new NoShowDetailScreen({kWeek, pro.id, QString()}));
    EXPECT_EQ(screen->rateText(), "0,0");
    // Four kept visits and no no-show give a rate of 0,0 but no breakdown sections, only the empty
    // message.
    EXPECT_TRUE(screen->sectionTitles().isEmpty());
    EXPECT_EQ(screen->findChild<QLabel *>("noShowEmpty")->text(), "Aucune donnée sur cette période");
}

// The owner and a member both booked all Monday in parallel: each fills their own day, not the
// other's, and the day's heat counts both.
TEST_F(StatsDetailScreensTest, OccupationOfASalonWithStaff)
{
    const QString staff = staffMember();
    // The owner is bookable too. The owner and the member each fill Monday's 540 open minutes at
    // the same time.
    appointment("2030-01-07T09:00:00Z", "confirmed", {{"employee_id", pro.id}, {"duration", 540}});
    appointment("2030-01-07T09:00:00Z", "confirmed", {{"employee_id", staff}, {"duration", 540}});
    // A no-show keeps its 90 minutes in the occupation, while the cancelled 300 minutes on Friday
    // are not counted.
    appointment("2030-01-08T09:00:00Z", "no_show", {{"employee_id", staff}, {"duration", 90}});
    appointment("2030-01-09T09:00:00Z", "confirmed", {{"employee_id", staff}, {"duration", 89}});
    appointment("2030-01-10T09:00:00Z", "confirmed", {{"employee_id", staff}, {"duration", 479}});
    appointment("2030-01-11T09:00:00Z", "cancelled", {{"employee_id", staff}, {"duration", 300}});
    auto *screen = open(new OccupationDetailScreen({kWeek, pro.id, QString()}));
    ASSERT_TRUE(screen->showsContent());
    EXPECT_EQ(screen->titleText(), "Taux d'occupation");
    // Open 2 × 3 240 minutes; 540 + 540 + 90 + 89 + 479 booked.
    const double rate = (540 + 540 + 90 + 89 + 479) * 100.0 / 6480;
    // The counted total is 540 + 540 + 90 + 89 + 479 = 1738 minutes over 6480 open minutes, which
    // is 26.82 % and reads as "26,8 %". No member goes above their own 3240 minutes.
    EXPECT_DOUBLE_EQ(screen->figures().rate, rate);
    EXPECT_EQ(screen->rateText(), "26,8 %");
    EXPECT_DOUBLE_EQ(card().value(shared::stats::key::tauxOccupation).toDouble(), rate);

    // Heat steps by the day's minutes: 1080, 90, 89, 479, and no minutes at all.
    HeatMapCalendar *calendar = screen->calendar();
    // The calendar opens on the first day of the period's last month, here January.
    EXPECT_EQ(calendar->month(), QDate(2030, 1, 1));
    struct Day {
        int day;
        int step;
    };
    // Monday's 1080 minutes reach the top step. Friday's only row is cancelled, so it has the
    // no-minutes colour, like Saturday.
    for (const Day &d : {Day{7, 4}, Day{8, 1}, Day{9, 0}, Day{10, 3}, Day{11, -1}, Day{12, -1}}) {
        SCOPED_TRACE(d.day);
        EXPECT_EQ(calendar->dayColor(QDate(2030, 1, d.day)), HeatMapCalendar::stepColor(d.step, false));
    }
    // Minutes are also shown in hours with one decimal: 90 / 60 = 1,5h.
    EXPECT_EQ(screen->dayText(QDate(2030, 1, 8)),
              QString::fromUtf8("08 janvier 2030 — 90 min occupés (1,5h)"));
    EXPECT_EQ(screen->dayText(QDate(2030, 1, 12)),
              QString::fromUtf8("12 janvier 2030 — 0 min occupés (0,0h)"));
}

// A member booked beyond their week's 3,240 open minutes shows as overbooked; the salon (the
// bookable owner and that member) counts both members' open time.
TEST_F(StatsDetailScreensTest, OccupationOfOneMemberShowsOverbooking)
{
    const QString staff = staffMember();
    // The member alone books 4300 minutes. Against their own 3240 that is 132.7 %, which shows as
    // overbooked.
    appointment("2030-01-07T09:00:00Z", "confirmed", {{"employee_id", staff}, {"duration", 2000}});
    appointment("2030-01-09T09:00:00Z", "confirmed", {{"employee_id", staff}, {"duration", 2000}});
    appointment("2030-01-11T09:00:00Z", "confirmed", {{"employee_id", staff}, {"duration", 300}});
    auto *member = open(new OccupationDetailScreen({kWeek, pro.id, staff}));
    EXPECT_EQ(member->rateText(), "132,7 %");
    // The same 4300 minutes over the owner's and the member's 6480 give 66.36 %, which reads as
    // "66,4 %".
    auto *salon = open(new OccupationDetailScreen({kWeek, pro.id, QString()}));
    EXPECT_EQ(salon->rateText(), "66,4 %");
}

// Six minutes booked in a week of 3,240 open minutes: 0.19 % occupied, one no-show in three
// appointments. In French and in Spanish every such figure is written with the market's
// decimal comma, and the dashboard's ring and its free share write the rate as its detail does
// (the ring once rounded it to 0); the review card's mean and the profile's rating too.
TEST_F(StatsDetailScreensTest, FiguresReadInTheMarketsNumberFormatInBothLanguages)
{
    const FrenchAfter french;
    // 6 minutes over 3240 is 0.185 %, which rounds to 0,2 %; the free share 100 − 0.185 rounds to
    // 99,8 %.
    appointment("2030-01-07T09:00:00Z", "confirmed", {{"duration", 2}});
    appointment("2030-01-08T09:00:00Z", "confirmed", {{"duration", 2}});
    appointment("2030-01-09T09:00:00Z", "no_show", {{"duration", 2}});
    struct Case {
        const char *market;
        const char *free;
        const char *ratingLine;
    };
    const Case cases[] = {
        {"ci", "99,8 % de vos créneaux ouverts restent libres.", "4,5 · 3 avis"},
        {"cr", "El 99,8 % de tus horarios abiertos sigue libre.", "4,5 · 3 reseñas"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.market);
        // The market is switched before each screen is built, so every text below is produced in
        // that market's language.
        AppLanguage::instance()->setMarketId(QString::fromLatin1(c.market));
        auto *occupation = open(new OccupationDetailScreen({kWeek, pro.id, QString()}));
        ASSERT_TRUE(occupation->showsContent());
        EXPECT_EQ(occupation->rateText(), "0,2 %");
        // The dashboard ring is built from the same double as the detail. Its centre text plus "
        // %" must match the detail's text exactly.
        const dashboard::OccupationRing ring(occupation->figures().rate);
        EXPECT_EQ(ring.centreText() + " %", occupation->rateText()) << "the card as its detail";
        EXPECT_EQ(dashtext::occupationFree(occupation->figures().rate), QString::fromUtf8(c.free));
        auto *noShows = open(new NoShowDetailScreen({kWeek, pro.id, QString()}));
        // One no-show among three appointments is 33.3 %.
        EXPECT_EQ(noShows->rateText(), "33,3");

        // The rating is set up directly, with no rows in the database, so only its formatting is
        // under test.
        shared::reviews::ReviewStats stats;
        stats.count = stats.rated = 2;
        stats.distribution = {{4, 1}, {5, 1}};
        stats.average = 4.5;
        const reviews::ReviewStatsCard reviewCard({pro.id, QString(), kWeek, 0}, stats);
        const auto *average = reviewCard.findChild<QLabel *>("reviewCardAverage");
        ASSERT_NE(average, nullptr);
        EXPECT_EQ(average->text(), "4,5");
        EXPECT_EQ(profile::ratingLineText(4.5, 3), QString::fromUtf8(c.ratingLine));
    }
}

TEST_F(StatsDetailScreensTest, TheCalendarOpensOnThePeriodsLastMonthAndTapsTellTheDay)
{
    // The only booking is on 15 January with 150 minutes, which falls in the 90 to 179 step.
    appointment("2030-01-15T09:00:00Z", "confirmed", {{"duration", 150}});
    const shared::DateTimeRange quarter{QDateTime(QDate(2030, 1, 1), QTime(0, 0)),
                                        QDateTime(QDate(2030, 3, 31), QTime(0, 0))};
    auto *screen = open(new OccupationDetailScreen({quarter, pro.id, QString()}));
    HeatMapCalendar *calendar = screen->calendar();
    // For a period running from January to March, the calendar starts on March.
    EXPECT_EQ(calendar->month(), QDate(2030, 3, 1));
    EXPECT_EQ(calendar->monthTitle(), "Mars 2030");
    EXPECT_EQ(calendar->weekdayLabels().first(), QLocale("fr").dayName(1, QLocale::ShortFormat));
    // Each click on the left arrow goes back one month, so two clicks bring the calendar from
    // March to January.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->arrowRect(-1).center());
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->arrowRect(-1).center());
    ASSERT_EQ(calendar->month(), QDate(2030, 1, 1));
    EXPECT_EQ(calendar->dayColor(QDate(2030, 1, 15)), HeatMapCalendar::stepColor(1, false));
    // The spy is attached before the click, so it catches the single dayTapped signal together
    // with its date.
    QSignalSpy taps(calendar, &HeatMapCalendar::dayTapped);
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2030, 1, 15)).center());
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.first().first().toDate(), QDate(2030, 1, 15));
    EXPECT_EQ(screen->dayText(QDate(2030, 1, 15)),
              QString::fromUtf8("15 janvier 2030 — 150 min occupés (2,5h)"));
}

// A number of booked minutes paired with the heat step expected for it.
struct StepCase {
    int minutes;
    int step;
};

TEST(HeatSteps, ColoursAtTheBounds)
{
    // These cases test both sides of every threshold. 0 minutes gives −1, 1 to 89 gives 0, 90 to
    // 179 gives 1, 180 to 299 gives 2, 300 to 479 gives 3, and 480 or more gives 4 with no upper
    // bound.
    for (const StepCase &c : {StepCase{0, -1}, StepCase{1, 0}, StepCase{89, 0}, StepCase{90, 1},
                              StepCase{179, 1}, StepCase{180, 2}, StepCase{299, 2}, StepCase{300, 3},
                              StepCase{479, 3}, StepCase{480, 4}, StepCase{5000, 4}}) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(HeatMapCalendar::heatStep(c.minutes), c.step);
    }
    // The colours are fixed values, checked for both settings of the second argument.
    EXPECT_EQ(HeatMapCalendar::stepColor(-1, false), QColor(0xE2E9E2));
    EXPECT_EQ(HeatMapCalendar::stepColor(-1, true), QColor(0x2A2822));
    EXPECT_EQ(HeatMapCalendar::stepColor(0, false), QColor(0xC9DCD0));
    EXPECT_EQ(HeatMapCalendar::stepColor(2, true), QColor(0xE0B45F));
    EXPECT_EQ(HeatMapCalendar::stepColor(4, false), QColor(0x22503F));
    EXPECT_EQ(HeatMapCalendar::stepColor(4, true), QColor(0x8C5615));
}

// Visits only, ties from Monday, the top three in gold; the count line in both languages.
TEST_F(StatsDetailScreensTest, RankingsWithTies)
{
    FrenchAfter french;
    // Only confirmed and completed rows count as visits, which makes five: two on Tuesday and one
    // each on Monday, Thursday and Friday. The no-show and cancelled rows are ignored.
    appointment("2030-01-08T09:00:00Z", "confirmed");
    appointment("2030-01-08T10:00:00Z", "completed");
    appointment("2030-01-07T10:00:00Z", "confirmed");
    appointment("2030-01-10T10:00:00Z", "confirmed");
    appointment("2030-01-11T10:00:00Z", "confirmed");
    appointment("2030-01-09T10:00:00Z", "no_show");
    appointment("2030-01-12T10:00:00Z", "cancelled");
    auto *days = open(new TopRankingScreen(TopRanking::Days, {kWeek, pro.id, QString()}));
    EXPECT_EQ(days->titleText(), QString::fromUtf8("Jours les plus réservés"));
    // 2 / 5 = 40 % and 1 / 5 = 20 %. The three tied days keep week order starting from Monday.
    // Ranks have two digits.
    EXPECT_EQ(days->rowTexts(), (QStringList{"01|mardi|2 RDV|40 %", "02|lundi|1 RDV|20 %",
                                             "03|jeudi|1 RDV|20 %", "04|vendredi|1 RDV|20 %"}));
    // Only the first three rows, at indexes 0 to 2, are marked as the top.
    EXPECT_TRUE(days->rowIsTop(2));
    EXPECT_FALSE(days->rowIsTop(3));

    // Changing the market updates the texts of a screen that is already open, without reopening
    // it. The Spanish count word is singular for 1.
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    EXPECT_EQ(days->titleText(), QString::fromUtf8("Días más reservados"));
    EXPECT_EQ(days->rowTexts().first(), "01|martes|2 citas|40 %");
    EXPECT_EQ(days->rowTexts().at(1), "02|lunes|1 cita|20 %");

    // The flag in the arguments switches the ranking to forecast mode. Here it counts six rows:
    // five at 10h gives 83 % and one at 9h gives 17 %.
    auto *hours = open(new TopRankingScreen(TopRanking::Hours, {kWeek, pro.id, QString(), true}));
    EXPECT_EQ(hours->titleText(), "Horas más esperadas");
    EXPECT_EQ(hours->rowTexts(), (QStringList{"01|10h - 11h|5 citas|83 %", "02|09h - 10h|1 cita|17 %"}));
}

TEST_F(StatsDetailScreensTest, NothingToRankSaysSo)
{
    // A cancellation and a no-show are not visits, so the services ranking has nothing to rank and
    // shows its empty state.
    appointment("2030-01-08T09:00:00Z", "cancelled");
    appointment("2030-01-08T10:00:00Z", "no_show");
    auto *services = open(new TopRankingScreen(TopRanking::Services, {kWeek, pro.id, QString()}));
    ASSERT_TRUE(services->showsEmpty());
    EXPECT_EQ(services->emptyText(), "Aucune donnée sur cette période");
}

TEST_F(StatsDetailScreensTest, TheDestinationsPushTheScreensWithTheirArguments)
{
    // The home page is pushed onto a navigator. Navigation from home then goes through that
    // navigator, and each step replaces its current page.
    auto *navigator = new ui::Navigator;
    area.layout()->addWidget(navigator);
    auto *home = new QWidget;
    // The returned task is kept in a variable and never awaited, because the page only has to be
    // present.
    [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(home);
    area.show();
    const StatsDetailArgs args{kWeek, pro.id, QStringLiteral("someone"), true};
    app::navigation::show(home, app::to::StatsDetail{app::to::StatsFigure::NoShows, args});
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return qobject_cast<NoShowDetailScreen *>(navigator->currentPage()) != nullptr; }));
    // The arguments travel unchanged from the destination to the screen, including an employee id
    // that is not a real one.
    EXPECT_EQ(qobject_cast<NoShowDetailScreen *>(navigator->currentPage())->args().employeeId, "someone");
    app::navigation::show(home, app::to::StatsDetail{app::to::StatsFigure::Occupation, args});
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return qobject_cast<OccupationDetailScreen *>(navigator->currentPage()) != nullptr; }));
    app::navigation::show(home, app::to::StatsDetail{app::to::StatsFigure::TopServices, args});
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return qobject_cast<TopRankingScreen *>(navigator->currentPage()) != nullptr; }));
    auto *ranking = qobject_cast<TopRankingScreen *>(navigator->currentPage());
    EXPECT_EQ(ranking->ranking(), TopRanking::Services);
    // TopServices opens the ranking screen in services mode, and the forecast flag from the
    // arguments is kept.
    EXPECT_TRUE(ranking->args().isForecast);
    // Without a navigator nothing opens.
    QWidget loose;
    app::navigation::show(&loose, app::to::StatsDetail{app::to::StatsFigure::NoShows, args});
}

} // namespace
