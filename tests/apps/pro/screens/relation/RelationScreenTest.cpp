// The relation screen as a salon owner uses it, on the real backend: the audience picker with
// and without tiers and the size it shows, when "Envoyer" may be pressed, a send and the
// refusal of the quota; the reserved-slot form's button rules and a creation.
#include "apps/pro/screens/relation/RelationScreen.h"

#include "apps/pro/screens/relation/AudiencePicker.h"
#include "apps/pro/screens/relation/CampaignForm.h"
#include "apps/pro/screens/relation/ExclusiveSlotForm.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QUuid>
#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::app::relation;
using test::AppHarness;

namespace {

// Each seeded client gets a fresh random id without braces, so rows from repeated runs never share
// a key.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class RelationScreenTest : public test::SheetTestWindow {
protected:
    // A new pro is created and signed in for every test, so the seeded rows and the screen's reads
    // concern only that owner; admin writes the seed rows.
    RelationScreenTest()
        : SheetTestWindow("relation")
        , admin(test::makeGatewayClient(true))
    {
        owner = app.createPro();
        app.signIn(owner);
    }

    // The insert is awaited so the rows exist before the screen first reads them.
    void insert(const QString &table, const QVariant &rows)
    {
        test::await(admin->from(table).insert(rows).execute());
    }
    // The client row goes in before the favourite link that names its id.
    void favourites(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString id = newId();
            insert("clients", QVariantMap{{"id", id}, {"full_name", "Fan"}});
            insert("client_favorites", QVariantMap{{"client_id", id}, {"pro_id", owner.id}});
        }
    }
    // Seeds active loyalty settings with two tiers, gold from 10 and silver from 4, so silver is
    // the lowest tier the pill should pick.
    void tiers()
    {
        insert("loyalty_settings",
               QVariantMap{{"pro_id", owner.id},
                           {"active", true},
                           {"tiers_active", true},
                           {"tiers", QVariantList{QVariantMap{{"key", "gold"}, {"label", "Or"},
                                                              {"threshold", 10}},
                                                  QVariantMap{{"key", "silver"},
                                                              {"label", "Argent"},
                                                              {"threshold", 4}}}}});
    }

    // The screen, once its tiers are in and the offer form has read its audience size.
    RelationScreen *open()
    {
        // The screen fills the test window through a plain layout instead of being pushed on a
        // navigator.
        auto *screen = new RelationScreen;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
        EXPECT_FALSE(screen->hasFailed());
        // Waiting for the audience size means later checks of the size label read a settled count,
        // not a placeholder.
        EXPECT_TRUE(AppHarness::waitUntil([screen] {
            return screen->campaignForm() && screen->campaignForm()->audienceSize().has_value();
        }));
        return screen;
    }

    // setText alone does not emit textEdited, which Qt sends only for user edits, so it is emitted
    // by hand for the form to react as to typing; a multi-line field takes setPlainText instead.
    static void type(app::DuruvavTextField *field, const QString &text)
    {
        if (field->lineEdit()) { // as typed: the field follows the user's edits
            field->lineEdit()->setText(text);
            Q_EMIT field->lineEdit()->textEdited(text);
        } else
            field->textEdit()->setPlainText(text);
    }

    // Reads the snack bar the window's overlay host currently shows, or an empty string when none
    // is up.
    QString snack() const
    {
        ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
        return bar ? bar->text() : QString();
    }
    // The text is captured by reference, which holds because waitUntil returns before the caller's
    // string ends.
    bool snackSays(const QString &text) const
    {
        return AppHarness::waitUntil([&] { return snack() == text; });
    }

    std::unique_ptr<backend::SupabaseClient> admin;
    test::TestAccount owner;
};

} // namespace

// Without loyalty settings there is no tier pill and the hint asks for tiers; the send button
// stays off until the title holds more than spaces.
TEST_F(RelationScreenTest, WithoutTiersOnlyFavouritesAreOffered)
{
    RelationScreen *screen = open();
    CampaignForm *form = screen->campaignForm();
    EXPECT_EQ(form->picker()->tierPill(), nullptr);
    ASSERT_NE(form->picker()->noTiersHintLabel(), nullptr);
    EXPECT_FALSE(form->picker()->noTiersHintLabel()->isHidden());
    EXPECT_TRUE(form->picker()->noTiersHintLabel()->text().startsWith(
        QStringLiteral("Configurez des paliers")));
    EXPECT_EQ(form->sizeLabel()->text(), QStringLiteral("personne pour l’instant"));
    type(form->titleField(), "   ");
    type(form->messageField(), "Venez");
    EXPECT_FALSE(form->sendButton()->isEnabled());
    type(form->titleField(), "Soirée");
    EXPECT_TRUE(form->sendButton()->isEnabled());
}

// The seeded favourites hold no loyalty standing, so choosing silver drops the count from 2 to the
// zero form.
TEST_F(RelationScreenTest, TheTierPillChoosesTheLowestTierAndCounts)
{
    tiers();
    favourites(2);
    RelationScreen *screen = open();
    CampaignForm *form = screen->campaignForm();
    EXPECT_EQ(form->sizeLabel()->text(), QStringLiteral("2 personnes"));
    ASSERT_NE(form->picker()->tierPill(), nullptr);
    form->picker()->tierPill()->click();
    EXPECT_EQ(form->picker()->choice().minTier, QStringLiteral("silver"));
    const QList<app::DuruvavPill *> chips = form->picker()->tierChips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.first()->text(), QStringLiteral("Argent +"));
    EXPECT_TRUE(chips.first()->isSelected());
    ASSERT_TRUE(AppHarness::waitUntil(
        [form] { return form->sizeLabel()->text() == QStringLiteral("personne pour l’instant"); }));
}

// Three favourites are all reached and all notified at once; a successful send empties both fields
// and adds one history entry with its title.
TEST_F(RelationScreenTest, ASendEmptiesTheFormAndJoinsTheHistory)
{
    favourites(3);
    RelationScreen *screen = open();
    CampaignForm *form = screen->campaignForm();
    type(form->titleField(), "Soirée brushing");
    type(form->messageField(), "Jeudi soir, brushing offert.");
    form->sendButton()->click();
    ASSERT_TRUE(snackSays(QStringLiteral("3 personnes touchées, 3 prévenues tout de suite.")));
    EXPECT_TRUE(form->titleField()->text().isEmpty());
    EXPECT_TRUE(form->messageField()->text().isEmpty());
    ASSERT_TRUE(AppHarness::waitUntil([form] { return form->history().size() == 1; }));
    EXPECT_EQ(form->history().first().title, QStringLiteral("Soirée brushing"));
}

// Four campaigns already stored match the quota of 4 sends in 30 days, so the next send is refused
// while the typed texts and the enabled button stay.
TEST_F(RelationScreenTest, TheQuotaRefusalKeepsTheTextsAndTheButton)
{
    favourites(1);
    for (int sent = 0; sent < 4; ++sent)
        insert("pro_campaigns", QVariantMap{{"pro_id", owner.id}, {"title", "Avant"}});
    RelationScreen *screen = open();
    CampaignForm *form = screen->campaignForm();
    type(form->titleField(), "Encore");
    type(form->messageField(), "Une de plus");
    form->sendButton()->click();
    ASSERT_TRUE(snackSays(QStringLiteral("Plafond atteint : 4 envois sur 30 jours.")));
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Encore"));
    EXPECT_TRUE(form->sendButton()->isEnabled());
    // The history is read on its own when the form opens; the refusal adds nothing to it.
    ASSERT_TRUE(AppHarness::waitUntil([form] { return form->history().size() == 4; }));
    EXPECT_EQ(form->history().size(), 4);
}

// The form opens on tomorrow from 09:00 to 12:00; equal times, an end before the start, or a day
// already past turn the button off, and a day two days ahead turns it back on.
TEST_F(RelationScreenTest, TheReservedSlotFormChecksItsTimesAndCreates)
{
    tiers();
    RelationScreen *screen = open();
    screen->selectTab(true);
    ExclusiveSlotForm *form = screen->slotForm();
    EXPECT_TRUE(form->createButton()->isEnabled()); // tomorrow 09:00–12:00
    form->setTimes(QTime(12, 0), QTime(12, 0));
    EXPECT_FALSE(form->createButton()->isEnabled());
    form->setTimes(QTime(12, 0), QTime(11, 0));
    EXPECT_FALSE(form->createButton()->isEnabled());
    form->setDay(QDate::currentDate().addDays(-1)); // a start already past
    form->setTimes(QTime(9, 0), QTime(12, 0));
    EXPECT_FALSE(form->createButton()->isEnabled());
    form->setDay(QDate::currentDate().addDays(2));
    EXPECT_TRUE(form->createButton()->isEnabled());

    // A delay of 0 means the slot never opens to all, which the stored row shows as a null
    // opens_to_all_at.
    form->delaySlider()->setValue(0);
    EXPECT_TRUE(form->delayLabel()->text().endsWith(QStringLiteral("Jamais")));
    // A tier chosen, then the favourites again: no tier goes with the slot.
    form->picker()->tierPill()->click();
    form->picker()->favoritesPill()->click();
    form->createButton()->click();
    ASSERT_TRUE(snackSays(QStringLiteral("Créneau réservé. Personne n’a été prévenu.")));
    // The admin client reads the stored slots directly, so the check does not depend on what the
    // screen displays.
    const QVariantList slots = test::await(
        admin->from("exclusive_slots").select().eq("pro_id", owner.id).execute());
    ASSERT_EQ(slots.size(), 1);
    EXPECT_TRUE(slots.first().toMap().value("min_tier").isNull());
    EXPECT_TRUE(slots.first().toMap().value("opens_to_all_at").isNull());
    // The same time again: the refusal in its own words.
    form->createButton()->click();
    ASSERT_TRUE(snackSays(QStringLiteral("Ce créneau est déjà réservé.")));
}
