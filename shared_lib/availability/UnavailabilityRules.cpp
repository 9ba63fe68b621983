/*
 * Builds and checks the unavailability editor's rules and decides which stored rules each target
 * shows. draftToLegacy turns a draft into a legacy map, and ruleProblem checks a draft. partsOf
 * and isSalonClosure read the same keys back from stored maps. A target's kind drives proId,
 * withScope and visible.
 */
#include "shared_lib/availability/UnavailabilityRules.h"

#include "shared_lib/constants/BookingTables.h"

namespace brisq::shared {

namespace {

namespace rules = tables::unavailabilities;

const QString kType = QStringLiteral("type");
const QString kScope = QStringLiteral("scope");
const QString kDays = QStringLiteral("days");
const QString kFullDay = QStringLiteral("fullDay");
const QString kStartTime = QStringLiteral("startTime");
const QString kEndTime = QStringLiteral("endTime");
const QString kStartDate = QStringLiteral("startDate");
const QString kEndDate = QStringLiteral("endDate");

// Gives a QVariant holding nullptr for a whole day or a missing time, else 24-hour text: 9:05
// gives "09:05". The full-day flag wins even when a time is set.
QVariant timeText(const std::optional<QTime> &time, bool fullDay)
{
    if (fullDay || !time)
        return QVariant::fromValue(nullptr);
    return time->toString(QStringLiteral("HH:mm"));
}

// A row that is not a map reads here as an empty map, so it has no scope text to match.
bool isShop(const QVariant &row)
{
    return row.toMap().value(kScope).toString() == rules::scope::shop;
}

} // namespace

// The salon and my planning both use the caller's own id; only an employee target uses its stored
// id.
QString UnavailabilityTarget::proId(const QString &userId) const
{
    return m_kind == Kind::Employee ? m_employeeId : userId;
}

// insert replaces any scope the rule already holds; an employee target returns the rule unchanged.
QVariantMap UnavailabilityTarget::withScope(QVariantMap rule) const
{
    if (m_kind == Kind::Salon)
        rule.insert(kScope, QString(rules::scope::shop));
    else if (m_kind == Kind::MyPlanning)
        rule.insert(kScope, QString(rules::scope::personal));
    return rule;
}

QVariantList UnavailabilityTarget::visible(const QVariantList &rows) const
{
    if (m_kind == Kind::Employee)
        return rows;
    QVariantList shown;
    for (const QVariant &row : rows) {
        // One test serves both kinds: the salon keeps rows whose scope is shop, and my planning
        // keeps every other row, including rows with no scope.
        if (isShop(row) == (m_kind == Kind::Salon))
            shown.append(row);
    }
    return shown;
}

// The first failing check is returned, so a recurring draft with no days and no times reports
// NoDay. Dates are checked only for punctual drafts and times only when not whole-day. Equal
// times, such as 10:00 to 10:00, give EndNotAfterStart.
std::optional<RuleProblem> ruleProblem(const RuleDraft &draft)
{
    if (draft.recurring && draft.days.isEmpty())
        return RuleProblem::NoDay;
    if (!draft.recurring && !draft.startDate.isValid())
        return RuleProblem::NoStartDate;
    if (!draft.fullDay) {
        if (!draft.startTime || !draft.endTime)
            return RuleProblem::MissingTime;
        if (*draft.endTime <= *draft.startTime)
            return RuleProblem::EndNotAfterStart;
    }
    if (!draft.recurring && draft.endDate && *draft.endDate < draft.startDate)
        return RuleProblem::EndDateBeforeStart;
    return std::nullopt;
}

QVariantMap draftToLegacy(const RuleDraft &draft)
{
    QVariantMap rule;
    if (draft.recurring) {
        rule.insert(kType, QString(rules::type::recurring));
        rule.insert(kDays, draft.days);
    } else {
        const QString format = QStringLiteral("yyyy-MM-dd");
        rule.insert(kType, QString(rules::type::punctual));
        rule.insert(kStartDate, draft.startDate.toString(format));
        // With no end date the rule covers one day, and its end text equals its start text.
        rule.insert(kEndDate, draft.endDate.value_or(draft.startDate).toString(format));
    }
    rule.insert(kFullDay, draft.fullDay);
    // Without time keys the map has neither startTime nor endTime; with them, a whole day stores
    // both as null.
    if (draft.withTimeKeys) {
        rule.insert(kStartTime, timeText(draft.startTime, draft.fullDay));
        rule.insert(kEndTime, timeText(draft.endTime, draft.fullDay));
    }
    return rule;
}

bool isSalonClosure(const QVariantMap &rule)
{
    return rule.value(kType).toString() == rules::type::recurring && isShop(rule) &&
           rule.value(kFullDay).toBool();
}

RuleParts partsOf(const QVariantMap &rule)
{
    const QString dateFormat = QStringLiteral("yyyy-MM-dd");
    RuleParts parts;
    parts.id = rule.value(QString(rules::col::id)).toString();
    parts.recurring = rule.value(kType).toString() == rules::type::recurring;
    parts.days = rule.value(kDays).toStringList();
    const QVariant fullDay = rule.value(kFullDay);
    // Left unset when the key is missing or null, so an absent flag stays distinct from false.
    if (fullDay.isValid() && !fullDay.isNull())
        parts.fullDay = fullDay.toBool();
    // Missing or null times read as empty text; missing or unreadable dates stay invalid.
    parts.startTime = rule.value(kStartTime).toString();
    parts.endTime = rule.value(kEndTime).toString();
    parts.startDate = QDate::fromString(rule.value(kStartDate).toString(), dateFormat);
    parts.endDate = QDate::fromString(rule.value(kEndDate).toString(), dateFormat);
    return parts;
}

QList<StaffChoice> staffChoicesOf(const QVariantList &employees)
{
    QList<StaffChoice> choices;
    // Each row yields one choice, in order; a row that is not a map yields an empty id and name.
    for (const QVariant &row : employees) {
        const QVariantMap employee = row.toMap();
        choices.append({employee.value(QStringLiteral("id")).toString(),
                        employee.value(QStringLiteral("fullName")).toString()});
    }
    return choices;
}

QVariantMap ruleAddedParameters(RuleSource source, bool fullDay)
{
    // Weekends and Mondays ignore fullDay. The empty map after the switch is reached only for a
    // value outside the enum.
    switch (source) {
    case RuleSource::Weekends:
        return {{kType, QStringLiteral("recurring_weekends")}};
    case RuleSource::Mondays:
        return {{kType, QStringLiteral("recurring_mondays")}};
    case RuleSource::CustomRecurring:
        return {{kType, QStringLiteral("recurring_custom")}, {kFullDay, fullDay}};
    case RuleSource::Punctual:
        return {{kType, QString(rules::type::punctual)}, {kFullDay, fullDay}};
    }
    return {};
}

} // namespace brisq::shared
