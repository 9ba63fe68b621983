// The loyalty dashboard and its loyalty block on hand-made salons: the rewards panel's figures,
// no role shown as a failure (never zeros), the 30 days kept by a reload; the block's rows
// (the true remaining visits, "Inconnu", "+1 autres"), its reload rule, and its error and
// inactive states.
#include "apps/pro/screens/loyalty/LoyaltyDashboardScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/services/ServiceSupport.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;

namespace {

class LoyaltyDashboardScreenTest : public ::testing::Test {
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
    static QString ago(double days)
    {
        return shared::isoUtc(QDateTime::currentDateTimeUtc().addSecs(qint64(-days * 86400)));
    }
    static QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
    void rewardVisit(double daysAgo, double original, double price)
    {
        exec("insert into public.appointments (id, pro_id, client_id, status, price, original_price,"
             " is_loyalty_reward, appointment_date) values ($1, $2, $3, 'confirmed', $4, $5, true, $6)",
             {newId(), pro.id, newId(), price, original, ago(daysAgo)});
    }
    void claim(double daysAgo, const char *type)
    {
        exec("insert into public.loyalty_claims (pro_id, client_id, reward_type, service_price, claimed_at)"
             " values ($1, $2, $3, 2000, $4)",
             {pro.id, newId(), QString::fromLatin1(type), ago(daysAgo)});
    }
    void programme(const QString &type, int visitsRequired, bool active = true)
    {
        exec("insert into public.loyalty_settings (pro_id, active, program_type, visits_required,"
             " points_config) values ($1, $2, $3, $4, '{\"rewards\": [{\"pointsCost\": 100}]}'::jsonb)",
             {pro.id, active, type, visitsRequired});
    }
    // A client with a card of `visits` and a visit two days ago.
    void cardHolder(const QString &name, int visits)
    {
        const QString id = newId();
        if (!name.isEmpty())
            exec("insert into public.clients (id, full_name) values ($1, $2)", {id, name});
        exec("insert into public.loyalty (pro_id, client_id, visit_count, last_visit) values ($1, $2, $3, $4)",
             {pro.id, id, visits, ago(2)});
        exec("insert into public.appointments (id, pro_id, client_id, status, price, appointment_date)"
             " values ($1, $2, $3, 'confirmed', 1000, $4)",
             {newId(), pro.id, id, ago(2)});
    }

    LoyaltyDashboardScreen *openDashboard()
    {
        auto *screen = new LoyaltyDashboardScreen;
        [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(screen);
        area.show();
        EXPECT_TRUE(AppHarness::waitUntil([&] { return !screen->isLoading(); }));
        return screen;
    }
    LoyaltyManagementWidget *openBlock(const LoyaltyBlockInputs &inputs)
    {
        auto *block = new LoyaltyManagementWidget(inputs);
        [[maybe_unused]] QCoro::Task<QVariant> pushed = navigator->pushPage(block);
        area.show();
        EXPECT_TRUE(AppHarness::waitUntil([&] { return !block->showsLoader(); }));
        return block;
    }
    LoyaltyBlockInputs salonInputs(bool settingsLink = false, int tick = 0) const
    {
        const QDateTime now = QDateTime::currentDateTime();
        return {pro.id, {now.addDays(-30), now}, settingsLink, tick};
    }
    template <typename T> T *child(QWidget *in, const char *name)
    {
        for (T *widget : in->findChildren<T *>(QString::fromLatin1(name))) {
            if (widget->isVisibleTo(in))
                return widget;
        }
        return nullptr;
    }
    QStringList texts(QWidget *in, const char *name)
    {
        QStringList found;
        for (QLabel *label : in->findChildren<QLabel *>(QString::fromLatin1(name))) {
            if (label->isVisibleTo(in))
                found.append(label->text());
        }
        return found;
    }

    AppHarness app;
    test::TestAccount pro;
    QWidget area;
    ui::Navigator *navigator = nullptr;
};

// Two rewards used this month (7,000 granted), one discount and two free services claimed;
// older rewards are not counted.
TEST_F(LoyaltyDashboardScreenTest, ThePanelShowsTheSalonsRewardsOfTheMonth)
{
    rewardVisit(3, 5000, 0);
    rewardVisit(10, 3000, 1000);
    rewardVisit(40, 9000, 0);
    claim(3, "discount");
    claim(4, "free_service");
    claim(5, "free_service");
    claim(45, "discount");
    LoyaltyDashboardScreen *screen = openDashboard();
    ASSERT_FALSE(screen->showsError());
    EXPECT_EQ(screen->ownerId(), pro.id);
    EXPECT_EQ(screen->figures(), (shared::LoyaltyRewardFigures{2, 1, 2, 7000}));
    EXPECT_EQ(child<QLabel>(screen, "loyaltyRewardsUsed")->accessibleName(), "2");
    EXPECT_EQ(texts(child<QWidget>(screen, "loyaltyDiscounts"), "loyaltyFigureValue"), QStringList{"1"});
    EXPECT_EQ(texts(child<QWidget>(screen, "loyaltyFreeServices"), "loyaltyFigureValue"), QStringList{"2"});
    EXPECT_EQ(texts(child<QWidget>(screen, "loyaltyValueGranted"), "loyaltyFigureValue"),
              QStringList{AppLocalizationsX::formatAmount(7000)});
    ASSERT_NE(screen->loyaltyBlock(), nullptr);
    EXPECT_EQ(screen->loyaltyBlock()->inputs().proId, pro.id);
    EXPECT_FALSE(screen->loyaltyBlock()->inputs().showSettingsLink);
}

// Nothing used: 0 everywhere and no value-granted figure. A reload keeps the same 30 days.
TEST_F(LoyaltyDashboardScreenTest, AnEmptyMonthShowsZerosAndKeepsItsWindow)
{
    LoyaltyDashboardScreen *screen = openDashboard();
    ASSERT_FALSE(screen->showsError());
    EXPECT_EQ(child<QLabel>(screen, "loyaltyRewardsUsed")->accessibleName(), "0");
    EXPECT_EQ(child<QWidget>(screen, "loyaltyValueGranted"), nullptr);
    const shared::DateTimeRange first = screen->period();
    EXPECT_EQ(first.start.daysTo(first.end), 30);
    test::await(screen->load());
    EXPECT_EQ(screen->period().start, first.start);
    EXPECT_EQ(screen->period().end, first.end);
}

// Without a role (signed out, or an account with no professional row) the dashboard says it
// could not load, never zeros; the retry tries again.
TEST_F(LoyaltyDashboardScreenTest, NoRoleShowsTheFailure)
{
    struct Case {
        const char *name;
        bool clientAccount;
    };
    for (const Case &c : {Case{"signed_out", false}, Case{"no_professional_row", true}}) {
        SCOPED_TRACE(c.name);
        test::await(app.client().auth().signOut());
        if (c.clientAccount)
            app.signIn(app.createClientAccount());
        LoyaltyDashboardScreen *screen = openDashboard();
        EXPECT_TRUE(screen->showsError());
        EXPECT_NE(child<QWidget>(screen, "loyaltyDashboardError"), nullptr);
        EXPECT_EQ(child<QWidget>(screen, "loyaltyRewardsUsed"), nullptr);
        EXPECT_EQ(screen->loyaltyBlock(), nullptr);
        navigator->pop();
    }
}

// Five clients near their reward on a card of 10: four rows then "+1 autres"; a client three
// visits away reads "3 visites"; one without a name reads "Inconnu".
TEST_F(LoyaltyDashboardScreenTest, TheBlockListsTheFirstFourWithTheirTrueCount)
{
    programme("visits", 10);
    cardHolder("Awa", 10);
    cardHolder("Binta", 9);
    cardHolder(QString(), 9);
    cardHolder("Chantal", 8);
    cardHolder("Djeneba", 7);
    cardHolder("Far Away", 2);
    LoyaltyManagementWidget *block = openBlock(salonInputs());
    ASSERT_FALSE(block->showsError());
    EXPECT_EQ(block->distribution()->buckets.value("zero"), 5);
    EXPECT_EQ(block->distribution()->buckets.value("one"), 1);
    EXPECT_EQ(texts(block, "loyaltyNearStatus"),
              (QStringList{"Récompense prête", "1 visite", "1 visite", "2 visites"}));
    const QStringList names = texts(block, "loyaltyNearName");
    EXPECT_EQ(names.size(), 4);
    EXPECT_TRUE(names.contains("Inconnu"));
    EXPECT_EQ(texts(block, "loyaltyNearOthers"), QStringList{"+1 autres"});
    EXPECT_EQ(block->nearReward().clients.last().remaining, 3);
    EXPECT_EQ(texts(block, "loyaltyMessage"), QStringList());
    EXPECT_EQ(child<QWidget>(block, "loyaltyPointsLink"), nullptr);
}

// An equal period and tick do not reload; a new tick does, keeping the figures meanwhile; the
// settings link alone changes the buttons only.
TEST_F(LoyaltyDashboardScreenTest, TheBlockReloadsOnlyWhenItsFiguresMayChange)
{
    programme("visits", 10);
    cardHolder("Awa", 9);
    LoyaltyManagementWidget *block = openBlock(salonInputs());
    EXPECT_EQ(block->loadsStarted(), 1);
    LoyaltyBlockInputs same = block->inputs();
    block->setInputs(same);
    EXPECT_EQ(block->loadsStarted(), 1);
    same.showSettingsLink = true;
    block->setInputs(same);
    EXPECT_EQ(block->loadsStarted(), 1);
    EXPECT_NE(child<QWidget>(block, "loyaltySettingsLink"), nullptr);
    cardHolder("Binta", 8);
    same.refreshTick = 1;
    block->setInputs(same);
    EXPECT_EQ(block->loadsStarted(), 2);
    EXPECT_FALSE(block->showsLoader()); // the figures stay until the new ones arrive
    EXPECT_EQ(texts(block, "loyaltyNearName").size(), 1);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return block->nearReward().clients.size() == 2; }));
}

// Asked about another salon: refused, shown as the compact error (the list kept); the next
// load shows the loader first, then the figures.
TEST_F(LoyaltyDashboardScreenTest, AFailureShowsTheErrorThenTheLoaderOnRetry)
{
    programme("visits", 10);
    LoyaltyBlockInputs stranger = salonInputs();
    stranger.proId = newId();
    LoyaltyManagementWidget *block = openBlock(stranger);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return block->showsError(); }));
    EXPECT_NE(child<QWidget>(block, "loyaltyError"), nullptr);
    block->setInputs(salonInputs());
    EXPECT_TRUE(block->showsLoader());
    EXPECT_NE(child<QWidget>(block, "loyaltyLoader"), nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !block->showsLoader(); }));
    EXPECT_FALSE(block->showsError());
    EXPECT_EQ(texts(block, "loyaltyMessage"), QStringList{"Pas encore de clients fidèles"});
}

// Points mode offers the clients' points; a programme switched off invites to turn it on and
// offers no points button.
TEST_F(LoyaltyDashboardScreenTest, TheModeDecidesTheStripAndThePointsLink)
{
    struct Case {
        const char *name;
        bool active;
        bool pointsLink;
        QString message;
    };
    const Case cases[] = {
        {"points", true, true, {}},
        {"switched_off", false, false,
         QStringLiteral("Activez votre programme de fidélité pour voir vos clients ici.")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from public.loyalty_settings where pro_id = $1", {pro.id});
        programme("points", 8, c.active);
        cardHolder("Awa", 1);
        LoyaltyManagementWidget *block = openBlock(salonInputs());
        EXPECT_EQ(child<QWidget>(block, "loyaltyPointsLink") != nullptr, c.pointsLink);
        EXPECT_EQ(child<QWidget>(block, "loyaltyBucket_low") != nullptr, c.pointsLink);
        EXPECT_EQ(texts(block, "loyaltyMessage"), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        navigator->pop();
    }
}

} // namespace
