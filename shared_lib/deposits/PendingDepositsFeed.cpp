/*
 * Keeps a live, sorted list of the salon's open deposits. The start() coroutine resolves the salon
 * owner. follow() then opens a row stream on that owner's appointments, and every batch passes
 * through onRows, which rebuilds both lists and emits changed(). onFailure sets Failed only while
 * nothing has loaded yet. retry() drops the current stream and either resolves the owner again or
 * follows the owner it already knows.
 */
#include "shared_lib/deposits/PendingDepositsFeed.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentStreams.h"
#include "shared_lib/services/LoyaltyService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

// The signed-in user's salon owner; empty without a user, the user's own id when the lookup
// fails.
QCoro::Task<QString> salonOwnerOf(backend::SupabaseClient *given)
{
    backend::SupabaseClient &db = backendClient(given);
    const QString userId = signedInUserId(db);
    if (userId.isEmpty())
        co_return QString();
    const backend::Outcome<QString> owner =
        co_await backend::outcomeOf(LoyaltyService::resolveOwnerId(db, userId));
    if (owner.ok())
        co_return owner.value();
    logError(QStringLiteral("PendingDepositsFeed.owner"), owner.error());
    co_return userId;
}

} // namespace

PendingDepositsFeed::PendingDepositsFeed(QObject *parent, backend::SupabaseClient *client)
    : QObject(parent)
    , m_client(client)
{
    // The task is not awaited. start() checks after its await whether the feed still exists.
    [[maybe_unused]] QCoro::Task<void> running = start();
}

PendingDepositsFeed::PendingDepositsFeed(PendingDeposits fixed, QObject *parent)
    : QObject(parent)
    , m_client(nullptr)
    , m_fixed(true)
    , m_state(State::Ready)
    , m_deposits(std::move(fixed))
{
}

void PendingDepositsFeed::retry()
{
    if (m_fixed)
        return;
    // Deleting through the QPointer is a no-op when there is no stream. Deleting the old stream
    // stops its rows and failures from reaching this feed before a new stream is opened.
    delete m_stream;
    m_state = State::Waiting;
    m_failure.clear();
    Q_EMIT changed();
    // If the owner was never found, the lookup runs again; otherwise the same owner is followed
    // with a fresh stream.
    if (m_ownerId.isEmpty()) {
        [[maybe_unused]] QCoro::Task<void> running = start();
        return;
    }
    follow();
}

QCoro::Task<void> PendingDepositsFeed::start()
{
    QPointer<PendingDepositsFeed> self(this);
    const backend::Outcome<QString> owner = co_await backend::outcomeOf(salonOwnerOf(m_client));
    // The feed may have been destroyed while the lookup was pending.
    if (!self)
        co_return;
    if (!owner.ok()) { // no backend client at all
        onFailure(owner.errorText());
        co_return;
    }
    // An empty owner means there is no signed-in user, so the feed stays Waiting. A non-empty
    // m_ownerId means an overlapping start() got there first, and following twice would open two
    // streams.
    if (owner.value().isEmpty() || !m_ownerId.isEmpty())
        co_return;
    m_ownerId = owner.value();
    follow();
}

void PendingDepositsFeed::follow()
{
    // The stream is parented to the feed, so it is deleted along with it.
    m_stream =
        backendClient(m_client).stream(appointmentsWhere(appt::col::pro_id, m_ownerId), this);
    connect(m_stream, &backend::RowStream::rowsChanged, this, &PendingDepositsFeed::onRows);
    connect(m_stream, &backend::RowStream::failed, this, &PendingDepositsFeed::onFailure);
}

void PendingDepositsFeed::onRows(const QVariantList &rows)
{
    // The rows are converted to legacy maps first because pendingDepositsOf reads values through
    // appointmentValue.
    m_deposits = pendingDepositsOf(rowsToLegacy(rows, renames::appointments()), nowUtc());
    m_state = State::Ready;
    m_failure.clear();
    Q_EMIT changed();
}

void PendingDepositsFeed::onFailure(const QString &error)
{
    logError(QStringLiteral("PendingDepositsFeed.rows"), error);
    // Once a list has been shown, a failure keeps that list and the Ready state; it is only
    // logged.
    if (m_state == State::Ready)
        return;
    m_state = State::Failed;
    m_failure = error;
    Q_EMIT changed();
}

} // namespace brisq::shared
