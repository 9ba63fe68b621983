/*
 * Drives the loyalty settings and points screens end to end against a test database. Each test
 * signs in an account from the harness, pushes a screen onto the navigator and waits for its load
 * to finish. It then acts through the screen's widgets and checks two things: the snack bar
 * messages, and the rows the screen wrote. The fixture's helpers share the navigator, window and
 * snack list that PageWindowTest provides. openSettings and openPoints must run after sign-in,
 * because loading starts as soon as the page is pushed. Rows are seeded and read with raw SQL, so
 * each check sees what the backend stored rather than what the screen holds.
 */
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"
#include "apps/pro/screens/loyalty/LoyaltySettingsScreen.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/screens/loyalty/ChoiceCard.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/screens/loyalty/LoyaltyTiersSection.h"
#include "apps/pro/screens/loyalty/PointsList.h"
#include "apps/pro/screens/loyalty/RewardEditor.h"
#include "apps/pro/screens/loyalty/TierEditor.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/DialogTestHooks.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/apps/pro/screens/PageWindowTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using app::loyalty::LoyaltyPointsScreen;
using app::loyalty::LoyaltySettingsScreen;
using test::AppHarness;
using test::TestAccount;

namespace {

// Fixture adding to PageWindowTest the page openers, the save-and-wait step and the direct SQL
// reads and writes that the tests share.
class LoyaltyScreensTest : public test::PageWindowTest {
protected:
    // Marking the tour in the constructor makes it hold before any screen is built in a test body.
    LoyaltyScreensTest()
    {
        // The page's tour is its own concern; here it stays out of the way.
        app::TourProgress::markTourSeen(QStringLiteral("loyaltySettings"));
    }

    // Pushes a fresh settings page and blocks until its load ends; a load still running or failed
    // is only an expectation failure, so the caller still gets the screen pointer.
    LoyaltySettingsScreen *openSettings()
    {
        auto *screen = new LoyaltySettingsScreen;
        // The push task is held in a named variable but never awaited, so the helper goes on while
        // the page is still open.
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(screen);
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
        EXPECT_FALSE(screen->loadFailed());
        return screen;
    }

    // Same pattern for the points list of ownerId; no loadFailed check is made here, so callers
    // check it themselves; the last test fills only sources.redeem to route deductions through
    // another client.
    LoyaltyPointsScreen *openPoints(const QString &ownerId, LoyaltyPointsScreen::Sources sources = {})
    {
        auto *screen = new LoyaltyPointsScreen(ownerId, std::move(sources));
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(screen);
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // Counts snack bars before the click and waits for one more, so snacks.last() afterwards is
    // this save's answer whether it succeeded or was refused.
    void save(LoyaltySettingsScreen *screen)
    {
        const int before = int(snacks.size());
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(AppHarness::waitUntil([&] { return snacks.size() > before; }));
    }

    // Reads the owner's loyalty_settings row as one JSON object through to_jsonb and turns it into
    // a map keyed by column name; with no row the result is an empty map, which is how tests
    // assert that nothing was written.
    static QVariantMap storedSettings(const QString &ownerId)
    {
        const server::DbResult result = test::TestDatabase::instance().exec(
            QStringLiteral("select to_jsonb(s)::text from public.loyalty_settings s"
                           " where pro_id = $1"),
            {ownerId});
        return QJsonDocument::fromJson(result.scalar().value_or(QString()).toUtf8())
            .toVariant()
            .toMap();
    }

    static void exec(const QString &sql, const QVariantList &values)
    {
        test::TestDatabase::instance().exec(sql, values);
    }

    // Inserts a client under a fresh UUID plus one 'earn' ledger line per entry, so the balance is
    // the sum of entries: {50, -50} gives a client at 0 points.
    static QString clientWithPoints(const QString &ownerId, const QString &name,
                                    QList<int> entries)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        exec(QStringLiteral("insert into public.clients (id, full_name) values ($1, $2)"), {id, name});
        for (int points : entries)
            exec(QStringLiteral("insert into public.loyalty_points (pro_id, client_id, points, kind)"
                                " values ($1, $2, $3, 'earn')"),
                 {ownerId, id, points});
        return id;
    }

    // Sums the ledger in SQL; coalesce makes a client with no lines read 0 instead of null, and
    // the text result is parsed back to int.
    static int storedBalance(const QString &ownerId, const QString &clientId)
    {
        return test::TestDatabase::instance()
            .exec(QStringLiteral("select coalesce(sum(points), 0)::text from public.loyalty_points"
                                 " where pro_id = $1 and client_id = $2"),
                  {ownerId, clientId})
            .scalar()
            .value_or(QString())
            .toInt();
    }

    // Waits up to 20 seconds for the text to appear anywhere in the snack list, not only as the
    // last entry, since it may be queued behind earlier ones.
    bool shown(const QString &text)
    {
        return AppHarness::waitUntil([this, text] { return snacks.contains(text); }, 20000);
    }

};

} // namespace

// An owner without a programme turns it on in points mode: the save stops until the catalogue
// holds a reward, then writes the whole row under the owner and closes the page.
TEST_F(LoyaltyScreensTest, TheSettingsAreCheckedThenWrittenWholeAndThePageCloses)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    LoyaltySettingsScreen *screen = openSettings();
    EXPECT_FALSE(screen->isDirty());
    EXPECT_FALSE(screen->settings().active);
    EXPECT_TRUE(screen->helpButton()->isVisibleTo(&window)) << "the tour's replay in visits mode";
    EXPECT_FALSE(screen->unsavedBanner()->isVisibleTo(&window));

    // Switching on and choosing the points card (typeCard(true)) makes the page dirty, which shows
    // the unsaved banner and hides the help button.
    screen->activeSwitch()->click();
    QTest::mouseClick(screen->typeCard(true), Qt::LeftButton);
    EXPECT_TRUE(screen->isDirty());
    EXPECT_TRUE(screen->unsavedBanner()->isVisibleTo(&window));
    EXPECT_FALSE(screen->helpButton()->isVisibleTo(&window));
    // First save with an empty reward catalogue: refused with a message, and no row is stored.
    save(screen);
    EXPECT_EQ(snacks.last(),
              QStringLiteral("Ajoutez au moins une récompense avant d'activer le mode points."));
    EXPECT_TRUE(storedSettings(owner.id).isEmpty());

    // The editor for an added reward appears asynchronously, hence the wait; the new reward's
    // title and its cost of 100 are what the stored row is checked against.
    QTest::mouseClick(screen->addRewardButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->rewardEditors().size() == 1; }));
    save(screen);
    EXPECT_EQ(snacks.last(), QStringLiteral("Programme de fidélité enregistré"));
    // reward_title is a column of its own, while the catalogue sits as JSON under
    // points_config.rewards.
    const QVariantMap row = storedSettings(owner.id);
    EXPECT_EQ(row.value("program_type"), "points");
    EXPECT_EQ(row.value("active"), true);
    EXPECT_EQ(row.value("reward_title"), QStringLiteral("10% de réduction"));
    const QVariantList catalogue = row.value("points_config").toMap().value("rewards").toList();
    ASSERT_EQ(catalogue.size(), 1);
    EXPECT_EQ(catalogue[0].toMap().value("pointsCost").toInt(), 100);
    // A successful save pops the page, leaving only the root at depth 1.
    EXPECT_TRUE(AppHarness::waitUntil([this] { return navigator->depth() == 1; }));
}

// Turning tiers on seeds three; an added tier must be named before the programme is saved,
// and the tiers are written sorted by threshold.
TEST_F(LoyaltyScreensTest, TiersAreSeededAndAnAddedTierNeedsAName)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    LoyaltySettingsScreen *screen = openSettings();
    screen->activeSwitch()->click();
    app::loyalty::LoyaltyTiersSection *tiers = screen->tiersSection();
    // The programme is switched on first; turning tiers on then seeds three editors, the second
    // labelled "Argent".
    tiers->tiersSwitch()->click();
    ASSERT_EQ(tiers->editors().size(), 3);
    EXPECT_EQ(tiers->editors()[1]->labelField()->text(), QStringLiteral("Argent"));
    // The added fourth tier has no name yet, so the save is refused and still nothing is stored.
    QTest::mouseClick(tiers->addButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([tiers] { return tiers->editors().size() == 4; }));
    save(screen);
    EXPECT_EQ(snacks.last(), QStringLiteral("Chaque grade doit avoir un nom."));
    EXPECT_TRUE(storedSettings(owner.id).isEmpty());

    app::loyalty::TierEditor *added = tiers->editors().last();
    // The added tier is proposed at threshold 30; once it is named the save succeeds and it is
    // stored as the fourth tier.
    EXPECT_EQ(added->thresholdStepper()->text(), QStringLiteral("30"));
    QTest::keyClicks(added->labelField()->lineEdit(), QStringLiteral("Platine"));
    save(screen);
    EXPECT_EQ(snacks.last(), QStringLiteral("Programme de fidélité enregistré"));
    const QVariantList stored = storedSettings(owner.id).value("tiers").toList();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[3].toMap().value("label"), "Platine");
    EXPECT_EQ(storedSettings(owner.id).value("tiers_active"), true);
}

// A tier's points multiplier is written in the market's number format, in both languages.
TEST_F(LoyaltyScreensTest, ATiersPointsMultiplierTakesTheDecimalComma)
{
    // Both markets must print the default multiplier 1.5 with a comma; setMarketId changes the
    // global AppLanguage, so each pass sets it before building the editor.
    for (const char *market : {"ci", "cr"}) {
        app::AppLanguage::instance()->setMarketId(QString::fromLatin1(market));
        // A bare editor built from an empty map, with no page around it, is enough to read the
        // stepper's default text.
        const app::loyalty::TierEditor editor(QVariantMap(), true, 8, {});
        EXPECT_EQ(editor.perkStepper(shared::TierPerk::PointsMultiplier)->text(),
                  QStringLiteral("×1,5"))
            << market;
    }
    // The loop leaves the last market set, so it is put back to 'ci' for the tests that follow.
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
}

// Leaving with unsaved changes asks first; a refusal keeps the page and its edits.
TEST_F(LoyaltyScreensTest, LeavingWithChangesAsksFirst)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    LoyaltySettingsScreen *screen = openSettings();
    screen->activeSwitch()->click();
    // The test hook answers the next confirm dialog with no without showing it; maybePop's task is
    // ready once that answer is handled.
    ui::DialogTestHooks::answerNextConfirm(false);
    QCoro::Task<bool> stay = navigator->maybePop();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return stay.isReady(); }));
    // Depth 2 means the settings page is still above the root, and the switched-on state survives
    // the refusal.
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(ui::DialogTestHooks::askedConfirms().size(), 1);
    EXPECT_TRUE(screen->settings().active);
    // A yes to the second ask lets the page go even though it is still dirty.
    ui::DialogTestHooks::answerNextConfirm(true);
    [[maybe_unused]] QCoro::Task<bool> go = navigator->maybePop();
    ASSERT_TRUE(AppHarness::waitUntil([this] { return navigator->depth() == 1; }));
}

// A staff member's save is refused by the backend and said so; nothing is written.
TEST_F(LoyaltyScreensTest, AStaffMembersSaveIsRefusedInWords)
{
    const TestAccount owner = app.createPro();
    const TestAccount member = app.createPro();
    // Attaches the second account to the owner's salon as an employee, so its save is made under a
    // staff role.
    exec(QStringLiteral("update public.professionals set salon_id = $1, role = 'employee'"
                        " where id = $2"),
         {owner.id, member.id});
    app.signIn(member);
    LoyaltySettingsScreen *screen = openSettings();
    screen->activeSwitch()->click();
    save(screen);
    EXPECT_EQ(snacks.last(), QStringLiteral("Seul le propriétaire du salon peut modifier le "
                                            "programme de fidélité."));
    // Neither account gets a row, and unlike a successful save the page stays open.
    EXPECT_TRUE(storedSettings(owner.id).isEmpty());
    EXPECT_TRUE(storedSettings(member.id).isEmpty());
    EXPECT_EQ(navigator->depth(), 2);
}

// A double press deducts once; a deduction the balance does not cover says so and leaves the
// balances; a lost connection says so in its own words.
TEST_F(LoyaltyScreensTest, OneDeductionAtATimeAndEachFailureInItsOwnWords)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    // Awa holds 300 points; Bea's +50 and -50 net to 0, so only Awa is offered the use button and
    // the second row has no button area.
    const QString awa = clientWithPoints(owner.id, QStringLiteral("Awa"), {300});
    const QString spent = clientWithPoints(owner.id, QStringLiteral("Bea"), {50, -50});
    LoyaltyPointsScreen *screen = openPoints(owner.id);
    ASSERT_FALSE(screen->loadFailed());
    ASSERT_EQ(screen->rows()->size(), 2);
    EXPECT_TRUE(screen->offersUse(awa));
    EXPECT_FALSE(screen->offersUse(spent)) << "no points, no button";
    EXPECT_TRUE(screen->pointsList()->useButtonRect(1).isEmpty());

    const shared::PointsBalance row = screen->rows()->first();
    // The second redeem starts while the first is running: isRedeeming is already true and the
    // offer is withdrawn, so of two 100-point deductions only one lands and 300 becomes 200.
    [[maybe_unused]] QCoro::Task<void> first = screen->redeem(row, {100, QStringLiteral("Soin")});
    EXPECT_TRUE(screen->isRedeeming());
    EXPECT_FALSE(screen->offersUse(awa));
    [[maybe_unused]] QCoro::Task<void> second = screen->redeem(row, {100, QStringLiteral("Soin")});
    ASSERT_TRUE(AppHarness::waitUntil([&] { return first.isReady() && second.isReady(); }));
    EXPECT_EQ(storedBalance(owner.id, awa), 200);
    // Snack bars show one after the other: each is awaited until it shows.
    EXPECT_TRUE(shown(QStringLiteral("Points déduits. Nouveau solde : 200 points.")));
    EXPECT_EQ(screen->rows()->first().balance, 200) << "the list was read again";

    // 500 exceeds the 200 left; the refusal leaves the ledger at 200.
    QCoro::Task<void> tooMuch = screen->redeem(screen->rows()->first(), {500, QString()});
    ASSERT_TRUE(AppHarness::waitUntil([&] { return tooMuch.isReady(); }));
    EXPECT_TRUE(shown(QStringLiteral("Solde insuffisant.")));
    EXPECT_EQ(storedBalance(owner.id, awa), 200);

    // An offline transport behind a gateway client; only redeem goes through it, so this page
    // still loads its rows and only the deduction fails.
    auto offline = std::make_shared<test::RecordingTransport>();
    offline->offline = true;
    std::shared_ptr<backend::SupabaseClient> lost = test::makeGatewayClient(false, {}, offline);
    LoyaltyPointsScreen::Sources sources;
    sources.redeem = [lost](QString client, int points, QString note) {
        return shared::LoyaltyPointsService(lost.get()).redeem(client, points, note);
    };
    LoyaltyPointsScreen *cut = openPoints(owner.id, sources);
    QCoro::Task<void> network = cut->redeem(cut->rows()->first(), {10, QString()});
    ASSERT_TRUE(AppHarness::waitUntil([&] { return network.isReady(); }));
    // The network failure has its own message, distinct from the balance refusal, and the balance
    // stays 200.
    EXPECT_TRUE(shown(QStringLiteral("Erreur réseau : les points n'ont pas été déduits. Réessayez.")));
    EXPECT_EQ(storedBalance(owner.id, awa), 200);
}

// The visit card names the programme's own count; a percentage out of 1 … 100 is refused in
// words, never leaves what was typed on the way (15 of 150) in the saved reward, and the field
// shows at once the percentage kept: what is saved is what is shown.
TEST_F(LoyaltyScreensTest, ARefusedPercentageIsSaidAndTheKeptOneIsSaved)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    LoyaltySettingsScreen *screen = openSettings();
    // Before any change, the visits card's subtitle names the programme's count of 8 visits.
    EXPECT_EQ(screen->typeCard(false)->subtitle(),
              QStringLiteral("Une récompense tous les 8 rendez-vous"));
    screen->activeSwitch()->click();
    QTest::mouseClick(screen->typeCard(true), Qt::LeftButton);
    QTest::mouseClick(screen->addRewardButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->rewardEditors().size() == 1; }));
    app::DuruvavTextField *percent = screen->rewardEditors().first()->percentField();
    ASSERT_NE(percent, nullptr);
    // selectAll then typing replaces the 10; on the way to 150 the field passes 15, which is in
    // range, yet the value kept must end at 10, not 15.
    percent->lineEdit()->selectAll();
    QTest::keyClicks(percent->lineEdit(), QStringLiteral("150"));
    // The out-of-range value sets an error and puts the field back to the kept percentage, and the
    // reward the editor builds matches it.
    EXPECT_EQ(percent->errorText(), QStringLiteral("Entre 1 et 100 % : la remise reste à 10 %."));
    EXPECT_EQ(percent->text(), QStringLiteral("10"));
    EXPECT_EQ(shared::rewardDiscountPercentOf(screen->rewardEditors().first()->reward()), 10);
    // The message is read whole under the narrow box.
    QLabel *message = nullptr;
    // Finds the label showing the error text among the field's children; if several match, the
    // last one wins.
    for (QLabel *label : percent->findChildren<QLabel *>())
        if (label->text() == percent->errorText())
            message = label;
    ASSERT_NE(message, nullptr);
    // The label must be wider than the narrow percent box and tall enough for its wrapped text at
    // that width; its size is printed if the wait fails.
    EXPECT_TRUE(AppHarness::waitUntil([message] {
        return message->width() > app::st::loyaltyEditor.percentFieldWidth &&
               message->height() >= message->heightForWidth(message->width());
    })) << message->width() << "×" << message->height();
    save(screen);
    EXPECT_EQ(snacks.last(), QStringLiteral("Programme de fidélité enregistré"));
    const QVariantList catalogue =
        storedSettings(owner.id).value("points_config").toMap().value("rewards").toList();
    ASSERT_EQ(catalogue.size(), 1);
    // The stored catalogue holds the kept 10 percent, the same as the field showed.
    EXPECT_EQ(catalogue[0].toMap().value("discountPercent").toInt(), 10);
}
