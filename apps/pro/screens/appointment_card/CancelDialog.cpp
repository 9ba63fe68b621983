/*
 * Builds the cancellation confirmation that the card shows in a layer, and the refund warning text
 * it may carry. The constructor stacks the title, an optional warning box, the question, a
 * required reason field and the buttons: one confirm button for a single appointment, two for one
 * in a series. Every edit of the reason runs reasonChanged, which enables the confirm buttons only
 * while the trimmed reason is not empty. Each confirm button ends the layer through finishWith
 * with a CancelChoice, and the keep button ends it with no value.
 */
#include "apps/pro/screens/appointment_card/CancelDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Layer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;
}

// pickText chooses between the French and Spanish wording. %1 takes the amount; in the longer
// wording %2 takes the mobile-payment name and %3 the phone.
QString refundWarningText(const QString &amount, const QString &phone)
{
    // An empty phone selects the wording that names no channel, so no number slot is left blank.
    if (phone.isEmpty())
        return pickText(QStringLiteral("Ce RDV a un acompte validé de %1.\nEn annulant, vous êtes "
                                       "tenu de rembourser cet acompte au client. Prenez les "
                                       "mesures nécessaires.")
                            .arg(amount),
                        QStringLiteral("Esta cita tiene un anticipo validado de %1.\nAl cancelar, "
                                       "está obligado a reembolsar este anticipo al cliente. Tome "
                                       "las medidas necesarias.")
                            .arg(amount));
    return pickText(QStringLiteral("Ce RDV a un acompte validé de %1.\nEn annulant, vous êtes tenu "
                                   "de rembourser cet acompte au client via %2 au %3. Prenez les "
                                   "mesures nécessaires.")
                        .arg(amount, mobilePaymentName(), phone),
                    QStringLiteral("Esta cita tiene un anticipo validado de %1.\nAl cancelar, está "
                                   "obligado a reembolsar este anticipo al cliente vía %2 al %3. "
                                   "Tome las medidas necesarias.")
                        .arg(amount, mobilePaymentName(), phone));
}

CancelDialog::CancelDialog(bool recurring, std::optional<QString> depositWarning, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cancelDialog"));
    auto *column = new QVBoxLayout(this);
    // The same padding is applied on all four sides.
    column->setContentsMargins(actionStyle.dialogPadding, actionStyle.dialogPadding,
                               actionStyle.dialogPadding, actionStyle.dialogPadding);
    column->setSpacing(actionStyle.dialogSpacing);
    column->addWidget(cardText(cardtext::confirmCancellationTitle(), actionStyle.dialogTitle,
                               &AppThemeColors::textPrimary));
    // The warning is present only when the caller passed one; its text is shown as given, already
    // formatted.
    if (depositWarning) {
        auto *warning = new CardBox(&AppThemeColors::warningContainer, KitColor(),
                                    actionStyle.warningRadius, 0, 0);
        warning->setObjectName(QStringLiteral("cancelDialogRefundWarning"));
        warning->column()->setContentsMargins(actionStyle.warningPadding);
        warning->column()->addLayout(iconLine(
            KitIcon::Warning, &AppThemeColors::warning,
            cardText(*depositWarning, actionStyle.warningText, &AppThemeColors::textPrimary)));
        column->addWidget(warning);
    }
    // An appointment in a series asks which appointments to cancel; a single one gets the plain
    // confirmation text.
    column->addWidget(
        cardText(recurring ? cardtext::recurringCancelQuestion() : cardtext::cancelConfirmText(),
                 actionStyle.dialogText, &AppThemeColors::textPrimary));

    DuruvavTextField::Options reason;
    reason.label = cardtext::cancelReasonLabel();
    reason.hint = cardtext::cancelReasonHint();
    reason.lines = 2;
    reason.maxLength = actionStyle.reasonMaxLength;
    reason.inputHints = Qt::ImhNoPredictiveText;
    // Every change of the text re-evaluates the confirm buttons.
    reason.onChanged = [this](const QString &) { reasonChanged(); };
    m_reason = new DuruvavTextField(reason);
    m_reason->setObjectName(QStringLiteral("cancelDialogReason"));
    column->addWidget(m_reason);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(actionStyle.dialogButtonGap);
    buttons->addStretch();
    // The keep button is never disabled, so the dialog can always be left without a reason.
    m_keep = new DuruvavButton(actionStyle.textMuted, KitIcon::None, common::noLabel());
    m_keep->setObjectName(QStringLiteral("cancelDialogKeep"));
    // Finishing with no value is how the caller tells "Non" apart from a CancelChoice.
    connect(m_keep, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    buttons->addWidget(m_keep);
    // In a series, m_one is a neutral "this appointment only" and m_following a danger-styled
    // "this and following"; otherwise m_one is the only confirm button and is danger-styled.
    if (recurring) {
        m_one = new DuruvavButton(actionStyle.textDefault, KitIcon::None,
                                  cardtext::thisAppointmentOnlyLabel());
        m_following = new DuruvavButton(actionStyle.textDanger, KitIcon::None,
                                        cardtext::thisAndFollowingLabel());
        m_following->setObjectName(QStringLiteral("cancelDialogFollowing"));
        connect(m_following, &QAbstractButton::clicked, this, [this] { finishWith(true); });
    } else {
        m_one =
            new DuruvavButton(actionStyle.textDanger, KitIcon::None, cardtext::yesCancelLabel());
    }
    m_one->setObjectName(QStringLiteral("cancelDialogOne"));
    // Both kinds of m_one cancel this appointment alone.
    connect(m_one, &QAbstractButton::clicked, this, [this] { finishWith(false); });
    buttons->addWidget(m_one);
    // m_following stays null unless the appointment is recurring, so it is added only then, after
    // m_one.
    if (m_following)
        buttons->addWidget(m_following);
    column->addLayout(buttons);
    // Run once after both buttons exist, so they start disabled while the field is empty.
    reasonChanged();
}

void CancelDialog::reasonChanged()
{
    // Whitespace alone counts as no reason; for example "   " trims to empty and disables both
    // buttons.
    const bool given = !m_reason->text().trimmed().isEmpty();
    m_one->setEnabled(given);
    if (m_following)
        m_following->setEnabled(given);
}

void CancelDialog::finishWith(bool withFollowing)
{
    // The blank check is repeated here, so a blank reason never leaves the dialog even if a click
    // gets through; the trimmed text is what the client reads.
    const QString reason = m_reason->text().trimmed();
    if (reason.isEmpty())
        return;
    // Outside a layer the click has no effect.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(QVariant::fromValue(CancelChoice{withFollowing, reason}));
}

} // namespace brisq::app
