// The deposit screens as the user drives them, over the real gateway: the open deposits in
// their two sections (and the failure before any rows, never "nothing to validate"), and the
// urgent page's decisions, each with its row and notice, an empty reason accepted, a cancelled
// dialog changing nothing and a proof decided elsewhere refused in words.
#include "apps/pro/screens/deposits/PendingDepositRow.h"
#include "apps/pro/screens/deposits/PendingPrepaymentsScreen.h"
#include "apps/pro/screens/deposits/UrgentPrepaymentCard.h"
#include "apps/pro/screens/deposits/UrgentPrepaymentScreen.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/deposits/PendingDepositsFeed.h"
#include "tests/apps/pro/screens/appointment_card/CardTestKit.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

using namespace brisq;
using namespace brisq::app;
using namespace brisq::test;
using app::deposits::PendingPrepaymentsScreen;
using app::deposits::UrgentPrepaymentCard;
using app::deposits::UrgentPrepaymentScreen;

namespace {

class DepositScreensTest : public CardActionFixture {
protected:
    // A close appointment of the salon with the client and a proof waiting (unless the values
    // say otherwise), as the watch hands it over (the row's columns).
    QVariantMap proof(const QVariantMap &values = {})
    {
        QVariantMap columns{{"client_id", clientId},
                            {"appointment_date", inHours(2 + ++proofs)},
                            {"prepayment_required", true},
                            {"prepayment_amount", 4000},
                            {"prepayment_status", "submitted"}};
        columns.insert(values);
        return appointment(columns);
    }
    QVariantMap rowOf(const QVariantMap &appointment)
    {
        return onlyRow("appointments", "id", appointment.value("id"));
    }
    int noticesAbout(const QVariantMap &appointment)
    {
        int n = 0;
        for (const QVariant &v : rowsWhere("client_notifications", "client_id", clientId))
            n += v.toMap().value("data").toMap().value("appointmentId") == appointment.value("id");
        return n;
    }
    static QStringList labelsOf(const QWidget *screen, const char *name)
    {
        QStringList out;
        for (const QLabel *label : screen->findChildren<QLabel *>(QString::fromLatin1(name)))
            out.append(label->text());
        return out;
    }

    int proofs = 0;
};

} // namespace

TEST_F(DepositScreensTest, TheUrgentPageDecidesEachProofOnceAndSaysWhatHappened)
{
    const QVariantMap validated = proof();
    const QVariantMap refusedBlank = proof();
    const QVariantMap leftAlone = proof();
    const QVariantMap decidedElsewhere = proof();
    const QVariantList urgent{validated, refusedBlank, leftAlone, decidedElsewhere};
    auto *screen = new UrgentPrepaymentScreen(urgent, &owner->deposits, &window);
    screen->resize(window.size());
    screen->show();
    const QList<UrgentPrepaymentCard *> cards = screen->findChildren<UrgentPrepaymentCard *>();
    ASSERT_EQ(cards.size(), 4);
    EXPECT_TRUE(screen->findChild<QLabel *>("urgentBannerText")->text().startsWith("4 justificatifs"));

    QStringList decided;
    QObject noting; // the screen lives in the fixture's window: the slot goes before `decided`
    QObject::connect(screen, &UrgentPrepaymentScreen::decided, &noting,
                     [&decided](const QString &id) { decided.append(id); });
    const QList<QPointer<UrgentPrepaymentCard>> alive(cards.cbegin(), cards.cend());
    const auto shown = [&alive](int i) { return alive[i] && !alive[i]->isHidden(); };

    // Validate: both buttons wait while it runs; once stored, the card goes at once (pressed
    // again it could only say "already done") and the message counts the others.
    cards[0]->findChild<DuruvavButton *>("urgentValidate")->click();
    EXPECT_TRUE(cards[0]->busy());
    EXPECT_FALSE(cards[0]->findChild<DuruvavButton *>("urgentReject")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !shown(0); }, 10000));
    EXPECT_EQ(rowOf(validated).value("prepayment_status"), "confirmed");
    EXPECT_EQ(noticesAbout(validated), 1);
    EXPECT_EQ(decided, QStringList{validated.value("id").toString()});
    EXPECT_EQ(screen->waiting(), 3);
    EXPECT_TRUE(screen->findChild<QLabel *>("urgentBannerText")->text().startsWith("3 justificatifs"));

    // Refuse with an empty reason: accepted, the client told.
    ui::DialogTestHooks::answerNextInput(QStringLiteral("   "));
    cards[1]->findChild<DuruvavButton *>("urgentReject")->click();
    ASSERT_TRUE(waitUntil([&] { return rowOf(refusedBlank).value("prepayment_status") == "rejected"; }, 10000));
    EXPECT_TRUE(waitUntil([&] { return !shown(1); }, 10000));
    EXPECT_EQ(rowOf(refusedBlank).value("prepayment_rejection_note"), "");
    ASSERT_TRUE(waitUntil([&] { return noticesAbout(refusedBlank) == 1; }, 10000));
    const QList<ui::InputRequest> asked = ui::DialogTestHooks::askedInputs();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_FALSE(asked.last().dismissible) << "only its buttons close the dialog";

    // "Annuler": nothing written, nobody told.
    ui::DialogTestHooks::answerNextInput(std::nullopt);
    cards[2]->findChild<DuruvavButton *>("urgentReject")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cards[2]->busy());
    EXPECT_EQ(rowOf(leftAlone).value("prepayment_status"), "submitted");

    // Someone decided it first: the page says so, writes nothing and tells nobody.
    await(shared::PrepaymentActionsService(pro.get()).reject(decidedElsewhere, QStringLiteral("Flou")));
    cards[3]->findChild<DuruvavButton *>("urgentValidate")->click();
    ASSERT_TRUE(snackSays(QStringLiteral("Erreur : ce justificatif a déjà été traité.")));
    EXPECT_EQ(rowOf(decidedElsewhere).value("prepayment_status"), "rejected");
    EXPECT_EQ(noticesAbout(decidedElsewhere), 1);
    EXPECT_TRUE(cards[3]->findChild<DuruvavButton *>("urgentValidate")->isEnabled());
    EXPECT_TRUE(shown(2) && shown(3)) << "undecided here: still shown";
    EXPECT_EQ(screen->waiting(), 2);
}

TEST_F(DepositScreensTest, OpenDepositsShowTheFailureBeforeAnyRowsThenTheirTwoSections)
{
    proof({{"client_name", "Awa"}, {"prepayment_deadline", inHours(30)}});
    proof({{"client_name", "Binta"}, {"prepayment_deadline", inHours(10)}});
    proof({{"client_name", "Chloé"}, {"prepayment_status", QVariant()}});
    proof({{"client_name", "Done"}, {"prepayment_status", "confirmed"}});

    transport->loseReply = [](const backend::HttpRequest &r) {
        return r.method == "GET" && r.url.path().endsWith(QStringLiteral("/appointments"));
    };
    auto *screen = new PendingPrepaymentsScreen(new shared::PendingDepositsFeed(nullptr, pro.get()),
                                                &window);
    screen->resize(window.size());
    screen->show();
    auto *pages = screen->findChild<QStackedWidget *>();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return pages->currentWidget()->objectName() == "pendingDepositsError";
    }, 10000)) << "a failure is never shown as nothing to validate";

    transport->loseReply = nullptr;
    screen->feed()->retry();
    ASSERT_TRUE(waitUntil([&] { return !screen->findChildren<deposits::PendingDepositRow *>().isEmpty(); },
                          10000));
    QStringList rules;
    for (const SectionRule *rule : screen->findChildren<SectionRule *>())
        rules.append(rule->label());
    EXPECT_EQ(rules, (QStringList{"À vérifier", "En attente du client"}));
    EXPECT_EQ(labelsOf(screen, "pendingDepositClient"), (QStringList{"Binta", "Awa", "Chloé"}));
    EXPECT_EQ(labelsOf(screen, "pendingDepositStatus"), QStringList{"Acompte"}); // no deadline
}

TEST_F(DepositScreensTest, WithNothingOpenTheListSaysSo)
{
    auto *screen = new PendingPrepaymentsScreen(
        new shared::PendingDepositsFeed(shared::PendingDeposits{}, nullptr), &window);
    auto *pages = screen->findChild<QStackedWidget *>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentWidget()->objectName(), "pendingDepositsEmpty");
    EXPECT_TRUE(labelsOf(screen, "").join('|').contains("Aucun acompte en cours"));
}
