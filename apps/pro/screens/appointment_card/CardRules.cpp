/*
 * Pure functions that turn an appointment's fields, the viewer's permission and the current time
 * into card decisions: which actions appear and which are enabled, the status label and its theme
 * colour, whether the chat shows, and the deposit state. Each one reads only its arguments, so the
 * same inputs always give the same answer.
 */
#include "apps/pro/screens/appointment_card/CardRules.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::app {

namespace {
namespace status = shared::tables::appointments::status;
namespace deposit = shared::tables::appointments::prepayment_status;
namespace refund = shared::tables::appointments::refund_status;
} // namespace

CardActions cardActionsOf(bool permitted, const shared::AppointmentDetails &appointment,
                          const QDateTime &now)
{
    CardActions actions;
    // Without permission every action keeps its default, hidden and disabled, and only the
    // read-only notice is raised.
    if (!permitted) {
        actions.readOnlyNotice = true;
        return actions;
    }
    const bool past = appointment.isPast(now);
    const QString &state = appointment.status;
    const bool ended = state == status::cancelled || state == status::no_show;

    // A cancelled or missed appointment is over: nothing of it is edited any more.
    actions.edit.shown = !ended;
    // A past appointment that is not ended keeps Edit visible but disabled, with the tooltip
    // saying why. A confirmed past one also gets an enabled No-show.
    actions.edit.enabled = !past;
    if (past)
        actions.edit.tooltip = cardtext::pastNotEditableText();

    // Cancel always shows. An ended appointment that is still in the future gets it disabled with
    // no tooltip, since the tooltip is set only for past ones.
    actions.cancel.shown = true;
    actions.cancel.enabled = !past && !ended;
    if (past)
        actions.cancel.tooltip = cardtext::pastNotCancellableText();

    // A freed slot can only be offered while the cancelled appointment's start is still ahead.
    actions.offerFreedSlot.shown = state == status::cancelled && appointment.start > now;
    actions.offerFreedSlot.enabled = actions.offerFreedSlot.shown;
    actions.noShow.shown = state == status::confirmed && past;
    actions.noShow.enabled = actions.noShow.shown;
    return actions;
}

QString cardStatusText(const QString &state)
{
    if (state == status::confirmed)
        return cardtext::confirmedStatus();
    if (state == status::cancelled)
        return common::cancelledLabel();
    // Any other status goes to the shared ended-status label. A status it does not know falls back
    // to the pending label.
    return common::endedStatusLabel(state).value_or(common::pendingLabel());
}

// A member pointer is returned rather than a colour, so the caller reads it from whichever theme
// is current.
QColor AppThemeColors::*cardStatusColor(const QString &state)
{
    if (state == status::confirmed || state == status::completed)
        return &AppThemeColors::success;
    if (state == status::cancelled)
        return &AppThemeColors::danger;
    return &AppThemeColors::warning;
}

QString appointmentGoneText()
{
    return cardtext::appointmentNoLongerExistsText();
}

bool cardShowsChat(const shared::AppointmentDetails &appointment)
{
    return !appointment.id.isEmpty() &&
           (appointment.status == status::confirmed || appointment.status == status::completed);
}

DepositState depositStateOf(const shared::AppointmentDetails &appointment)
{
    const QString &state = appointment.prepaymentStatus;
    if (state == deposit::submitted)
        return DepositState::Submitted;
    // A confirmed deposit reads as validated unless the appointment was cancelled. Then the refund
    // status decides, and any refund status other than pending or done still gives Validated.
    if (state == deposit::confirmed) {
        if (appointment.status != status::cancelled)
            return DepositState::Validated;
        if (appointment.refundStatus == refund::pending)
            return DepositState::RefundOwed;
        if (appointment.refundStatus == refund::done)
            return DepositState::Refunded;
        return DepositState::Validated;
    }
    if (state == deposit::rejected)
        return DepositState::Rejected;
    // Any other prepayment status, empty included, counts as a proof still awaited.
    return DepositState::Awaited;
}

} // namespace brisq::app
