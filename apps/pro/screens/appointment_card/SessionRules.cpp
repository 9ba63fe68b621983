/*
 * Derives the session list's state from a card's appointment and its course's rows, and gives the
 * invitation sheet its duration choices and price reading. sessionTimelineOf keeps the rows of the
 * card's owner and sorts them by session number. It then finds the card's current row, decides
 * from it whether to offer or await an invitation, and builds one SessionRow for each number from
 * 1 to total. Duplicate or cancelled rows for one number are settled in favour of an active row.
 */
#include "apps/pro/screens/appointment_card/SessionRules.h"

#include "apps/pro/screens/appointment_card/MoneyRules.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/utils/StoredInstant.h"

#include <algorithm>

namespace brisq::app {

namespace {
namespace status = shared::tables::appointments::status;

// A series row kept together with its parsed details; hasNumber is false when the session number
// reads as "?".
struct CourseRow {
    QVariantMap row;
    shared::AppointmentDetails details;
    bool hasNumber = false;
};

} // namespace

// Not shown without a series id or with one session or fewer; the timeline then keeps its defaults
// and no rows.
SessionTimeline sessionTimelineOf(const shared::AppointmentDetails &card,
                                  const QVariantList &seriesRows, bool fromSeries,
                                  const QDateTime &now)
{
    SessionTimeline t;
    t.total = card.sessionsTotal;
    const int mine = card.sessionIndex;
    t.next = mine + 1;
    t.shown = !card.seriesId.isEmpty() && t.total > 1;
    if (!t.shown)
        return t;

    // The course's rows of this salon, by session number (0 when missing).
    QList<CourseRow> rows;
    for (const QVariant &value : seriesRows) {
        const QVariantMap row = value.toMap();
        const shared::AppointmentDetails d = shared::appointmentDetailsOf(row, now);
        if (d.ownerId != card.ownerId)
            continue;
        // A row with an unknown number counts as 0, so it sorts first and never fills a row
        // numbered 1 or more.
        const bool hasNumber = d.sessionNumber != QStringLiteral("?");
        rows.append({row, d, hasNumber});
    }
    const auto numberOf = [](const CourseRow &r) {
        return r.hasNumber ? r.details.sessionIndex : 0;
    };
    // A stable sort keeps the backend's order among rows with the same number, and that order
    // decides which duplicate the loops below pick.
    std::stable_sort(rows.begin(), rows.end(), [&](const CourseRow &a, const CourseRow &b) {
        return numberOf(a) < numberOf(b);
    });
    const auto cancelled = [](const CourseRow &r) { return r.details.status == status::cancelled; };

    // The card's own session among the active rows (else the first active one).
    const CourseRow *current = nullptr;
    // Picks the active row carrying the card's own number; failing that, the first active row in
    // sorted order; and null when every row is cancelled. Its invite flag and recorded price drive
    // the invitation state.
    for (const CourseRow &r : rows) {
        if (cancelled(r))
            continue;
        if (!current)
            current = &r;
        if (numberOf(r) == mine) {
            current = &r;
            break;
        }
    }
    const bool invited = current && current->details.nextSessionInviteSent;
    if (current)
        t.nextPrice = current->details.nextSessionPrice;
    const bool confirmed = card.status == status::confirmed;
    const bool past = card.start < now;
    // The last session, e.g. session 3 of 3, has nothing to invite to.
    const bool last = mine >= t.total;
    const bool nextExists = std::any_of(rows.cbegin(), rows.cend(), [&](const CourseRow &r) {
        return numberOf(r) == t.next && !cancelled(r);
    });
    // Both need a confirmed card whose start has passed, that is not the last session and has no
    // active row for the next number; the sent flag then splits them. Example: session 2 of 4
    // confirmed, started yesterday, no invitation yet and no row 3, gives mayInvite.
    t.mayInvite = confirmed && !last && past && !invited && !nextExists;
    t.waiting = confirmed && !last && past && invited && !nextExists;

    for (int n = 1; n <= t.total; ++n) {
        SessionRow row;
        row.number = n;
        row.mine = n == mine;
        const CourseRow *chosen = nullptr;
        // Among rows with number n, the first active one wins; a cancelled one is kept only when
        // every row for n is cancelled.
        for (const CourseRow &r : rows) {
            if (numberOf(r) != n)
                continue;
            if (!chosen)
                chosen = &r;
            if (!cancelled(r)) {
                chosen = &r;
                break;
            }
        }
        if (chosen) {
            row.appointment = chosen->row;
            const QVariant when = shared::appointmentValue(
                chosen->row, shared::tables::appointments::col::appointment_date);
            if (const std::optional<QDateTime> date = shared::storedInstant(when))
                row.date = *date;
        }
        const bool isCancelled = chosen && cancelled(*chosen);
        // A row found with no readable date counts as Booked, never Done.
        if (isCancelled)
            row.state = SessionState::Cancelled;
        else if (chosen)
            row.state = row.date && *row.date < now ? SessionState::Done : SessionState::Booked;
        else
            row.state =
                n == t.next && invited ? SessionState::InvitedHere : SessionState::NotBooked;
        // Only an existing, active session other than the card's own opens, and none opens when
        // this card was itself opened from a list.
        row.opens = chosen && !row.mine && !isCancelled && !fromSeries;
        t.rows.append(row);
    }
    return t;
}

// Example: a default of 50 gives 15, 30, 45, 50, 60, 75, 90, 120; 60 leaves the list unchanged.
// Any value outside the list, 0 included, is inserted in sorted order.
QList<int> inviteDurationOptions(int defaultMinutes)
{
    QList<int> options{15, 30, 45, 60, 75, 90, 120};
    if (!options.contains(defaultMinutes)) {
        options.append(defaultMinutes);
        std::sort(options.begin(), options.end());
    }
    return options;
}

// "12,5" reads as 12.5; "0", "-3" and text decimalOf cannot read give none. A NaN also fails the
// not-above-0 test.
std::optional<double> parseInvitePrice(const QString &typed)
{
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> value = decimalOf(text);
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

} // namespace brisq::app
