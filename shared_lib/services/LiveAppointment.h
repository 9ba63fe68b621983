#pragma once

// One appointment as the backend has it now, and the other appointments of its course
// (`series_id`), both followed live as legacy maps (rowToLegacy with the appointment renames).
// Whoever owns it owns the streams: destroying it ends them.
//
//   LiveAppointment *live = AppointmentService::instance().follow(id, seriesId, card);
//   connect(live, &LiveAppointment::rowChanged, card, &Card::render);
#include "shared_lib/services/RoleInfo.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class RowStream;
class SupabaseClient;
} // namespace brisq::backend

namespace brisq::shared {

class LiveAppointment : public QObject {
    Q_OBJECT
public:
    // The row's state: not read yet, read, or no longer there (deleted, or never readable).
    enum class State { Waiting, Present, Gone };

    // seriesId empty: no course is followed.
    LiveAppointment(backend::SupabaseClient &client, const QString &appointmentId,
                    const QString &seriesId, QObject *owner);

    State state() const { return m_state; }
    // The row as the backend last sent it; none while waiting or once gone.
    std::optional<QVariantMap> row() const;
    // The course's rows as the backend last sent them (empty without a course or before them).
    const QVariantList &seriesRows() const { return m_seriesRows; }
    bool seriesLoaded() const { return m_seriesLoaded; }

    // Who reads the appointment: from now on each row the backend sends, the one already here
    // included, goes through the overdue-deposit rule for them (OverdueDepositCancels).
    void setViewer(const RoleInfo &viewer);

Q_SIGNALS:
    void rowChanged();
    void seriesChanged();
    // A failure of either stream; the last rows stay. The stream rejoins by itself.
    void rowFailed(const QString &error);
    void seriesFailed(const QString &error);

private:
    void onRows(const QVariantList &rows);
    void onSeriesRows(const QVariantList &rows);

    void applyOverdueDepositRule();

    backend::SupabaseClient *m_client;
    std::optional<RoleInfo> m_viewer;
    State m_state = State::Waiting;
    QVariantMap m_row;
    QVariantList m_seriesRows;
    bool m_seriesLoaded = false;
    QPointer<backend::RowStream> m_stream;
    QPointer<backend::RowStream> m_series;
};

} // namespace brisq::shared
