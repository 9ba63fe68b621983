#pragma once

// What the Today screen reads: the salon's day on its own clock (the confirmed appointments of
// the viewer, the next one still to come with its client's loyalty visits, the day's figures),
// and the counts behind its alerts (deposit proofs waiting for a decision, clients due for a
// return offer, a salon without a position). Every read is retried on network trouble; the
// last failure reaches the caller.
//
//   const TodayDay day = co_await TodayService::instance().day(role, QStringLiteral("fr"), now);
//   const int waiting = co_await TodayService::instance().depositsToValidate(role.ownerId);
#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct TodayDay {
    // The day's confirmed appointments (the owner: the salon's; staff: their own), earliest
    // first, every column as the table spells it.
    QVariantList appointments;
    // The first of them that has not started; none when every one has.
    std::optional<QVariantMap> next;
    // The loyalty visits of the next appointment's client; none without a client or a row.
    std::optional<int> nextVisitCount;
    // The figures of the day (stats::pastKeys), over the whole of the salon's day.
    QVariantMap stats;
    // The salon's zone the day was read in (none: the machine's).
    std::optional<QTimeZone> zone;
    // The salon's opening hours of that weekday (the default day when it has none).
    DayOpening opening;
};

// Where the salon's day stands at a time of its clock: before its opening, open, after its
// closing, or closed all day.
enum class DayPhase { NotStarted, Open, Over, Closed };
DayPhase dayPhaseOf(const DayOpening &opening, QTime salonTime);

class TodayService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit TodayService(backend::SupabaseClient *client = nullptr);

    static TodayService &instance();

    // The viewer's day at `now`, in the salon's zone. locale: the language of weekday names.
    QCoro::Task<TodayDay> day(RoleInfo viewer, QString locale, QDateTime now) const;

    // The salon's opening hours of the weekday of `salonDay` (a date of the salon's clock),
    // as day() reads them: the default day when it has none.
    QCoro::Task<DayOpening> opening(QString ownerId, QDate salonDay) const;

    // The salon's confirmed appointments whose deposit proof waits for a decision, whatever
    // their date and whoever performs them.
    QCoro::Task<int> depositsToValidate(QString ownerId) const;

    // The salon's clients due for a return offer (0 for an answer that is not a number). A
    // failed or refused read reaches the caller: it is never a count of none.
    QCoro::Task<int> clientsToReactivate(QString ownerId) const;

    // Whether the salon has no position (no owner row, or a latitude or longitude missing), so
    // clients nearby cannot find it.
    QCoro::Task<bool> positionMissing(QString ownerId) const;

    // The professional's first name ("" when the row or the value is missing).
    QCoro::Task<QString> firstName(QString professionalId) const;

private:
    backend::SupabaseClient *m_client;
};

// The first appointment whose start lies after `now` (rows earliest first); none when none.
std::optional<QVariantMap> nextAppointmentOf(const QVariantList &dayRows, const QDateTime &now);

} // namespace brisq::shared
