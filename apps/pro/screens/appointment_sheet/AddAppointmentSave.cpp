// AddAppointmentSheet: what the save button does. The checks run in a fixed order (the form,
// a service and a time, the quota, every occurrence against the person's confirmed bookings,
// a start in the past), then one write through the booking service.
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"

#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::app::appointment_sheet {

namespace {

// The text a failed save is shown with: a time taken meanwhile as the overlap found before
// saving, another refusal (the group slot full...) in its own words, any other failure after
// "Erreur: ".
QString saveFailureText(const std::exception_ptr &failure)
{
    // A slot taken between the check and the write reads like the overlap found before saving; any
    // other refusal uses its own reason, and everything else the generic failure line.
    const std::optional<shared::Refusal> refusal = shared::refusalOf(failure);
    if (refusal == shared::Refusal::SlotTaken)
        return addTexts::overlap();
    if (refusal)
        return asSentence(refusalReason(*refusal));
    return addTexts::failure(failureReason(failure));
}

// The question asked before saving an appointment whose first start is already in the past.
ui::ConfirmRequest pastStartQuestion()
{
    ui::ConfirmRequest request;
    request.title = addTexts::pastTitle();
    request.message = addTexts::pastMessage();
    request.cancelLabel = addTexts::pastCancel();
    request.confirmLabel = addTexts::pastConfirm();
    return request;
}

} // namespace

// The day's date joined with the picked time, passed as "HH:mm" text in the salon's zone; none
// until a time has been picked.
std::optional<QDateTime> AddAppointmentSheet::start() const
{
    if (!m_time)
        return std::nullopt;
    return shared::normalizeTime(m_day, m_time->toString(QStringLiteral("HH:mm")),
                                 salonZone(QStringLiteral("AddAppointment.compose")));
}

// Repeat taps while saving are ignored. Both fields are validated before either result is checked,
// so each shows its own message. m_saving is reset at the end only if still set, since showError
// and finishSaved already clear it.
QCoro::Task<void> AddAppointmentSheet::saveAppointment()
{
    if (m_saving)
        co_return;
    const bool nameValid = m_client->validate();
    const bool serviceValid = m_service->validate();
    if (!nameValid || !serviceValid)
        co_return;
    m_error.clear();
    m_saving = true;
    render();
    QPointer<AddAppointmentSheet> self(this);
    co_await saveChecked();
    if (self && m_saving) {
        m_saving = false;
        render();
    }
}

// The checks run in order and each stops the save: service and time, a service that still exists
// and is not full, free slots, then the past-start question. Every await is followed by a check
// that the sheet still exists.
QCoro::Task<void> AddAppointmentSheet::saveChecked()
{
    QPointer<AddAppointmentSheet> self(this);
    if (m_serviceId.isEmpty() || !m_time) {
        showError(addTexts::chooseServiceAndTime());
        co_return;
    }
    const std::optional<shared::ServiceOffer> service = selectedService();
    if (!service)
        co_return;
    if (service->isFull()) {
        showError(addTexts::serviceFull());
        co_return;
    }
    // Dereferencing start() is valid here because m_time was checked above.
    const QDateTime first = *start();
    // One start per occurrence of the series, e.g. weekly with a count of 4 gives four starts a
    // week apart; without a series, only the first.
    const QList<QDateTime> starts = m_seriesOn
                                        ? shared::occurrenceStarts(first, m_frequency, m_count)
                                        : QList<QDateTime>{first};

    // Group-bookable services skip the conflict check entirely.
    if (!service->groupBookingEnabled) {
        const bool free = co_await slotsFree(*service, starts);
        if (!self || !free)
            co_return;
    }
    // Asked after the conflict check, so a conflict is reported before any confirmation is asked.
    if (first < brisq::nowUtc()) {
        const ui::ConfirmRequest question = pastStartQuestion();
        const bool confirmed = co_await ui::Presenter(this).confirm(question);
        if (!self || !confirmed)
            co_return;
    }
    co_await write(*service, starts);
}

// Each occurrence against the person's confirmed bookings of its own day; the first conflict
// is shown. A failed read is shown too, rather than leaving the sheet busy.
QCoro::Task<bool> AddAppointmentSheet::slotsFree(shared::ServiceOffer service,
                                                 QList<QDateTime> starts)
{
    QPointer<AddAppointmentSheet> self(this);
    const std::optional<QTimeZone> zone = salonZone(QStringLiteral("AddAppointment.compose"));
    // Each occurrence is checked with the service's total minutes, one read at a time, stopping at
    // the first conflict or failed read.
    for (const QDateTime &occurrence : starts) {
        const backend::Outcome<bool> conflict =
            co_await backend::outcomeOf(shared::BookingService::instance().hasSlotConflict(
                m_role.userId, occurrence, service.totalMinutes(), zone));
        // A sheet closed during the read returns false so the caller stops too.
        if (!self)
            co_return false;
        if (!conflict.ok()) {
            logError(QStringLiteral("AddAppointment.overlap"), conflict.error());
            showError(addTexts::failure(failureReason(conflict.error())));
            co_return false;
        }
        if (conflict.value()) {
            showError(addTexts::overlap());
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<void> AddAppointmentSheet::write(shared::ServiceOffer service, QList<QDateTime> starts)
{
    QPointer<AddAppointmentSheet> self(this);
    // The price, its pending flag and its range come from the service and the computed session.
    const shared::PriceChoice price = shared::priceFor(service, m_session);
    // The role's own user id is used; only when it is empty does the signed-in user's id take its
    // place. The owner id then becomes proId, or the user when there is no owner.
    const QString userId =
        m_role.userId.isEmpty() ? shared::AuthProvider::instance().currentUserId() : m_role.userId;

    shared::NewAppointment a;
    a.proId = m_role.ownerId.isEmpty() ? userId : m_role.ownerId;
    a.employeeId = userId;
    a.clientId = m_linkedClientId;
    a.clientName = m_client->text().trimmed();
    a.serviceId = service.id;
    a.serviceName = service.name;
    a.date = starts.first();
    a.duration = service.durationMinutes;
    a.bufferTime = service.bufferMinutes;
    a.price = price.price;
    a.pricePending = price.pending;
    a.servicePriceMin = price.minimum;
    a.servicePriceMax = price.maximum;
    a.notes = m_notes->text().trimmed();
    a.isMultiSession = service.isMultiSession;
    a.serviceHasQuantityLimit = service.hasQuantityLimit;
    // A multi-session booking takes its number and total from the computed session, or 1 and the
    // service's session count when none was computed; a series id is set only when continuing a
    // known series.
    if (service.isMultiSession) {
        a.sessionNumber = m_session ? m_session->sessionNumber : 1;
        a.totalSessions = m_session ? m_session->totalSessions : service.sessionCount;
        if (m_session && !m_session->seriesId.isEmpty())
            a.seriesId = m_session->seriesId;
    }
    // Set only when an invitation applies; see proposalDeadline().
    a.responseDeadline = proposalDeadline();

    // Made on a line of its own: the request's values are a plain struct (docs/coroutines.md).
    QCoro::Task<void> writing =
        m_seriesOn ? shared::BookingService::instance().createSeries(shared::NewSeries{a, starts})
                   : shared::BookingService::instance().createAppointment(a);
    // outcomeOf turns a failed or throwing write into an Outcome that is checked below.
    const backend::Outcome<void> written = co_await backend::outcomeOf(std::move(writing));
    if (!self)
        co_return;
    if (!written.ok()) {
        logError(QStringLiteral("AddAppointment.save"), written.error());
        showError(saveFailureText(written.error()));
        co_return;
    }
    // The count reported is the number of occurrences written, e.g. 4 for a weekly series of four.
    finishSaved(m_seriesOn ? int(starts.size()) : 1);
}

// The message names the series count, a linked client, or neither. The sheet's layer is finished
// afterwards when it has one.
void AddAppointmentSheet::finishSaved(int occurrences)
{
    const QString message = m_seriesOn                    ? addTexts::seriesCreated(occurrences)
                            : !m_linkedClientId.isEmpty() ? addTexts::addedLinked()
                                                          : addTexts::added();
    m_saving = false;
    ui::Presenter(this).showSnackBar(message, ui::SnackTone::Success);
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

} // namespace brisq::app::appointment_sheet
