// EditAppointmentSheet: the save (at once, or as a request to the client) and the withdrawal
// of a pending request.
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"

#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::app::appointment_sheet {

namespace appt = shared::tables::appointments;

// Returns the trimmed text to write, or nullopt to leave the stored note alone. A note that did
// load and was then cleared returns an empty string, and that empty note is written.
std::optional<QString> EditAppointmentSheet::noteToWrite() const
{
    const QString note = m_note->text().trimmed();
    // A note that could not be read is kept unless a new one was typed: the empty field would
    // otherwise erase it.
    if (!m_noteLoaded && note.isEmpty())
        return std::nullopt;
    return note;
}

QCoro::Task<void> EditAppointmentSheet::saveChanges()
{
    // Stops re-entry while a write is running, and after a request has gone out, so a double tap
    // sends only once.
    if (m_saving || m_requestSent)
        co_return;
    // A change request goes out only for the member's own appointment booked by a client account,
    // and only when changesLogistics reports a new start or service. Every other edit, a note-only
    // change included, is written at once.
    if (m_clientAccount && m_own && hasLogisticsChange())
        co_await sendChangeRequest();
    else
        co_await saveDirectly();
}

// Whether the new start overlaps another confirmed appointment of the same person that day.
QCoro::Task<bool> EditAppointmentSheet::slotTaken()
{
    // The sheet can be destroyed while the check is awaited. It then reports taken, so the caller
    // stops.
    QPointer<EditAppointmentSheet> self(this);
    const QString storedOwner = stored(appt::col::pro_id);
    // When no pro_id is stored, the signed-in member counts as the owner of the appointment.
    const QString owner = storedOwner.isEmpty() ? m_role.userId : storedOwner;
    QCoro::Task<bool> checking = shared::BookingService::instance().overlapsOtherAppointments(
        owner, stored(appt::col::employee_id), stored(appt::col::id), newStart(), m_duration,
        salonZone(QStringLiteral("EditAppointment.compose")));
    const backend::Outcome<bool> overlap = co_await backend::outcomeOf(std::move(checking));
    if (!self)
        co_return true;
    // A check that failed counts as taken: the save is refused and the failure is shown, so a
    // possible overlap is never written.
    if (!overlap.ok()) {
        logError(QStringLiteral("EditAppointment.overlap"), overlap.error());
        showError(editTexts::saveFailed(failureReason(overlap.error())));
        co_return true;
    }
    if (overlap.value())
        showError(editTexts::slotTaken());
    co_return overlap.value();
}

QCoro::Task<void> EditAppointmentSheet::saveDirectly()
{
    QPointer<EditAppointmentSheet> self(this);
    // On a walk-in, the editable client name must pass its required-field validator before
    // anything is sent.
    if (m_own && !m_clientAccount && !m_client->validate())
        co_return;
    // The salon owner gets past the ownership check on another member's appointment only when its
    // stored pro_id is the owner's own id.
    const bool ownerOfSalon =
        m_role.isOwner && stored(appt::col::pro_id) == m_role.userId;
    if (!m_own && !ownerOfSalon) {
        showError(editTexts::notOwnAppointment());
        co_return;
    }
    m_error.clear();
    // Shows the loading state. Each failure below clears it again through showError.
    setSaving(true);

    shared::AppointmentEdit edit;
    // The note goes into every edit. When it is nullopt, the stored note is left as it is.
    edit.privateNote = noteToWrite();
    // The whole appointment only for the member's own walk-in; on another member's
    // appointment the owner changes the note alone.
    if (m_own && !m_clientAccount) {
        const bool taken = co_await slotTaken();
        if (!self || taken)
            co_return;
        const shared::ServiceOffer service = chosenService();
        edit.clientName = m_client->text().trimmed();
        edit.serviceName = service.name;
        // The fallback offer from chosenService can carry an empty id, and then no id is set.
        if (!service.id.isEmpty())
            edit.serviceId = service.id; // the row names the service it shows
        edit.duration = m_duration;
        edit.start = newStart();
        // A walk-in is charged what its new service costs.
        if (service.name != stored(appt::col::service_name))
            edit.price = shared::priceFor(service, std::nullopt);
    }
    QCoro::Task<void> writing = shared::BookingService::instance().editAppointment(
        stored(appt::col::id), edit);
    const backend::Outcome<void> saved = co_await backend::outcomeOf(std::move(writing));
    if (!self)
        co_return;
    if (!saved.ok()) {
        logError(QStringLiteral("EditAppointment.save"), saved.error());
        // The new time taken meanwhile reads as the overlap found before saving; another
        // refusal (the group slot full...) in its own words.
        const std::optional<shared::Refusal> refusal = shared::refusalOf(saved.error());
        // The optional compares equal only when a refusal was found and it is SlotTaken.
        if (refusal == shared::Refusal::SlotTaken)
            showError(editTexts::slotTaken());
        else
            showError(refusal ? asSentence(refusalReason(*refusal))
                              : editTexts::saveFailed(failureReason(saved.error())));
        co_return;
    }
    // Cleared without a render, since the sheet closes right after.
    m_saving = false;
    closeSheet();
}

QCoro::Task<void> EditAppointmentSheet::sendChangeRequest()
{
    QPointer<EditAppointmentSheet> self(this);
    // Requests exist only for the member's own appointments.
    if (!m_own)
        co_return;
    // Only one request can be pending per appointment.
    if (hasPendingRequest()) {
        showError(editTexts::requestAlreadyPending());
        co_return;
    }
    m_error.clear();
    setSaving(true);
    const bool taken = co_await slotTaken();
    if (!self || taken)
        co_return;

    shared::ChangeRequestDraft draft;
    draft.appointmentId = stored(appt::col::id);
    draft.clientId = stored(appt::col::client_id);
    draft.clientName = stored(appt::col::client_name);
    // A client with no stored name is sent under the unknown-client text instead of an empty name.
    if (draft.clientName.isEmpty())
        draft.clientName = editTexts::unknownClient();
    draft.salonName = stored(appt::col::salon_name);
    draft.serviceName = stored(appt::col::service_name);
    // The original start is the stored instant. The proposed start is rebuilt from the chosen date
    // and time in the salon zone.
    draft.originalDate = m_storedStart;
    draft.proposedDate = newStart();
    draft.proposedService = chosenService();
    draft.proposedDuration = m_duration;
    draft.privateNote = noteToWrite();
    QCoro::Task<QString> sending = shared::BookingService::instance().requestChange(draft);
    const backend::Outcome<QString> sent = co_await backend::outcomeOf(std::move(sending));
    if (!self)
        co_return;
    if (!sent.ok()) {
        logError(QStringLiteral("EditAppointment.request"), sent.error());
        showError(editTexts::sendFailed(failureReason(sent.error())));
        co_return;
    }
    // Recording the returned id makes hasPendingRequest true. m_requestSent turns the main button
    // into Close and hides the second one. The sheet stays open and shows the sent notice instead
    // of closing.
    m_appointment.insert(QString(appt::col::pending_change_request_id), sent.value());
    m_requestSent = true;
    setSaving(false);
}

QCoro::Task<void> EditAppointmentSheet::cancelPendingRequest()
{
    QPointer<EditAppointmentSheet> self(this);
    // A withdrawal cannot start while another write is running.
    if (m_saving)
        co_return;
    m_error.clear();
    setSaving(true);
    // Withdrawing needs the stored request id and client id, along with the appointment id.
    QCoro::Task<void> withdrawing = shared::BookingService::instance().withdrawChangeRequest(
        stored(appt::col::id),
        stored(appt::col::pending_change_request_id),
        stored(appt::col::client_id));
    const backend::Outcome<void> withdrawn = co_await backend::outcomeOf(std::move(withdrawing));
    if (!self)
        co_return;
    if (!withdrawn.ok()) {
        logError(QStringLiteral("EditAppointment.withdraw"), withdrawn.error());
        showError(editTexts::withdrawFailed(failureReason(withdrawn.error())));
        co_return;
    }
    m_saving = false;
    closeSheet();
}

} // namespace brisq::app::appointment_sheet
