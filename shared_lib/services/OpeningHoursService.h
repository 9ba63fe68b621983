#pragma once

// The salon's weekly opening hours (`professionals.opening_hours` of the owner's row) and the
// recurring whole-day "shop" rules that mirror its closed days. The one reader and writer of
// that column, so both sides of the mirror stay in one place.
//
//   OpeningHoursService hours;
//   const Week week = co_await hours.readWeek();
//   co_await hours.writeWeek(role, week);      // NotSalonOwnerError for staff, nothing written
//   co_await hours.syncClosures(role, week);   // the closures follow the closed days
#include "shared_lib/availability/ClosureSync.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QStringList>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class OpeningHoursService {
public:
    // client: the backend client to talk through; nullptr: the process's.
    explicit OpeningHoursService(backend::SupabaseClient *client = nullptr);

    // The signed-in user's week: all seven days, defaults where the row, the column or a day
    // is missing. A failed read reaches the caller.
    QCoro::Task<Week> readWeek() const;

    // Stores the week as the salon's hours. Refuses anyone but the owner (NotSalonOwnerError)
    // and a week missing a day (std::invalid_argument), before writing. Failures reach the
    // caller; a refused update carries the backend's "42501".
    QCoro::Task<void> writeWeek(RoleInfo editor, Week week) const;

    // Makes the salon's recurring whole-day "shop" rules say what the week says
    // (closureSyncPlan), one write after another; the first failure stops the run and reaches
    // the caller. Refuses anyone but the owner.
    QCoro::Task<void> syncClosures(RoleInfo editor, Week week) const;

    // The salon's hours with these days closed (a salon without hours starts from seven open
    // default days). Owner only.
    QCoro::Task<void> closeWeekdays(RoleInfo editor, QStringList days) const;
    // The salon's hours with these days open again; nothing when the salon has no hours.
    // Owner only.
    QCoro::Task<void> reopenWeekdays(RoleInfo editor, QStringList days) const;

private:
    QCoro::Task<QVariant> readStoredHours(QString ownerId) const;
    QCoro::Task<void> storeHours(QString ownerId, QVariantMap hours) const;

    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
