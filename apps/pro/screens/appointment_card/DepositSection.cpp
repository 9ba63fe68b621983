/*
 * Builds the card's deposit section from the card's current details, and builds it again each time
 * render runs. render picks a colour scheme, a headline and a set of lines and buttons from
 * depositStateOf. Each button starts validate, reject or markRefundDone, and all three funnel into
 * decide. decide raises m_busy and re-renders so the buttons go disabled, calls the deposit
 * service, then clears the flag and reports the outcome. The shared state between rendering and
 * the decisions is m_busy, m_state and the owning card.
 */
#include "apps/pro/screens/appointment_card/DepositSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/ProofImage.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/PrepaymentActionsService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;

// These values travel as ints through the button lambda into decide. There they choose the service
// call and the snack bar text.
enum Action { Validate, Reject, RefundDone };

// Borders are functions of the theme, not fixed colours, so the box can recompute them after a
// theme change. Each one is the role colour at the style's border opacity.
QColor edgeOf(const AppThemeColors &c, QColor AppThemeColors::*role)
{
    return kit::withAlpha(c.*role, st::cardActions.boxBorderOpacity);
}
QColor infoEdge(const AppThemeColors &c)
{
    return edgeOf(c, &AppThemeColors::info);
}
QColor warningEdge(const AppThemeColors &c)
{
    return edgeOf(c, &AppThemeColors::warning);
}
QColor successEdge(const AppThemeColors &c)
{
    return edgeOf(c, &AppThemeColors::success);
}
QColor dangerEdge(const AppThemeColors &c)
{
    return edgeOf(c, &AppThemeColors::danger);
}

// Everything that colours one deposit state: fill and ink as theme member pointers, the border as
// a function, and the headline icon.
struct Look {
    QColor AppThemeColors::*fill;
    QColor (*edge)(const AppThemeColors &);
    QColor AppThemeColors::*ink;
    KitIcon icon;
};

Look lookOf(DepositState state)
{
    // Refunded and Validated share the success look. Awaited breaks out to the final return, which
    // also catches any value outside the enum.
    switch (state) {
    case DepositState::Submitted:
        return {&AppThemeColors::infoContainer, &infoEdge, &AppThemeColors::info, KitIcon::Receipt};
    case DepositState::RefundOwed:
        return {&AppThemeColors::warningContainer, &warningEdge, &AppThemeColors::warning,
                KitIcon::Swap};
    case DepositState::Refunded:
    case DepositState::Validated:
        return {&AppThemeColors::successContainer, &successEdge, &AppThemeColors::success,
                KitIcon::Check};
    case DepositState::Rejected:
        return {&AppThemeColors::dangerContainer, &dangerEdge, &AppThemeColors::danger,
                KitIcon::Block};
    case DepositState::Awaited:
        break;
    }
    return {&AppThemeColors::warningContainer, &warningEdge, &AppThemeColors::warning,
            KitIcon::Clock};
}

QString headlineOf(DepositState state, const QString &amount)
{
    // Only the states that name the deposit put the amount into their text. The Submitted and
    // Rejected headlines carry no amount.
    switch (state) {
    case DepositState::Submitted:
        return common::proofAwaitingValidationText();
    case DepositState::RefundOwed:
        return cardtext::refundDueText().arg(amount);
    case DepositState::Refunded:
        return cardtext::depositRefundedText().arg(amount);
    case DepositState::Validated:
        return cardtext::depositOfValidatedText().arg(amount);
    case DepositState::Rejected:
        return cardtext::proofRefusedText();
    case DepositState::Awaited:
        break;
    }
    return cardtext::awaitingProofText().arg(amount);
}

} // namespace

DepositSection::DepositSection(AppointmentCard *card)
    : LiveCardSection(card)
{
    setObjectName(QStringLiteral("depositSection"));
    follow();
}

void DepositSection::render()
{
    // Once the card is gone there is nothing to read details from, so the section is left as it
    // is.
    if (!card())
        return;
    // The body is cleared first, so each render rebuilds the whole section. decide relies on this
    // to redraw the buttons with the new m_busy.
    emptyBody();
    const shared::AppointmentDetails d = card()->details();
    // The computed state is kept in m_state so that state() reports what was last drawn.
    m_state = depositStateOf(d);
    const QString amount = AppLocalizationsX::formatAmount(d.prepaymentAmount);
    const Look look = lookOf(m_state);
    auto *box = new CardBox(look.fill, KitColor(look.edge), actionStyle.boxRadius,
                            actionStyle.boxPadding, actionStyle.boxSpacing);
    box->setObjectName(QStringLiteral("depositBox"));
    auto *headline = cardText(headlineOf(m_state, amount), actionStyle.strong, look.ink);
    headline->setObjectName(QStringLiteral("depositHeadline"));
    box->column()->addLayout(iconLine(look.icon, look.ink, headline));

    const bool permitted = card()->permitted();
    const auto addLine = [box](const QString &text, const char *name) {
        auto *line = cardText(text, actionStyle.text, &AppThemeColors::textPrimary);
        line->setObjectName(QString::fromLatin1(name));
        box->column()->addWidget(line);
    };
    // Buttons are disabled while a decision is in flight, so a second click cannot start another
    // call. The coroutine starts on the click and its task handle is dropped, so the click handler
    // does not wait for it.
    const auto addButton = [this](QLayout *row, const st::ButtonStyle &buttonStyle, KitIcon icon,
                                  const QString &label, const char *name, int action) {
        auto *button = new DuruvavButton(buttonStyle, icon, label);
        button->setObjectName(QString::fromLatin1(name));
        button->setEnabled(!m_busy);
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            // Any action that is neither Reject nor Validate runs markRefundDone.
            [[maybe_unused]] QCoro::Task<void> running = action == Reject     ? reject()
                                                         : action == Validate ? validate()
                                                                              : markRefundDone();
        });
        row->addWidget(button);
    };

    // A submitted proof shows the amount, the proof image when a link exists (tapping opens it),
    // and Validate and Refuse for a permitted viewer.
    if (m_state == DepositState::Submitted) {
        addLine(common::amountPrefix() + amount, "depositAmount");
        if (!d.proofUrl.isEmpty()) {
            auto *proof = new ProofImage(d.proofUrl);
            connect(proof, &ProofImage::tapped, this,
                    [this, link = d.proofUrl] { viewProofImage(this, link); });
            box->column()->addWidget(proof);
        }
        if (permitted) {
            // The column already puts boxSpacing between items, so only the difference is added.
            // With buttonsGap 16 and boxSpacing 8, 8 is added and the buttons sit 16 below.
            box->column()->addSpacing(actionStyle.buttonsGap - actionStyle.boxSpacing);
            auto *row = new QHBoxLayout;
            row->setSpacing(actionStyle.buttonSpacing);
            addButton(row, actionStyle.raised, KitIcon::Check, common::validateLabel(),
                      "depositValidate", Validate);
            addButton(row, actionStyle.outlinedDanger, KitIcon::Close, common::refuseLabel(),
                      "depositReject", Reject);
            box->column()->addLayout(row);
        }
    } else if (m_state == DepositState::RefundOwed) {
        // The refund line appears only when a phone number is on file. The Mark refunded button
        // appears only for a permitted viewer.
        if (!d.sinpePhone.isEmpty())
            addLine(cardtext::viaMeansText().arg(mobilePaymentName(), d.sinpePhone),
                    "depositRefundVia");
        if (permitted) {
            box->column()->addSpacing(actionStyle.buttonsGap - actionStyle.boxSpacing);
            auto *row = new QHBoxLayout;
            addButton(row, actionStyle.raised, KitIcon::Check, cardtext::refundedClientLabel(),
                      "depositRefundDone", RefundDone);
            box->column()->addLayout(row);
        }
    } else if (m_state == DepositState::Rejected) {
        // A refused proof shows the reason when there is one, then the note that a new proof is
        // awaited. No buttons are offered in this state.
        if (!d.rejectionNote.isEmpty())
            addLine(cardtext::reasonPrefix() + d.rejectionNote, "depositRejectionNote");
        addLine(cardtext::awaitingNewProofText(), "depositAwaitingNewProof");
    }
    body()->addWidget(cardSection(common::depositLabel(), box));
}

QCoro::Task<void> DepositSection::validate()
{
    co_await decide(Validate, QString());
}

QCoro::Task<void> DepositSection::reject()
{
    // The input dialog can outlive the section, so the pointer is checked after it. A dismissed
    // dialog gives no reason and stops here.
    QPointer<DepositSection> self(this);
    const ui::InputRequest request = deposits::rejectionReasonRequest();
    const std::optional<QString> reason = co_await ui::Presenter(this).input(request);
    if (!self || !reason)
        co_return;
    co_await decide(Reject, reason->trimmed());
}

QCoro::Task<void> DepositSection::markRefundDone()
{
    co_await decide(RefundDone, QString());
}

QCoro::Task<void> DepositSection::decide(int action, QString note)
{
    QPointer<DepositSection> self(this);
    QPointer<AppointmentCard> owner = card();
    // Nothing happens once the card is gone. Nothing happens either while a decision is running,
    // which blocks duplicate calls.
    if (!owner || m_busy)
        co_return;
    // Taken now: the decision is told even when the card has closed meanwhile.
    const ui::Presenter messenger(owner);
    // Services and the appointment map are copied before the await, so the call does not depend on
    // the card staying open.
    const AppointmentCard::Services services = owner->services();
    const QVariantMap appointment = owner->appointment();
    // The busy flag goes up before the render, so the rebuilt buttons come out disabled for the
    // length of the call.
    m_busy = true;
    render();

    backend::Outcome<void> done;
    if (action == Validate)
        done = co_await backend::outcomeOf(services.deposits->validate(appointment));
    else if (action == Reject)
        done = co_await backend::outcomeOf(services.deposits->reject(appointment, note));
    else
        done = co_await backend::outcomeOf(services.deposits->refund(appointment));
    // Members are touched only if the section still exists. The outcome is still reported through
    // the messenger taken earlier.
    if (self) {
        m_busy = false;
        render();
    }
    // On failure the error is logged and shown, and the card stays open for another try.
    if (!done.ok()) {
        logError(QStringLiteral("AppointmentCard.deposit"), done.error());
        messenger.showSnackBar(cardFailureText(done.error()), ui::SnackTone::Danger);
        co_return;
    }
    // On success the card closes if it is still there, and then the state-specific message is
    // shown.
    if (owner)
        owner->closeCard();
    if (action == Validate)
        messenger.showSnackBar(cardtext::depositValidatedShortText(), ui::SnackTone::Success);
    else if (action == Reject)
        messenger.showSnackBar(cardtext::refusalRecordedText(), ui::SnackTone::Warning);
    else
        messenger.showSnackBar(cardtext::refundConfirmedText(), ui::SnackTone::Success);
}

} // namespace brisq::app
