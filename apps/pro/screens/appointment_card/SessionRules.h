#pragma once

// The rules of the card's session list (a course of several sessions, each its own
// appointment sharing a series id): each session's state, which card a row opens, and whether
// the client may be invited to the next session or an invitation awaits its booking. Also the
// invitation sheet's duration choices and price reading.
#include "shared_lib/booking/AppointmentDetails.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::app {

enum class SessionState { Cancelled, Done, Booked, InvitedHere, NotBooked };

struct SessionRow {
    int number = 0;
    std::optional<QVariantMap> appointment; // its appointment's row, when it has one
    std::optional<QDateTime> date;
    SessionState state = SessionState::NotBooked;
    bool mine = false;  // the card's own session
    bool opens = false; // a tap opens that session's card
};

struct SessionTimeline {
    bool shown = false;
    int total = 1;
    int next = 2;
    QList<SessionRow> rows; // 1 … total
    bool mayInvite = false; // the invitation to the next session may be sent
    bool waiting = false;   // an invitation was sent and the next session is not booked yet
    std::optional<double> nextPrice;
};

// card: the card's appointment; seriesRows: the course's rows (legacy maps) as the backend
// sent them; fromSeries: the card was opened from another card's list (its rows open nothing).
SessionTimeline sessionTimelineOf(const shared::AppointmentDetails &card,
                                  const QVariantList &seriesRows, bool fromSeries,
                                  const QDateTime &now);

// 15, 30, 45, 60, 75, 90 and 120 minutes, with the default added in order when it is not one.
QList<int> inviteDurationOptions(int defaultMinutes);
// The invitation's price: commas read as points; none unless a number above 0.
std::optional<double> parseInvitePrice(const QString &typed);

} // namespace brisq::app
