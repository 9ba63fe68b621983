#pragma once

// The overdue-deposit rule, run by the services that read appointments for a viewer (the
// agenda's range, the list of what is to come, the card's live row) on the rows they read:
// an appointment that starts ahead, whose required deposit is overdue (overdueDepositReason),
// is cancelled with its reason when the viewer may change it (a reader would only be refused
// by the backend). Whatever number of views show the appointment, the process cancels it
// once: a request for an id whose cancellation is on its way, or done, starts nothing. Nobody
// waits for the cancellation and no view shows it but through the rows it reads next; a
// failure is logged by the booking service and frees the id, so a later read tries again.
//
//   const QVariantList rows = co_await retried(query);
//   OverdueDepositCancels::apply(viewer, rows, client);
#include "shared_lib/services/RoleInfo.h"

#include <QString>
#include <QVariantList>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class OverdueDepositCancels {
public:
    // Applies the rule to the appointments (rows or legacy maps) as `viewer` read them; the
    // number of cancellations started. client: the backend client to write through; nullptr:
    // the process's.
    static int apply(const RoleInfo &viewer, const QVariantList &appointments,
                     backend::SupabaseClient *client = nullptr);

    // Whether this process is cancelling the appointment right now.
    static bool inFlight(const QString &appointmentId);
};

} // namespace brisq::shared
