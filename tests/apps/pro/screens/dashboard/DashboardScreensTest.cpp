// The activity dashboard on a hand-made salon: each card shows StatsService's figure for the
// period, forecast mode shows no results-only block nor any delta, the cards open their
// screens; the review card and the reviews page count the same reviews; the reviews page
// pages by five and shows a failed role lookup as an error.
#include "apps/pro/screens/dashboard/ActivityScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/dashboard/DashboardTexts.h"
#include "apps/pro/screens/clients/NewClientsScreen.h"
#include "apps/pro/screens/dashboard/DashboardCards.h"
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"
#include "apps/pro/screens/reviews/ReviewStatsCard.h"
#include "apps/pro/screens/reviews/ReviewsSummaryScreen.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/screens/stats/NoShowDetailScreen.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/DashboardFigures.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;
namespace key = shared::stats::key;

namespace {

class DashboardScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pro = app.createPro();
        app.signIn(pro);
        area.resize(720, 900);
        ui::OverlayHost::install(&area);
        new QVBoxLayout(&area);
        area.layout()->setContentsMargins(0, 0, 0, 0);
        navigator = new ui::Navigator;
        area.layout()->addWidget(navigator);
    }

    void exec(const QString &sql, const QVariantList &values)
    {
        test::TestDatabase::instance().exec(sql, values);
    }
    // An appointment `daysAgo` days before now (negative: ahead).
    void appointment(double daysAgo, const char *status, const QVariant &price,
                     const QVariantMap &more = {})
    {
        QVariantMap columns = more;
        columns.insert("pro_id", pro.id);
        columns.insert("appointment_date", shared::isoUtc(QDateTime::currentDateTimeUtc().addSecs(qint64(-daysAgo * 86400))));
        columns.insert("status", QString::fromLatin1(status));
        columns.insert("price", price);
        QStringList names;
        QStringList slots;
        QVariantList values;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names.append(it.key());
            values.append(it.value());
            slots.append(QStringLiteral("$%1").arg(values.size()));
        }
        exec(QStringLiteral("insert into public.appointments (%1) values (%2)")
                 .arg(names.join(", "), slots.join(", ")),
             values);
    }
    void review(double daysAgo, const QVariant &rating)
    {
        exec(QStringLiteral("insert into public.reviews (pro_id, rating, created_at) values ($1, $2, $3)"),
             {pro.id, rating, shared::isoUtc(QDateTime::currentDateTimeUtc().addSecs(qint64(-daysAgo * 86400)))});
    }

    ActivityScreen *openDashboard()
    {
        auto *screen = new ActivityScreen;
        [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(screen);
        area.show();
        EXPECT_TRUE(AppHarness::waitUntil([&] { return screen->showsFigures() || screen->showsError(); }));
        return screen;
    }
    template <typename T> T *child(QWidget *in, const char *name)
    {
        for (T *widget : in->findChildren<T *>(QString::fromLatin1(name))) {
            if (widget->isVisibleTo(in))
                return widget;
        }
        return nullptr;
    }
    QString cellValue(QWidget *in, const char *name)
    {
        auto *cell = child<DuruvavStatCell>(in, name);
        return cell ? cell->options().value : QStringLiteral("<missing>");
    }
    // The review card the composition root made for the screen.
    static reviews::ReviewStatsCard *reviewCard(const ActivityScreen *screen)
    {
        return dynamic_cast<reviews::ReviewStatsCard *>(screen->reviewCard());
    }

    AppHarness app;
    test::TestAccount pro;
    QWidget area;
    ui::Navigator *navigator = nullptr;
};

// Every card of the results mode against StatsService for the same period.
TEST_F(DashboardScreensTest, EachCardShowsTheServicesFigure)
{
    appointment(1, "confirmed", 12000, {{"client_id", "c1"}, {"service_name", "Coupe"}});
    appointment(2, "confirmed", 8000, {{"client_id", "c2"}, {"service_name", "Coupe"},
                                       {"discount_percent", 20}, {"original_price", 10000}});
    appointment(3, "confirmed", 0, {{"client_id", "c1"}, {"is_loyalty_reward", true},
                                    {"original_price", 5000}, {"service_name", "Soin"}});
    appointment(4, "cancelled", 5000, {{"cancel_reason", "pro"}});
    appointment(5, "no_show", 7000);
    appointment(40, "confirmed", 4000); // the previous period: a delta to show
    ActivityScreen *screen = openDashboard();
    ASSERT_TRUE(screen->showsFigures());
    const shared::stats::ActivityDashboard &d = *screen->dashboard();
    const QVariantMap figures = test::await(shared::StatsService::instance().calculatePastStats(
        pro.id, d.current().period, QString(), QStringLiteral("fr")));
    const shared::stats::DashboardFigures f =
        shared::stats::dashboardFiguresOf(figures, shared::stats::DashboardMode::Results);
    EXPECT_EQ(f.appointments, 3);

    auto *hero = child<QWidget>(screen, "dashboardHeroAmount");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->accessibleName(), AppLocalizationsX::formatAmount(f.revenue));
    EXPECT_EQ(cellValue(screen, "dashboardBasketCell"), AppLocalizationsX::formatAmount(f.basket));
    EXPECT_EQ(cellValue(screen, "dashboardPromoCell"), AppLocalizationsX::formatAmount(2000));
    EXPECT_EQ(cellValue(screen, "dashboardAppointmentsCell"), "3");
    EXPECT_EQ(cellValue(screen, "dashboardClientsCell"), QString::number(f.clients));
    EXPECT_EQ(cellValue(screen, "dashboardCancellationCell"),
              AppLocalizationsX::formatPercentFigure(f.cancellationRate)); // the market's comma
    EXPECT_EQ(child<DuruvavStatCell>(screen, "dashboardCancellationCell")->options().caption, "1 RDV");
    EXPECT_EQ(cellValue(screen, "dashboardNoShowCell"), "1");
    EXPECT_EQ(child<DuruvavStatCell>(screen, "dashboardNoShowCell")->options().caption,
              AppLocalizationsX::formatPercent(f.noShowRate));
    auto *ring = child<dashboard::OccupationRing>(screen, "dashboardOccupationRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_DOUBLE_EQ(ring->rate(), f.occupation);
    EXPECT_EQ(child<QLabel>(screen, "dashboardLoyaltyTitle")->text(), "1 récompense fidélité");
    QStringList trends;
    // A later render (the forecast's load ends after the results') leaves the replaced
    // page's labels hidden until their deferred deletion: only the shown ones count.
    for (QLabel *value : screen->findChildren<QLabel *>("dashboardTrendValue")) {
        if (value->isVisibleTo(screen))
            trends.append(value->text());
    }
    EXPECT_EQ(trends, (QStringList{"Coupe", f.topHour, f.topDay}));
    // Compared with the month before: one visit of 4,000 then.
    EXPECT_EQ(child<DuruvavStatCell>(screen, "dashboardAppointmentsCell")->options().caption,
              "+200,0 %") << "the market's decimal comma";
    // The charts show once their own reads have answered, which may be after the figures.
    ASSERT_TRUE(AppHarness::waitUntil([screen] {
        return screen->revenueChart() && screen->revenueChart()->isVisibleTo(screen);
    }));
    // A change that leaves the page as drawn (the staff list, the other mode's load) keeps
    // the blocks in it.
    Q_EMIT screen->dashboard()->changed();
    EXPECT_TRUE(screen->revenueChart()->isVisibleTo(screen));
    EXPECT_TRUE(screen->reviewCard()->isVisibleTo(screen));
}

// Forecast mode: no charts, no review card, no no-show cell, no delta; the cancellations are
// the forecast's own count.
TEST_F(DashboardScreensTest, ForecastShowsOnlyItsFigures)
{
    appointment(-2, "confirmed", 9000);
    appointment(-3, "cancelled", 9000);
    appointment(2, "confirmed", 4000);
    ActivityScreen *screen = openDashboard();
    screen->chooseMode(ActivityScreen::Mode::Forecast);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->showsFigures(); }));
    EXPECT_EQ(cellValue(screen, "dashboardAppointmentsCell"), "1");
    EXPECT_EQ(child<DuruvavStatCell>(screen, "dashboardAppointmentsCell")->options().caption, QString());
    EXPECT_EQ(child<DuruvavStatCell>(screen, "dashboardCancellationCell")->options().caption, "1 RDV");
    EXPECT_EQ(child<DuruvavStatCell>(screen, "dashboardNoShowCell"), nullptr);
    EXPECT_EQ(child<QWidget>(screen, "dashboardDelta"), nullptr);
    EXPECT_FALSE(screen->revenueChart()->isVisibleTo(screen));
    EXPECT_FALSE(screen->reviewCard()->isVisibleTo(screen));
    EXPECT_FALSE(screen->segmentsBlock()->isVisibleTo(screen));
    EXPECT_EQ(child<QLabel>(screen, "dashboardLoyaltySubtitle")->text(), "à venir cette période");
    // The first-run tour points at the switch shown.
    QWidget *modes = app::OnboardingAnchors::widget(app::OnboardingAnchor::ActivityForecast);
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->objectName(), "dashboardModes");
    EXPECT_TRUE(modes->isVisible());
}

TEST_F(DashboardScreensTest, CardsOpenTheirScreens)
{
    ActivityScreen *screen = openDashboard();
    ASSERT_TRUE(screen->showsFigures());
    auto *hero = child<QWidget>(screen, "dashboardHeroRevenue");
    ASSERT_NE(hero, nullptr);
    QTest::mouseClick(hero, Qt::LeftButton, {}, QPoint(hero->width() - 4, hero->height() - 4));
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return qobject_cast<RevenueDetailScreen *>(navigator->currentPage()) != nullptr; }));
    auto *revenue = qobject_cast<RevenueDetailScreen *>(navigator->currentPage());
    EXPECT_EQ(revenue->args().proId, pro.id);
    EXPECT_EQ(revenue->args().range.start, screen->dashboard()->current().period.start);
    EXPECT_FALSE(revenue->args().isForecast);
    navigator->pop();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return navigator->currentPage() == screen; }));
    child<DuruvavStatCell>(screen, "dashboardBasketCell")->options().onTap();
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return qobject_cast<PanierMoyenDetailScreen *>(navigator->currentPage()) != nullptr;
    }));
    navigator->pop();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return navigator->currentPage() == screen; }));
    child<DuruvavStatCell>(screen, "dashboardNoShowCell")->options().onTap();
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return qobject_cast<NoShowDetailScreen *>(navigator->currentPage()) != nullptr;
    }));
    navigator->pop();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return navigator->currentPage() == screen; }));
    auto *cancelled = child<DuruvavStatCell>(screen, "dashboardCancellationCell");
    cancelled->options().onTap();
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return qobject_cast<CancelledAppointmentsScreen *>(navigator->currentPage()) != nullptr;
    }));
    navigator->pop();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return navigator->currentPage() == screen; }));
    child<DuruvavStatCell>(screen, "dashboardClientsCell")->options().onTap();
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return qobject_cast<clients::NewClientsScreen *>(navigator->currentPage()) != nullptr;
    }));
    EXPECT_EQ(qobject_cast<clients::NewClientsScreen *>(navigator->currentPage())->title(),
              QStringLiteral("Nouveaux clients"));
}

// The owner's filter reaches the embedded blocks as it reaches the figures; the staff choices
// are the salon's members after "everyone" and "me".
TEST_F(DashboardScreensTest, TheStaffFilterReachesTheEmbeddedBlocks)
{
    const QString member = QStringLiteral("member-") + pro.id.left(8);
    exec(QStringLiteral("insert into public.professionals (id, salon_id, role, full_name, active, market)"
                        " values ($1, $2, 'employee', 'Lu Staff', true, 'ci')"),
         {member, pro.id});
    appointment(1, "confirmed", 3000, {{"employee_id", member}});
    appointment(2, "confirmed", 5000, {{"employee_id", pro.id}});
    ActivityScreen *screen = openDashboard();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return child<QWidget>(screen, "dashboardStaffFilter") != nullptr; }));
    EXPECT_EQ(cellValue(screen, "dashboardAppointmentsCell"), "2");
    screen->chooseStaff(member);
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return screen->showsFigures() && cellValue(screen, "dashboardAppointmentsCell") == "1";
    }));
    EXPECT_EQ(screen->reviewCard()->inputs().employeeId, member);
    EXPECT_EQ(screen->revenueChart()->inputs().employeeId, member);
    EXPECT_EQ(screen->reviewCard()->inputs().range.start, screen->dashboard()->current().period.start);
    // The client segments block on its first tab, over the same salon, member and period.
    EXPECT_EQ(screen->segmentsBlock()->args().proId, pro.id);
    EXPECT_EQ(screen->segmentsBlock()->args().employeeId, member);
    EXPECT_EQ(screen->segmentsBlock()->args().range.start, screen->dashboard()->current().period.start);
    EXPECT_EQ(screen->segmentsBlock()->currentTab(), 0);

    // The occupation card's info icon explains the figure.
    auto *info = child<QAbstractButton>(screen, "dashboardOccupationInfo");
    ASSERT_NE(info, nullptr);
    info->click();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return area.findChild<QLabel *>("dashboardInfoText") != nullptr; }));
    EXPECT_TRUE(area.findChild<QLabel *>("dashboardInfoText")->text().contains("rendez-vous confirmés"));
}

// The trend charts are drawn from the rows the figures were made of: the period shown, after
// each change of period.
TEST_F(DashboardScreensTest, TheTrendChartsFollowTheFigures)
{
    appointment(2, "confirmed", 5000);
    appointment(20, "completed", 3000);
    ActivityScreen *screen = openDashboard();
    ASSERT_TRUE(screen->showsFigures());
    const auto charts = [&] {
        return QList<TrendCard *>{screen->revenueChart(),
                                  screen->findChild<BookingTrendWidget *>("BookingTrendWidget")};
    };
    for (int pill : {1, 2}) {
        SCOPED_TRACE(pill);
        screen->choosePeriod(pill);
        ASSERT_TRUE(AppHarness::waitUntil([&] {
            return screen->showsFigures() && screen->dashboard()->current().periodIndex == pill;
        }));
        EXPECT_EQ(cellValue(screen, "dashboardAppointmentsCell"), pill == 1 ? "1" : "2");
        for (TrendCard *chart : charts()) {
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(chart->inputs().range.start, screen->dashboard()->current().period.start);
            EXPECT_TRUE(chart->showsChart());
        }
    }
}

// A period change hands the new period to the blocks that read on their own at once, so their
// reads run beside the figures' rather than after them; each block reads once, and a load of
// the other mode leaves the page shown as it is.
TEST_F(DashboardScreensTest, APeriodChangeReadsEachBlockOnceAndKeepsThePage)
{
    appointment(2, "confirmed", 5000, {{"client_id", "c1"}});
    review(1, 5);
    ActivityScreen *screen = openDashboard();
    const auto blocksSettled = [&] {
        return screen->reviewCard() && screen->segmentsBlock() && screen->loyaltyBlock() &&
               !screen->reviewCard()->isLoading() && !screen->segmentsBlock()->isLoading() &&
               !screen->loyaltyBlock()->isLoading();
    };
    ASSERT_TRUE(AppHarness::waitUntil(blocksSettled));
    const int loyaltyLoads = screen->loyaltyBlock()->loadsStarted();

    screen->choosePeriod(1);
    ASSERT_TRUE(screen->dashboard()->current().loading) << "checked while the figures load";
    const QDateTime weekStart = screen->dashboard()->current().period.start;
    EXPECT_EQ(screen->reviewCard()->inputs().range.start, weekStart);
    EXPECT_TRUE(screen->reviewCard()->isLoading());
    EXPECT_EQ(screen->segmentsBlock()->args().range.start, weekStart);
    EXPECT_TRUE(screen->segmentsBlock()->isLoading());
    EXPECT_EQ(screen->loyaltyBlock()->inputs().range.start, weekStart);
    EXPECT_TRUE(screen->loyaltyBlock()->isLoading());
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->showsFigures() && blocksSettled(); }));
    EXPECT_EQ(screen->loyaltyBlock()->loadsStarted(), loyaltyLoads + 1);
    ASSERT_NE(reviewCard(screen), nullptr);
    EXPECT_EQ(reviewCard(screen)->stats()->count, 1);

    const QPointer<QWidget> figures = child<QWidget>(screen, "dashboardFigures");
    ASSERT_NE(figures, nullptr);
    test::await(screen->dashboard()->load(ActivityScreen::Mode::Forecast));
    EXPECT_EQ(child<QWidget>(screen, "dashboardFigures"), figures.data()) << "the results page stays";
    EXPECT_EQ(screen->loyaltyBlock()->loadsStarted(), loyaltyLoads + 1);
    EXPECT_FALSE(screen->reviewCard()->isLoading());
}

// The card and the page count the same reviews of the period, the one left without a rating
// too; a rating of 0 is no rating, so it makes no star and leaves the mean alone.
TEST_F(DashboardScreensTest, TheReviewCardAndPageAgree)
{
    review(1, 5);
    review(2, 4.5);
    review(3, 0);
    review(45, 1); // before the month
    ActivityScreen *screen = openDashboard();
    reviews::ReviewStatsCard *card = reviewCard(screen);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return card->stats().has_value(); }));
    EXPECT_EQ(card->stats()->count, 3);
    EXPECT_EQ(card->stats()->rated, 2);
    EXPECT_EQ(card->countText(), "3 avis");
    EXPECT_EQ(card->stats()->distribution, (QMap<int, int>{{5, 2}}));
    card->click();
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        auto *page = qobject_cast<reviews::ReviewsSummaryScreen *>(navigator->currentPage());
        return page && !page->showsLoader();
    }));
    auto *page = qobject_cast<reviews::ReviewsSummaryScreen *>(navigator->currentPage());
    EXPECT_EQ(page->entries().size(), 3);
    EXPECT_EQ(page->summary().overall.count, 3);
    EXPECT_EQ(page->summary().overall.count, card->stats()->count);
    EXPECT_DOUBLE_EQ(page->summary().overall.average, card->stats()->average);
}

TEST_F(DashboardScreensTest, TheReviewsPagePagesByFive)
{
    for (int i = 0; i < 6; ++i)
        review(i + 1, 4);
    const QDateTime now = QDateTime::currentDateTime();
    auto *page = new reviews::ReviewsSummaryScreen({now.addDays(-30), now});
    [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(page);
    area.show();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return page->entries().size() == 6; }));
    EXPECT_EQ(page->pageCount(), 2);
    const auto cells = [&] {
        qsizetype shown = 0;
        for (QWidget *cell : page->findChildren<QWidget *>("reviewCell"))
            shown += cell->isVisibleTo(page);
        return shown;
    };
    EXPECT_EQ(cells(), 5);
    page->nextPage();
    EXPECT_EQ(cells(), 1);
    EXPECT_EQ(child<QWidget>(page, "reviewsAverageBlock"), nullptr);
    EXPECT_FALSE(child<QWidget>(page, "reviewsNext")->isEnabled());
    EXPECT_TRUE(child<QWidget>(page, "reviewsPrevious")->isEnabled());
}

// The loyalty block shows the salon's cards to every member; only the owner, who may change
// the programme, is led to its settings and asked to switch it on. A member is told the salon
// has none yet, in either language.
TEST_F(DashboardScreensTest, OnlyTheOwnerIsLedToTheLoyaltyProgramme)
{
    struct Case {
        const char *role;
        bool led;
        QString french;
        QString spanish;
    };
    const QString ownerFrench =
        QStringLiteral("Activez votre programme de fidélité pour voir vos clients ici.");
    const QString ownerSpanish =
        QStringLiteral("Activa tu programa de fidelidad para ver a tus clientes aquí.");
    const QString memberFrench =
        QStringLiteral("Le salon n'a pas encore de programme de fidélité.");
    const QString memberSpanish = QStringLiteral("El salón aún no tiene programa de fidelidad.");
    for (const Case &c : {Case{"owner", true, ownerFrench, ownerSpanish},
                          Case{"employee", false, memberFrench, memberSpanish},
                          Case{"collaborator", false, memberFrench, memberSpanish}}) {
        SCOPED_TRACE(c.role);
        const QString role = QString::fromUtf8(c.role);
        app.signIn(role == QStringLiteral("owner") ? pro : app.createMember(pro.id, role));
        ActivityScreen *screen = openDashboard();
        ASSERT_TRUE(AppHarness::waitUntil(
            [&] { return screen->loyaltyBlock() && !screen->loyaltyBlock()->isLoading(); }));
        QWidget *block = screen->loyaltyBlock();
        EXPECT_EQ(screen->loyaltyBlock()->inputs().proId, pro.id);
        EXPECT_EQ(screen->loyaltyBlock()->inputs().showSettingsLink, c.led);
        EXPECT_EQ(child<QWidget>(block, "loyaltySettingsLink") != nullptr, c.led);
        const auto message = [&] {
            const QLabel *label = child<QLabel>(block, "loyaltyMessage");
            return label ? label->text() : QStringLiteral("<missing>");
        };
        EXPECT_EQ(message(), c.french);
        test::await(app.market().setMarket(QStringLiteral("cr")));
        EXPECT_EQ(message(), c.spanish);
        test::await(app.market().setMarket(QStringLiteral("ci")));
        navigator->pop();
        AppHarness::waitUntil([&] { return navigator->currentPage() != screen; });
    }
}

// Nobody signed in: no role, so the page says it could not load rather than "no reviews".
TEST_F(DashboardScreensTest, AFailedRoleLookupShowsTheError)
{
    test::await(app.client().auth().signOut());
    const QDateTime now = QDateTime::currentDateTime();
    auto *page = new reviews::ReviewsSummaryScreen({now.addDays(-30), now});
    [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(page);
    area.show();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return page->showsError(); }));
    EXPECT_EQ(child<QWidget>(page, "reviewsEmpty"), nullptr);
}

// The widgets inside `screen` that Tab stops at, in the order Tab reaches them.
QWidgetList tabStops(QWidget *screen)
{
    QWidgetList stops;
    for (QWidget *w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && w->isVisibleTo(screen) && (w->focusPolicy() & Qt::TabFocus))
            stops.append(w);
    }
    return stops;
}

// On a desktop the page's header is drawn again in place when the period changes: Tab still
// starts at the header's mode tabs and reaches the scrolled page after them.
TEST_F(DashboardScreensTest, TabRunsFromTheHeaderDownThePage)
{
    area.resize(1440, 900);
    auto *screen = new ActivityScreen;
    [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(new DuruvavLayout(screen));
    area.show();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->showsFigures(); }));
    const auto headerFirst = [&] {
        const QWidgetList stops = tabStops(screen);
        QWidget *header = child<QWidget>(screen, "dashboardHeader");
        QWidget *modes = child<QWidget>(screen, "dashboardModes");
        QWidget *scroller = child<QWidget>(screen, "dashboardScroller");
        if (!header || !modes || !scroller || stops.isEmpty())
            return ::testing::AssertionFailure() << "the desktop page is not shown";
        if (stops.first() != modes && !modes->isAncestorOf(stops.first()))
            return ::testing::AssertionFailure()
                   << "Tab starts at " << stops.first()->metaObject()->className() << " "
                   << stops.first()->objectName().toStdString();
        qsizetype lastInHeader = -1;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            if (header->isAncestorOf(stops.at(i)))
                lastInHeader = i;
        }
        if (lastInHeader > stops.indexOf(scroller))
            return ::testing::AssertionFailure() << "the header's stops come after the page";
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(headerFirst()) << "first drawn";
    screen->choosePeriod(1);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->showsFigures(); }));
    EXPECT_TRUE(headerFirst()) << "after the period's change";
}

// The page and its segments block show through their scrollers without a style sheet: one
// there put every widget inside, the embedded blocks too, under a style-sheet style of its
// own, polished again for each widget made, moved or shown, which cost more than the page's
// own work on each period change.
TEST_F(DashboardScreensTest, ThePageAndItsBlocksShowThroughTheirScrollersUnderThePlainStyle)
{
    ActivityScreen *screen = openDashboard();
    ASSERT_TRUE(screen->showsFigures());
    auto *scroller = child<QScrollArea>(screen, "dashboardScroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_FALSE(scroller->viewport()->autoFillBackground());
    EXPECT_FALSE(scroller->widget()->autoFillBackground());
    for (const char *name : {"dashboardFigures", "dashboardBasketCell"}) {
        SCOPED_TRACE(name);
        QWidget *widget = child<QWidget>(screen, name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->style(), QApplication::style());
    }
    ASSERT_NE(screen->reviewCard(), nullptr);
    EXPECT_EQ(screen->reviewCard()->style(), QApplication::style());
    // The segments block's lists, whose content is made again on each of its loads.
    ASSERT_NE(screen->segmentsBlock(), nullptr);
    auto *list = screen->segmentsBlock()->findChild<QScrollArea *>(QStringLiteral("segmentList0"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->viewport()->autoFillBackground());
    EXPECT_FALSE(list->widget()->autoFillBackground());
    EXPECT_EQ(list->widget()->style(), QApplication::style());
}

} // namespace

// The header's refresh action reads the figures again while the ones shown stay.
TEST_F(DashboardScreensTest, TheRefreshActionKeepsTheFiguresUntilTheNewOnesArrive)
{
    appointment(2, "confirmed", 5000);
    ActivityScreen *screen = openDashboard();
    ASSERT_TRUE(screen->showsFigures());
    EXPECT_EQ(cellValue(screen, "dashboardAppointmentsCell"), "1");
    appointment(1, "confirmed", 5000);
    auto *refresh = child<QAbstractButton>(screen, "screenRefresh");
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    EXPECT_TRUE(screen->showsFigures()) << "no loader over the figures";
    EXPECT_FALSE(screen->showsLoader());
    EXPECT_TRUE(AppHarness::waitUntil(
        [&] { return cellValue(screen, "dashboardAppointmentsCell") == QStringLiteral("2"); }));
}
