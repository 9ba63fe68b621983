#pragma once

// The salon's clients ranked in three lists by the backend (get_client_segments): the best
// spenders of a period, the regular clients with their rhythm, and the clients who stopped
// coming, each with the state of their return offer. What the block shows of a row (the week
// counts) is computed here, apart from any widget.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace brisq::shared {

// Where a client stands with the salon's one return offer: none sent since their last visit,
// one running, or one run out without a visit since.
enum class RelanceState { Available, Active, Spent };

struct SegmentClient {
    QString id;   // empty when missing
    QString name; // empty when missing
    int count = 0;
    double ltv = 0; // money spent, market currency
    std::optional<QDateTime> lastBooking; // local time
    std::optional<double> cadenceDays;    // usual days between visits
    std::optional<double> daysSince;      // days since the last visit
    std::optional<QDateTime> nextExpected;
    std::optional<QString> topService;
    RelanceState relanceState = RelanceState::Available;
    std::optional<QDateTime> relanceSentAt;
    std::optional<QDateTime> relanceExpiresAt;
};

struct ClientSegments {
    static constexpr int rowsPerList = 10;
    QList<SegmentClient> best;     // largest spend first
    QList<SegmentClient> regulars;
    QList<SegmentClient> atRisk;
};

// The procedure's answer read into the three lists: a missing list is empty, a list entry
// that is not a list fails (std::runtime_error "unexpected_answer"), as does an answer that is
// not an object. "best" is sorted by spend (largest first) before each list is cut to 10.
ClientSegments clientSegmentsFromAnswer(const QVariant &answer);

// A number of days as whole weeks for the block's lines: days / 7 to the nearest whole
// number, held between 1 and 999.
int weeksOfDays(double days);

// The same without the lower bound (weeks since the last visit may be 0).
int roundedWeeks(double days);

} // namespace brisq::shared
