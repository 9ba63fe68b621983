#pragma once

// The series of the dashboard's two trend charts for a period: appointments per status and
// revenue per day, week or month, on the salon's clock. One read per series, the statistics'
// own (StatsService::readAppointments: the period's first stats::appointmentRowCap rows in time
// order, the end standing for its whole day); the bucketing is shared_lib/stats/ChartBuckets.
//
//   const stats::RevenueTrend trend =
//       co_await ChartDataService().getRevenueTrend(ownerId, period, employeeId);
//
// A failed read is logged ("ChartDataService.getBookingTrend" / ".getRevenueTrend") and passed
// on to the caller.
#include "shared_lib/stats/ChartBuckets.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QString>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class ChartDataService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ChartDataService(backend::SupabaseClient *client = nullptr);

    // employeeId: empty or "all" for the whole salon, "me" or a staff member's id.
    QCoro::Task<stats::BookingTrend> getBookingTrend(QString ownerId, DateTimeRange range,
                                                     QString employeeId = {}) const;
    QCoro::Task<stats::RevenueTrend> getRevenueTrend(QString ownerId, DateTimeRange range,
                                                     QString employeeId = {}) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
