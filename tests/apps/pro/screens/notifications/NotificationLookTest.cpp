/*
 * Checks the pure text and style helpers behind notification cards: summary lines, the
 * auto-cancellation reason, the worker name shown to an owner, status labels and colours, and each
 * card kind's look. Every test holds a French guard so the expected strings are French, and the
 * guard's destructor resets the market so later tests see the default texts again.
 */
#include "apps/pro/screens/notifications/NotificationLook.h"

#include "apps/pro/l10n/AppLanguage.h"

#include <gtest/gtest.h>

using namespace brisq::app;
using namespace brisq::app::notifications;

namespace {

// French texts for the duration of a test; the process's default (Spanish) afterwards.
struct French {
    // Texts follow the market id, so setting the market is how a test picks the language.
    French() { AppLanguage::instance()->setMarketId(QStringLiteral("ci")); }
    ~French() { AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }
};

} // namespace

// The cases trace these rules. Client and service are joined by a bullet, and a message preview
// follows a colon. Otherwise the trimmed message is used, then the trimmed body, and the summary
// is empty when none exists. Reviews put the rating as ★ x/5, with a decimal comma, between the
// client and the trimmed preview, and they ignore the message.
TEST(NotificationLook, TheSummaryLineFollowsTheKind)
{
    const French french;
    struct Case {
        const char *name;
        QVariantMap notification;
        QString summary;
    };
    const QList<Case> cases{
        {"clientAndService",
         {{"type", "new_appointment"}, {"clientName", "Aya"}, {"serviceName", "Tresses"}},
         "Aya • Tresses"},
        {"clientOnly", {{"type", "new_appointment"}, {"clientName", "Aya"}}, "Aya"},
        {"messagePreview",
         {{"type", "message_from_client"}, {"clientName", "Aya"}, {"preview", "Merci"}},
         "Aya : Merci"},
        {"fallsBackToMessage",
         {{"type", "new_appointment"}, {"message", "  Un mot  "}, {"body", "Corps"}}, "Un mot"},
        {"thenToBody", {{"type", "new_appointment"}, {"body", " Corps "}}, "Corps"},
        {"reviewWithRating",
         {{"type", "new_review"}, {"clientName", "Aya"}, {"rating", 4.5}, {"preview", " Top "}},
         "Aya • ★ 4,5/5 • Top"},
        {"reviewWithoutRating",
         {{"type", "new_review"}, {"clientName", "Aya"}, {"preview", "Top"}, {"message", "x"}},
         "Aya • Top"},
        {"nothing", {{"type", "new_appointment"}}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summaryOf(c.notification), c.summary) << c.name;
}

// Only prepayment_auto_cancelled with a known reason gets a line; an unknown reason, or the same
// reason on another type, gives nullopt.
TEST(NotificationLook, AnAutomaticCancellationSaysWhy)
{
    const French french;
    EXPECT_EQ(reasonLineOf({{"type", "prepayment_auto_cancelled"},
                            {"reason", "prepayment_rejected"}}),
              QString("Justificatif d'avance refusé, non renvoyé à temps."));
    EXPECT_EQ(reasonLineOf({{"type", "prepayment_auto_cancelled"}, {"reason", "other"}}),
              std::nullopt);
    EXPECT_EQ(reasonLineOf({{"type", "new_appointment"}, {"reason", "prepayment_rejected"}}),
              std::nullopt);
}

// The name is the member's fullName. It is the generic Employé when the member has no name or is
// not in the staff list. It is nullopt when the notification concerns the viewer (me) or names no
// employee.
TEST(NotificationLook, TheOwnerSeesWhichMemberANotificationConcerns)
{
    const French french;
    const QVariantList staff{QVariantMap{{"id", "m1"}, {"fullName", "Fanta Traoré"}},
                             QVariantMap{{"id", "m2"}}};
    EXPECT_EQ(workerNameOf({{"employeeId", "m1"}}, "me", staff), QString("Fanta Traoré"));
    EXPECT_EQ(workerNameOf({{"employeeId", "m2"}}, "me", staff), QString("Employé"));
    EXPECT_EQ(workerNameOf({{"employeeId", "gone"}}, "me", staff), QString("Employé"));
    EXPECT_EQ(workerNameOf({{"employeeId", "me"}}, "me", staff), std::nullopt);
    EXPECT_EQ(workerNameOf({}, "me", staff), std::nullopt);
}

// statusColor returns a pointer to a member of AppThemeColors, so colours are compared by member
// identity.
TEST(NotificationLook, StatusesOutsideTheKnownOnesShowAsStoredInTheMutedColour)
{
    const French french;
    EXPECT_EQ(statusLabel("confirmed"), "Confirmé");
    EXPECT_EQ(statusColor("confirmed"), &AppThemeColors::success);
    EXPECT_EQ(statusLabel("cancelled"), "Annulé");
    EXPECT_EQ(statusLabel("pending"), "En attente");
    EXPECT_EQ(statusColor("pending"), &AppThemeColors::warning);
    // Written by the system once the appointment is over: words, never the stored value.
    EXPECT_EQ(statusLabel("completed"), "Terminé");
    EXPECT_EQ(statusColor("completed"), &AppThemeColors::success);
    EXPECT_EQ(statusLabel("no_show"), "Non présenté");
    EXPECT_EQ(statusColor("no_show"), &AppThemeColors::warning);
    EXPECT_EQ(statusLabel("unknown"), "unknown");
    EXPECT_EQ(statusColor("unknown"), &AppThemeColors::textSecondary);
}

TEST(NotificationLook, EachKindKeepsADistinctLook)
{
    const French french;
    using brisq::shared::notifications::CardKind;
    QSet<QString> labels;
    // The count equals int(Other)+1 only if the kinds run without gaps from LoyaltyReward at zero
    // and no two labels repeat.
    for (int k = int(CardKind::LoyaltyReward); k <= int(CardKind::Other); ++k)
        labels.insert(cardLook(CardKind(k)).label);
    EXPECT_EQ(labels.size(), int(CardKind::Other) + 1);
    // Related kinds may share an icon; only their labels have to differ.
    EXPECT_EQ(cardLook(CardKind::ProposalAccepted).icon, cardLook(CardKind::NewAppointment).icon);
    EXPECT_EQ(cardLook(CardKind::CancelledByClient).icon, cardLook(CardKind::AutoCancelled).icon);
    EXPECT_EQ(cardLook(CardKind::RescheduledByClient).icon, cardLook(CardKind::RequestAnswer).icon);
}
