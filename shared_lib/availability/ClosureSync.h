#pragma once

// The salon's closed weekdays are said twice: as "closed" days of the opening hours and as
// recurring whole-day "shop" rules in `unavailabilities`. These pure steps keep the two in
// step; the services run them.
//
//   const QList<ClosureStep> steps = closureSyncPlan(closureRules, week);   // hours → rules
//   const QVariantMap hours = closeWeekdays(storedHours, {"saturday", "sunday"}); // rules → hours
#include "shared_lib/availability/WeekEditing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// One recurring whole-day rule of the salon, as far as the synchronisation cares.
struct ClosureRule {
    QString id;
    QStringList days;
    bool operator==(const ClosureRule &) const = default;
};

// One write of the plan: a new one-day rule, a rule keeping fewer days, or a rule removed.
struct ClosureStep {
    enum class Kind { Insert, Update, Delete };
    Kind kind = Kind::Insert;
    QString id;       // Update, Delete
    QStringList days; // Insert: the one day; Update: the days the rule keeps
    bool operator==(const ClosureStep &) const = default;
};

// The writes that make the rules say what the week says, days Monday to Sunday: a closed day
// that no rule covers gets its own one-day rule; an open day leaves every rule that lists it,
// a rule left without days is deleted. A rule that loses several days loses them one after
// another (one write per day, each from what the earlier ones left). Days missing from the
// week count as open.
QList<ClosureStep> closureSyncPlan(const QList<ClosureRule> &rules, const Week &week);

// The stored hours with the given days marked closed, times and breaks kept. Hours that are
// not a non-empty object start as seven open 09:00–18:00 days; a missing day is one too.
QVariantMap closeWeekdays(const QVariant &storedHours, const QStringList &days);

// The stored hours with the given days marked open again (a missing day is added as
// 09:00–18:00); none when there are no stored hours to change.
std::optional<QVariantMap> reopenWeekdays(const QVariant &storedHours, const QStringList &days);

// The days of a salon whole-day rule about to be deleted that no other such rule still
// covers, in the rule's order.
QStringList daysToReopen(const QStringList &ruleDays, const QList<ClosureRule> &otherRules);

} // namespace brisq::shared
