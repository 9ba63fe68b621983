#pragma once

// The cancellations the overdue-deposit rule starts while a screen reads appointments. Only a
// viewer who may change the appointment starts one (a reader would only be refused by the
// backend), and one process never cancels the same appointment twice at once: a second
// request for an id whose cancellation is still on its way is ignored. Nobody waits for the
// cancellation; its failure is logged by the booking service and otherwise dropped, and the
// id is free again, so a later read that still sees the row tries again.
//
//   if (const auto reason = overdueDepositReason(row, now))
//       OverdueDepositCancels::start(role, row, *reason);
#include "shared_lib/services/RoleInfo.h"

#include <QString>
#include <QVariantMap>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class OverdueDepositCancels {
public:
    // Starts the cancellation of the row with the reason; false when the role may not change
    // the row, the row has no id, or its cancellation is already in flight.
    // client: the backend client to write through; nullptr: the process's.
    static bool start(const RoleInfo &role, const QVariantMap &appointment, const QString &reason,
                      backend::SupabaseClient *client = nullptr);

    // Whether this process is cancelling the appointment right now.
    static bool inFlight(const QString &appointmentId);
};

} // namespace brisq::shared
