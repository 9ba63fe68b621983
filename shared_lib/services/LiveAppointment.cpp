/*
 * Keeps one appointment, and optionally its course, in step with the backend through row streams
 * parented to this object. Each row update replaces the cached map and sets the state. When a
 * viewer is set and the row is present, it also runs the overdue-deposit rule before emitting
 * rowChanged. A series update replaces the whole list and marks it loaded.
 */
#include "shared_lib/services/LiveAppointment.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentStreams.h"
#include "shared_lib/services/OverdueDepositCancels.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;
} // namespace

LiveAppointment::LiveAppointment(backend::SupabaseClient &client, const QString &appointmentId,
                                 const QString &seriesId, QObject *owner)
    : QObject(owner)
    , m_client(&client)
{
    m_stream = client.stream(appointmentsWhere(appt::col::id, appointmentId), this);
    connect(m_stream, &backend::RowStream::rowsChanged, this, &LiveAppointment::onRows);
    connect(m_stream, &backend::RowStream::failed, this, [this](const QString &error) {
        logError(QStringLiteral("LiveAppointment.row"), error);
        Q_EMIT rowFailed(error);
    });
    if (seriesId.isEmpty())
        return;
    m_series = client.stream(appointmentsWhere(appt::col::series_id, seriesId), this);
    connect(m_series, &backend::RowStream::rowsChanged, this, &LiveAppointment::onSeriesRows);
    connect(m_series, &backend::RowStream::failed, this, [this](const QString &error) {
        logError(QStringLiteral("LiveAppointment.series"), error);
        Q_EMIT seriesFailed(error);
    });
}

std::optional<QVariantMap> LiveAppointment::row() const
{
    return m_state == State::Present ? std::optional(m_row) : std::nullopt;
}

void LiveAppointment::onRows(const QVariantList &rows)
{
    // An empty answer means the row is gone; the map is cleared so row() and later rule runs see
    // nothing stale.
    if (rows.isEmpty()) {
        m_state = State::Gone;
        m_row.clear();
    } else {
        m_state = State::Present;
        // Only the first row is kept, since the stream filters on the appointment id.
        m_row = rowToLegacy(rows.first().toMap(), renames::appointments());
    }
    applyOverdueDepositRule();
    Q_EMIT rowChanged();
}

void LiveAppointment::setViewer(const RoleInfo &viewer)
{
    m_viewer = viewer;
    applyOverdueDepositRule();
}

void LiveAppointment::applyOverdueDepositRule()
{
    // Without a viewer, or while waiting or gone, the rule is skipped; setViewer runs it again for
    // a row that is already present.
    if (m_viewer && m_state == State::Present)
        OverdueDepositCancels::apply(*m_viewer, QVariantList{m_row}, m_client);
}

void LiveAppointment::onSeriesRows(const QVariantList &rows)
{
    m_seriesRows = rowsToLegacy(rows, renames::appointments());
    m_seriesLoaded = true;
    Q_EMIT seriesChanged();
}

} // namespace brisq::shared
