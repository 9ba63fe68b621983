// The client segments block and the return-offer settings page on the real backend, signed in
// as the salon's owner or one of its staff (French texts).
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/screens/segments/ReactivationSettingsScreen.h"
#include "apps/pro/screens/segments/SegmentParts.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

using namespace brisq;
using app::segments::ClientSegmentsArgs;
using app::segments::ClientSegmentsWidget;
using app::segments::ReactivationSettingsScreen;
using test::AppHarness;

namespace {

// Each call makes a fresh random UUID without braces, so every row this fixture inserts gets its
// own key.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Builds one window per test with an overlay host and a navigator that fills it. Test rows are
// written straight through the admin client. The app itself is signed in separately, as the owner
// or a member.
class ClientSegmentsScreenTest : public ::testing::Test {
protected:
    ClientSegmentsScreenTest()
        : owner(app.createPro())
        , admin(test::makeGatewayClient(true))
    {
        window.resize(1000, 900);
        // snackBar() reads the snack bar queue from this window's overlay root, so the host is
        // installed on the window itself.
        ui::OverlayHost::install(&window);
        navigator = new ui::Navigator(&window);
        // The zero margins let the navigator fill the whole 1000 by 900 window.
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.show();
    }

    void write(const QString &table, const QVariantMap &row)
    {
        // The insert is awaited, so the row exists before the next step reads it.
        test::await(admin->from(table).insert(row).execute());
    }
    // A client who came three times, a month apart, the last 100 days ago.
    QString lapsed(const QString &name)
    {
        // Visits 160, 130 and 100 days ago are 30 days apart. The block shows this as "vient
        // toutes les 4 sem. · 14 sem. sans venir": 30 days is about 4 weeks, and 100 / 7 = 14.28
        // gives 14 weeks.
        const QString id = newId();
        write("clients", {{"id", id}, {"full_name", name}});
        for (int days : {160, 130, 100})
            write("appointments", {{"id", newId()},
                                   {"pro_id", owner.id},
                                   {"employee_id", ""},
                                   {"client_id", id},
                                   {"status", "confirmed"},
                                   {"price", 5000},
                                   {"appointment_date", QDateTime::currentDateTimeUtc().addDays(-days)}});
        return id;
    }
    void reactivationOn(bool on)
    {
        // The upsert keys on pro_id, so repeated calls rewrite the salon's single settings row
        // instead of adding rows.
        test::await(admin->from("reactivation_settings")
                        .upsert(QVariantMap{{"pro_id", owner.id}, {"active", on}}, "pro_id")
                        .execute());
    }
    // Signs the application in as the owner, or as a new member of the salon in that role.
    void signInAs(const QString &role)
    {
        // Any role other than "owner" creates a new member account on each call, so each loop case
        // below signs in a different person.
        app.signIn(role == QStringLiteral("owner") ? owner : app.createMember(owner.id, role));
    }
    ClientSegmentsWidget *openBlock(int tick = 0)
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The window is the last 30 days. The tick starts at 0, and the test expects the block to
        // open on tab 2 (currentTab() is checked against 2).
        auto *block = new ClientSegmentsWidget(
            ClientSegmentsArgs{owner.id, QString(), {now.addDays(-30), now}, tick, 2});
        // The page's result task is not awaited; the wait below polls until the segments have
        // loaded.
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(block);
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(AppHarness::waitUntil([block] { return block->segments().has_value(); }));
        return block;
    }
    // Relance buttons are found by object name; the returned count is how many clients can
    // currently be sent an offer.
    static QList<QAbstractButton *> relanceButtons(QWidget *block)
    {
        return block->findChildren<QAbstractButton *>(QStringLiteral("relanceButton"));
    }
    // Each chip is read through its accessible name, in child order.
    static QStringList chips(QWidget *block)
    {
        QStringList texts;
        for (QWidget *chip : block->findChildren<QWidget *>(QStringLiteral("relanceChip")))
            texts.append(chip->accessibleName());
        return texts;
    }
    // Returns the snack bar currently shown on the window's overlay, or an empty string when none
    // is shown.
    QString snackBar() const
    {
        ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
        return bar ? bar->text() : QString();
    }

    // app is declared before owner, and members are built in declaration order, so app.createPro()
    // runs on an already constructed harness.
    AppHarness app;
    test::TestAccount owner;
    std::unique_ptr<backend::SupabaseClient> admin;
    QWidget window;
    // The navigator is owned by window through its layout, so it is never deleted here.
    ui::Navigator *navigator = nullptr;
};

} // namespace

// The switch is the salon's: a staff member without settings of their own sees the relance
// controls once the owner turned reactivation on. While it is off, only the owner, who may
// turn it on, is offered to; a member is never sent to the page that would refuse them.
TEST_F(ClientSegmentsScreenTest, TheSalonsSwitchDecidesForStaffToo)
{
    // One lapsed client, so the third tab reads "À relancer (1)" in every case.
    lapsed(QStringLiteral("Lola Lapsed"));
    struct Case {
        const char *role;
        bool offeredToTurnOn;
    };
    for (const Case &c : {Case{"owner", true}, Case{"employee", false},
                          Case{"collaborator", false}}) {
        SCOPED_TRACE(c.role);
        // Each case starts with the switch off, because the previous case turned it on.
        reactivationOn(false);
        signInAs(QString::fromUtf8(c.role));
        ClientSegmentsWidget *block = openBlock();
        EXPECT_EQ(block->currentTab(), 2);
        EXPECT_FALSE(block->reactivationOn());
        EXPECT_EQ(block->findChild<QWidget *>(QStringLiteral("segmentsEnableBanner")) != nullptr,
                  c.offeredToTurnOn);
        EXPECT_TRUE(relanceButtons(block).isEmpty());
        EXPECT_FALSE(block->findChild<QWidget *>(QStringLiteral("segmentsOneRelanceNote")));
        EXPECT_EQ(block->tabs()->buttons().at(2)->text(), QStringLiteral("À relancer (1)"));
        const QLabel *line = block->findChild<QLabel *>(QStringLiteral("segmentRowLine"));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), QStringLiteral("vient toutes les 4 sem. · 14 sem. sans venir"));

        // The switch is turned on behind the open block. setArgs then passes a new tick (1), after
        // which the block is expected to reread the setting.
        reactivationOn(true);
        block->setArgs(ClientSegmentsArgs{owner.id, QString(),
                                          {QDateTime::currentDateTime().addDays(-30),
                                           QDateTime::currentDateTime()},
                                          1, 2});
        ASSERT_TRUE(AppHarness::waitUntil([block] { return block->reactivationOn(); }));
        EXPECT_EQ(relanceButtons(block).size(), 1);
        EXPECT_FALSE(block->findChild<QWidget *>(QStringLiteral("segmentsEnableBanner")));
        EXPECT_TRUE(block->findChild<QWidget *>(QStringLiteral("segmentsOneRelanceNote")));
        // The page is popped and the test waits until it is gone, so the next case pushes a fresh
        // block onto an empty navigator.
        navigator->pop();
        AppHarness::waitUntil([&] { return navigator->currentPage() != block; });
    }
}

// A relance that goes shows "Offre en cours"; one refused because another member sent an
// offer meanwhile shows it too, with the refusal's own words.
TEST_F(ClientSegmentsScreenTest, ARelanceSaysWhatHappened)
{
    // Two lapsed clients give two relance buttons before any offer exists.
    const QString first = lapsed(QStringLiteral("Ana First"));
    const QString second = lapsed(QStringLiteral("Bea Second"));
    reactivationOn(true);
    app.signIn(owner);
    ClientSegmentsWidget *block = openBlock();
    ASSERT_EQ(relanceButtons(block).size(), 2);
    // Sent by someone else after the block loaded: the row still says "available".
    write("reactivation_offers", {{"pro_id", owner.id},
                                  {"client_id", second},
                                  {"expires_at", QDateTime::currentDateTimeUtc().addDays(10)}});

    // The first client has no offer yet, so this relance succeeds and turns its button into a
    // chip.
    test::await(block->relance(first));
    EXPECT_EQ(snackBar(), QStringLiteral("Relance envoyée"));
    EXPECT_EQ(chips(block), QStringList{QStringLiteral("Offre en cours")});
    // The second client already holds the offer inserted above. The relance is refused, yet its
    // row still ends as an "Offre en cours" chip, which leaves no button at all.
    test::await(block->relance(second));
    EXPECT_EQ(chips(block), (QStringList{QStringLiteral("Offre en cours"), QStringLiteral("Offre en cours")}));
    EXPECT_TRUE(relanceButtons(block).isEmpty());
    // A 15-second wait, because the refusal's snack bar only becomes current after the earlier
    // "Relance envoyée" message.
    ASSERT_TRUE(AppHarness::waitUntil([this] {
        return snackBar() == QStringLiteral("Une offre de retour est déjà en cours pour ce client.");
    }, 15000));
}

// The value shown is the value saved: a fixed 5,000 switched to a percentage blocks the save
// with its reason, and "Réglages enregistrés" is said only of what was written.
TEST_F(ClientSegmentsScreenTest, TheRewardValueIsCheckedOnEverySwitch)
{
    // No settings row exists for this owner yet, so the page opens with the switch off and its
    // sections hidden.
    app.signIn(owner);
    auto *page = new ReactivationSettingsScreen(owner.id);
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(page);
    ASSERT_TRUE(AppHarness::waitUntil([page] { return page->draft().has_value(); }));
    EXPECT_FALSE(page->switchRow()->value());
    EXPECT_FALSE(page->activeSections()->isVisibleTo(page));
    // Turning the switch on reveals the sections filled with the defaults checked below: 15, 90
    // days of inactivity, and the 30-day validity chip.
    QTest::mouseClick(page->switchRow(), Qt::LeftButton);
    ASSERT_TRUE(page->activeSections()->isVisibleTo(page));
    EXPECT_EQ(page->valueField()->text(), QStringLiteral("15"));
    EXPECT_EQ(page->draft()->settings().inactivityDays, 90);
    EXPECT_TRUE(page->validityChips().at(2)->isSelected()); // 30 days

    // The sequence is: switch to a fixed amount, type 5000, then switch to a percentage. The field
    // keeps 5000 and flags it, since 5000 is not accepted as a percentage.
    QTest::mouseClick(page->typeChip(shared::ReactivationReward::Amount), Qt::LeftButton);
    page->valueField()->lineEdit()->selectAll();
    QTest::keyClicks(page->valueField()->lineEdit(), QStringLiteral("5000"));
    QTest::mouseClick(page->typeChip(shared::ReactivationReward::Percent), Qt::LeftButton);
    EXPECT_EQ(page->valueField()->text(), QStringLiteral("5000"));
    EXPECT_FALSE(page->valueField()->errorText().isEmpty());
    // The save is refused with an "Erreur : " message, and no row reaches the table.
    test::await(page->save());
    EXPECT_TRUE(snackBar().startsWith(QStringLiteral("Erreur : "))) << snackBar().toStdString();
    EXPECT_TRUE(test::await(admin->from("reactivation_settings").select().eq("pro_id", owner.id).execute())
                    .isEmpty());

    // Going back to a fixed amount clears the error, so the next save writes amount 5000 with the
    // switch on.
    QTest::mouseClick(page->typeChip(shared::ReactivationReward::Amount), Qt::LeftButton);
    EXPECT_TRUE(page->valueField()->errorText().isEmpty());
    test::await(page->save());
    const QVariantList rows =
        test::await(admin->from("reactivation_settings").select().eq("pro_id", owner.id).execute());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap().value("reward_type").toString(), "amount");
    EXPECT_DOUBLE_EQ(rows.first().toMap().value("reward_value").toDouble(), 5000);
    EXPECT_TRUE(rows.first().toMap().value("active").toBool());
    EXPECT_TRUE(AppHarness::waitUntil([this] { return snackBar() == QStringLiteral("Réglages enregistrés"); }, 15000));
}

// Staff see the salon's settings and cannot change them.
TEST_F(ClientSegmentsScreenTest, StaffReadTheSettingsWithoutSaving)
{
    // The owner's settings are on; a new employee is signed in and opens the owner's page.
    reactivationOn(true);
    signInAs(QStringLiteral("employee"));
    auto *page = new ReactivationSettingsScreen(owner.id);
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(page);
    ASSERT_TRUE(AppHarness::waitUntil([page] { return page->draft().has_value(); }));
    // The employee sees the salon's switch as on but disabled, with no save button and an
    // owner-only note instead.
    EXPECT_FALSE(page->mayEdit());
    EXPECT_TRUE(page->switchRow()->value());
    EXPECT_FALSE(page->switchRow()->isEnabled());
    EXPECT_FALSE(page->saveButton());
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("reactivationOwnerOnly")));
}
