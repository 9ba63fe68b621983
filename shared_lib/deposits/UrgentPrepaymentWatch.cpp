/*
 * Watches the salon's urgent proofs of payment. Changes on a realtime channel filtered to the
 * salon restart a single-shot debounce timer, and both that timer and a periodic timer call
 * reload(). reload() starts load(), which queries the window from 24 hours ago to 24 hours ahead,
 * then narrows the result with urgentPrepaymentsOf using a fresh now and the member's rights.
 * urgentChanged() is emitted only when the ordered ids change. Each read is numbered so that only
 * the newest one can replace m_urgent.
 */
#include "shared_lib/deposits/UrgentPrepaymentWatch.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/realtime/RealtimeChannel.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/deposits/DepositLists.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

// That is 86400 seconds. The query window runs from now minus this to now plus this, including the
// lower bound and excluding the upper one.
constexpr qint64 kWindowSeconds = 24 * 3600;

// The salon's confirmed appointments with a submitted proof starting within a day of now.
QCoro::Task<QVariantList> urgentRows(backend::SupabaseClient *given, QString ownerId,
                                     QDateTime now)
{
    backend::SupabaseClient &db = backendClient(given);
    const QVariantList rows =
        co_await db.from(appt::table)
            .select()
            .eq(appt::col::pro_id, ownerId)
            .eq(appt::col::status, QString(appt::status::confirmed))
            .eq(appt::col::prepayment_status, QString(appt::prepayment_status::submitted))
            .gte(appt::col::appointment_date, isoUtc(now.addSecs(-kWindowSeconds)))
            .lt(appt::col::appointment_date, isoUtc(now.addSecs(kWindowSeconds)))
            .execute();
    co_return rowsToLegacy(rows, renames::appointments());
}

} // namespace

UrgentPrepaymentWatch::UrgentPrepaymentWatch(RoleInfo member, QObject *parent,
                                             backend::SupabaseClient *client)
    : QObject(parent)
    , m_client(client)
    , m_member(std::move(member))
{
    // Without an owner nothing is set up: there is no channel, the timers never start, load()
    // returns early, and urgent() stays empty.
    if (m_member.ownerId.isEmpty())
        return;
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounce);
    connect(&m_debounce, &QTimer::timeout, this, &UrgentPrepaymentWatch::reload);
    m_period.setInterval(kPeriod);
    connect(&m_period, &QTimer::timeout, this, &UrgentPrepaymentWatch::reload);

    m_channel = backendClient(m_client).channel(
        appt::urgentPrepaymentsChannelPrefix + m_member.ownerId, this);
    // This is the realtime filter in the form column=eq.value, so only rows of this salon's
    // appointments trigger the handler.
    const QString salon = QString(appt::col::pro_id) + QStringLiteral("=eq.") + m_member.ownerId;
    // Every change restarts the wait: a burst gives one read after its last change.
    m_channel->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), appt::table,
                                 salon, [this](const backend::PostgresChange &) {
                                     m_debounce.start();
                                 });
    // Read again each time the channel is (re)joined: changes made before the join, or while
    // the connection was lost, reach no handler.
    connect(m_channel, &backend::RealtimeChannel::statusChanged, this,
            [this](backend::RealtimeChannel::Status status, const QString &) {
                if (status == backend::RealtimeChannel::Status::Subscribed)
                    reload();
            });
    // Subscribing leads to the Subscribed status, which triggers another read; the read just below
    // covers the time until then.
    m_channel->subscribe();
    m_period.start();
    reload();
}

void UrgentPrepaymentWatch::reload()
{
    // The task is not awaited. load() checks after its await whether the watch still exists.
    [[maybe_unused]] QCoro::Task<void> running = load();
}

void UrgentPrepaymentWatch::forget(const QString &appointmentId)
{
    QVariantList kept;
    for (const QVariant &appointment : std::as_const(m_urgent)) {
        if (appointmentValue(appointment.toMap(), appt::col::id).toString() != appointmentId)
            kept.append(appointment);
    }
    // The removed row leaves the list and is signalled at once. Calling reload() first raises the
    // read number, so a read begun before the decision cannot bring the row back.
    const bool changed = kept.size() != m_urgent.size();
    m_urgent = kept;
    reload();
    if (changed)
        Q_EMIT urgentChanged(m_urgent);
}

QCoro::Task<void> UrgentPrepaymentWatch::load()
{
    QPointer<UrgentPrepaymentWatch> self(this);
    if (m_member.ownerId.isEmpty())
        co_return;
    // The number is taken before the await, so any reload started in the meantime makes this
    // read's result stale.
    const quint64 number = ++m_reads;
    const backend::Outcome<QVariantList> rows =
        co_await backend::outcomeOf(urgentRows(m_client, m_member.ownerId, nowUtc()));
    if (!self || number != m_reads)
        co_return; // gone, or a newer read decides
    if (!rows.ok()) {
        logError(QStringLiteral("UrgentPrepaymentWatch.load"), rows.error());
        co_return;
    }
    // The query has no notion of member rights, so this step drops the rows the member may not
    // decide. It also re-applies the upper bound using a fresh time.
    const QVariantList urgent = urgentPrepaymentsOf(rows.value(), m_member, nowUtc());
    // Only the ids are compared, so a change to other fields of the same rows, in the same order,
    // does not emit a signal.
    if (appointmentIdsOf(urgent) == appointmentIdsOf(m_urgent))
        co_return;
    m_urgent = urgent;
    Q_EMIT urgentChanged(m_urgent);
}

} // namespace brisq::shared
