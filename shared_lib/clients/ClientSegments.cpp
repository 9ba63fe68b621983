/*
 * Turns the get_client_segments answer into three lists of SegmentClient rows, and converts day
 * counts into the week figures the block shows. clientSegmentsFromAnswer checks that the answer is
 * an object and reads each list with listOf and each row with rowOf. It then sorts only the best
 * list by spend and cuts every list to rowsPerList.
 */
#include "shared_lib/clients/ClientSegments.h"

#include "shared_lib/constants/ClientSegmentTables.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brisq::shared {

namespace {
namespace seg = tables::get_client_segments;

std::optional<QDateTime> momentOf(const QVariant &value)
{
    if (value.toString().isEmpty())
        return std::nullopt;
    return storedInstant(value);
}

std::optional<double> numberOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

RelanceState stateOf(const QVariant &value)
{
    const QString text = value.toString();
    if (text == seg::state::active)
        return RelanceState::Active;
    if (text == seg::state::spent)
        return RelanceState::Spent;
    // Any other text, a missing state included, counts as Available.
    return RelanceState::Available;
}

SegmentClient rowOf(const QVariantMap &r)
{
    SegmentClient c;
    c.id = r.value(seg::client_id).toString();
    c.name = r.value(seg::client_name).toString();
    // int() truncates, so a count given as 3.9 becomes 3; a missing count becomes 0.
    c.count = int(numberOf(r.value(seg::visit_count)).value_or(0));
    c.ltv = numberOf(r.value(seg::ltv)).value_or(0);
    c.lastBooking = momentOf(r.value(seg::last_booking));
    c.cadenceDays = numberOf(r.value(seg::cadence_days));
    c.daysSince = numberOf(r.value(seg::days_since));
    c.nextExpected = momentOf(r.value(seg::next_expected));
    // topService is set only when the key is present and its value is not null.
    if (const QVariant service = r.value(seg::top_service); !service.isNull() && service.isValid())
        c.topService = service.toString();
    c.relanceState = stateOf(r.value(seg::relance_state));
    c.relanceSentAt = momentOf(r.value(seg::relance_sent_at));
    c.relanceExpiresAt = momentOf(r.value(seg::relance_expires_at));
    return c;
}

QList<SegmentClient> listOf(const QVariantMap &answer, QLatin1StringView key)
{
    const QVariant entry = answer.value(key);
    // A missing or null list becomes an empty list, not a failure.
    if (!entry.isValid() || entry.isNull())
        return {};
    if (entry.typeId() != QMetaType::QVariantList)
        throw std::runtime_error("unexpected_answer");
    QList<SegmentClient> rows;
    for (const QVariant &row : entry.toList())
        rows.append(rowOf(row.toMap()));
    return rows;
}

void cut(QList<SegmentClient> &rows)
{
    if (rows.size() > ClientSegments::rowsPerList)
        rows.resize(ClientSegments::rowsPerList);
}

} // namespace

ClientSegments clientSegmentsFromAnswer(const QVariant &answer)
{
    if (answer.typeId() != QMetaType::QVariantMap)
        throw std::runtime_error("unexpected_answer");
    const QVariantMap map = answer.toMap();
    ClientSegments segments{.best = listOf(map, seg::best),
                            .regulars = listOf(map, seg::regulars),
                            .atRisk = listOf(map, seg::atRisk)};
    // stable_sort keeps the backend's order among equal spends, and regulars and atRisk keep the
    // backend's order entirely. Sorting comes before the cut, so the ten rows kept are the highest
    // spenders of all rows received.
    std::stable_sort(segments.best.begin(), segments.best.end(),
                     [](const SegmentClient &a, const SegmentClient &b) { return a.ltv > b.ltv; });
    cut(segments.best);
    cut(segments.regulars);
    cut(segments.atRisk);
    return segments;
}

int weeksOfDays(double days)
{
    // 10 days gives 1.43, so 1 week. 3 days rounds to 0 and is raised to 1. 7000 days gives 1000,
    // which is held at 999.
    return std::clamp(roundedWeeks(days), 1, 999);
}

int roundedWeeks(double days)
{
    // std::round takes halves away from zero: 24.5 days gives 3.5 and so 4 weeks.
    const double weeks = std::round(days / 7.0);
    // Clamping the double before the cast keeps huge day counts within int's range.
    return int(std::clamp(weeks, -1e6, 1e6));
}

} // namespace brisq::shared
