// The relation forms' rules without widgets: when an offer may be sent, when a reserved slot
// may be made, the opening moment, and the words whose forms depend on a count.
#include "apps/pro/screens/relation/RelationRules.h"
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app::relation;
using shared::OutreachAudience;

namespace {

// kTierWithout is a tier audience with no tier named, the incomplete audience that both
// maySendCampaign and mayCreateSlot are expected to refuse, while kFavorites needs no tier at all.
const AudienceChoice kFavorites{OutreachAudience::Favorites, std::nullopt};
const AudienceChoice kGold{OutreachAudience::Tier, QStringLiteral("gold")};
const AudienceChoice kTierWithout{OutreachAudience::Tier, std::nullopt};

// One row of the send table: sending stands for a send already under way, title and message are
// UTF-8 literals, and allowed is the answer maySendCampaign must give for them.
struct SendCase {
    const char *name;
    bool sending;
    const char *title;
    const char *message;
    AudienceChoice audience;
    bool allowed;
};

class SendRule : public ::testing::TestWithParam<SendCase> {};

} // namespace

// The texts are read with fromUtf8 because literals such as "Soirée" hold accented characters that
// a Latin-1 read would garble.
TEST_P(SendRule, NeedsTextsAndACompleteAudience)
{
    const SendCase &c = GetParam();
    EXPECT_EQ(maySendCampaign(c.sending, QString::fromUtf8(c.title), QString::fromUtf8(c.message),
                              c.audience),
              c.allowed);
}

// A title of spaces and a message of spaces and a newline are both refused, so text made only of
// whitespace counts as empty; a send already running refuses even complete input.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendRule,
    ::testing::Values(SendCase{"Ready", false, "Soirée", "Venez", kFavorites, true},
                      SendCase{"TierChosen", false, "Soirée", "Venez", kGold, true},
                      SendCase{"SpacesTitle", false, "   ", "Venez", kFavorites, false},
                      SendCase{"BlankMessage", false, "Soirée", " \n ", kFavorites, false},
                      SendCase{"TierMissing", false, "Soirée", "Venez", kTierWithout, false},
                      SendCase{"WhileSending", true, "Soirée", "Venez", kFavorites, false}),
    test::byName);

// Times are built from the current UTC moment so the cases hold on any day: the start lies one day
// ahead, and an end one hour later is the only one accepted.
TEST(RelationRules, AReservedSlotEndsAfterItStartsAndLiesAhead)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime start = now.addDays(1);
    EXPECT_TRUE(mayCreateSlot(false, start, start.addSecs(3600), now, kFavorites));
    EXPECT_FALSE(mayCreateSlot(false, start, start, now, kFavorites));              // equal
    EXPECT_FALSE(mayCreateSlot(false, start, start.addSecs(-60), now, kFavorites)); // earlier
    // A start 60 seconds before now is refused even though its end, one hour after now, still lies
    // ahead.
    EXPECT_FALSE(mayCreateSlot(false, now.addSecs(-60), now.addSecs(3600), now, kFavorites));
    EXPECT_FALSE(mayCreateSlot(false, start, start.addSecs(3600), now, kTierWithout));
    EXPECT_FALSE(mayCreateSlot(true, start, start.addSecs(3600), now, kFavorites));
}

// openingMoment takes a count of hours: 24 gives now plus 86400 seconds, and 0 gives no moment at
// all rather than now.
TEST(RelationRules, TheOpeningMomentCountsFromNowAndZeroIsNever)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_FALSE(openingMoment(0, now).has_value());
    EXPECT_EQ(openingMoment(24, now), now.addSecs(24 * 3600));
    // Favourites send no tier, whatever tier was chosen before.
    EXPECT_FALSE((AudienceChoice{OutreachAudience::Favorites, QStringLiteral("gold")})
                     .tierToSend()
                     .has_value());
    EXPECT_EQ(kGold.tierToSend(), QStringLiteral("gold"));
}

// The market id chooses the language of the texts, French for "ci" and Spanish for "cr" as the
// expected strings show, so it is set before any text is read; an unknown size gives a dash.
TEST(RelationTexts, CountsHaveAZeroForm)
{
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    EXPECT_EQ(audienceSizeText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(audienceSizeText(0), QStringLiteral("personne pour l’instant"));
    EXPECT_EQ(audienceSizeText(1), QStringLiteral("1 personne"));
    EXPECT_EQ(audienceSizeText(12), QStringLiteral("12 personnes"));
    EXPECT_EQ(slotCreatedText(0), QStringLiteral("Créneau réservé. Personne n’a été prévenu."));
    EXPECT_EQ(slotCreatedText(2), QStringLiteral("Créneau réservé. 2 personnes prévenues."));
    EXPECT_EQ(openingDelayText(0), QStringLiteral("Ouvrir à tous après — Jamais"));
    EXPECT_EQ(openingDelayText(24), QStringLiteral("Ouvrir à tous après 24 h"));
    // The same counts switch language without any other call, so the texts read the market each
    // time they are built.
    app::AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    EXPECT_EQ(audienceSizeText(0), QStringLiteral("nadie por ahora"));
    EXPECT_EQ(audienceSizeText(1), QStringLiteral("1 persona"));
    EXPECT_EQ(slotCreatedText(1), QStringLiteral("Espacio reservado. 1 persona avisada."));
    EXPECT_EQ(openingDelayText(0), QStringLiteral("Abrir a todos después de — Nunca"));
}

TEST(RelationTexts, EachRefusalHasItsOwnWords)
{
    // The market is set again because the language instance is shared between tests and the
    // previous test leaves it on "cr".
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    using R = shared::RelationRefusal;
    // The quota refusal reads the same for campaigns and slots, and an absent refusal falls back
    // to the one generic failure text.
    EXPECT_EQ(campaignFailureText(R::QuotaReached),
              QStringLiteral("Plafond atteint : 4 envois sur 30 jours."));
    EXPECT_EQ(campaignFailureText(R::Empty),
              QStringLiteral("Un titre et un message sont nécessaires."));
    EXPECT_EQ(campaignFailureText(std::nullopt), QStringLiteral("L'envoi a échoué."));
    EXPECT_EQ(slotFailureText(R::QuotaReached),
              QStringLiteral("Plafond atteint : 4 envois sur 30 jours."));
    EXPECT_EQ(slotFailureText(R::AlreadyOffered), QStringLiteral("Ce créneau est déjà réservé."));
    EXPECT_EQ(slotFailureText(R::StartsInPast),
              QStringLiteral("Ce créneau commence dans le passé."));
    EXPECT_EQ(slotFailureText(std::nullopt), QStringLiteral("L'envoi a échoué."));
}
