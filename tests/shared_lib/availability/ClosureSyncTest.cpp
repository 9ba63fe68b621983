/*
 * Tests the closure-sync helpers. closureSyncPlan compares closure rules (an id plus its days)
 * with a week of openings and returns insert, update and delete steps. closeWeekdays and
 * reopenWeekdays edit a stored hours map. daysToReopen filters out days that another rule still
 * closes. Each plan case builds its week with weekClosedOn, so only the listed days are closed.
 */
#include "shared_lib/availability/ClosureSync.h"

#include <gtest/gtest.h>

using namespace brisq::shared;
using Kind = ClosureStep::Kind;

namespace {

// Starts from the default week that weekFromMap builds from an empty variant, then replaces each
// listed day with a default opening marked closed.
Week weekClosedOn(const QStringList &closed)
{
    Week week = weekFromMap(QVariant());
    for (const QString &day : closed)
        week.insert(day, DayOpening().copyWith({.closed = true}));
    return week;
}

} // namespace

TEST(ClosureSync, Plan)
{
    struct Case {
        const char *name;
        QList<ClosureRule> rules;
        QStringList closed;
        QList<ClosureStep> steps;
    };
    // Rules are trimmed one day at a time in their own day order, giving one step per removal. For
    // example, rule a {friday, monday, wednesday} with only friday closed drops monday (update to
    // {friday, wednesday}), then wednesday (update to {friday}). A rule reduced to no days is
    // deleted instead. A closed day covered by no rule gets its own insert, and a rule with no
    // days covers nothing.
    const Case cases[] = {
        {"closing the weekend: one rule per day",
         {},
         {"saturday", "sunday"},
         {{Kind::Insert, {}, {"saturday"}}, {Kind::Insert, {}, {"sunday"}}}},
        {"already covered: nothing", {{"a", {"saturday", "sunday"}}}, {"saturday", "sunday"}, {}},
        {"reopening both: the rule goes",
         {{"a", {"saturday", "sunday"}}},
         {},
         {{Kind::Update, "a", {"sunday"}}, {Kind::Delete, "a", {}}}},
        {"reopening one of two: the rule keeps the other",
         {{"a", {"saturday", "sunday"}}},
         {"sunday"},
         {{Kind::Update, "a", {"sunday"}}}},
        {"every rule listing the day loses it",
         {{"a", {"monday"}}, {"b", {"monday", "tuesday"}}},
         {"tuesday"},
         {{Kind::Delete, "a", {}}, {Kind::Update, "b", {"tuesday"}}}},
        {"trimmed from what is left",
         {{"a", {"friday", "monday", "wednesday"}}},
         {"friday"},
         {{Kind::Update, "a", {"friday", "wednesday"}}, {Kind::Update, "a", {"friday"}}}},
        {"rule without days covers nothing",
         {{"a", {}}},
         {"monday"},
         {{Kind::Insert, {}, {"monday"}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(closureSyncPlan(c.rules, weekClosedOn(c.closed)), c.steps) << c.name;
}

TEST(ClosureSync, MissingDaysCountAsOpen)
{
    // An empty Week has no monday entry, so monday counts as open and the only day of rule a goes,
    // which deletes it.
    const QList<ClosureStep> steps = closureSyncPlan({{"a", {"monday"}}}, Week());
    EXPECT_EQ(steps, (QList<ClosureStep>{{Kind::Delete, "a", {}}}));
}

TEST(ClosureSync, ClosingWeekdaysKeepsTimesAndMakesAWeekWhenNone)
{
    // With no stored hours, a full seven-day default week is made, with monday closed and the
    // default opening time kept.
    const QVariantMap created = closeWeekdays(QVariant(), {"monday"});
    EXPECT_EQ(created.size(), 7);
    EXPECT_EQ(created.value("monday").toMap().value("closed"), true);
    EXPECT_EQ(created.value("monday").toMap().value("open"), "09:00");
    EXPECT_EQ(created.value("tuesday").toMap().value("closed"), false);
    EXPECT_EQ(closeWeekdays(QVariantMap(), {"monday"}).size(), 7) << "an empty object too";

    const QVariantMap stored{
        {"monday",
         QVariantMap{{"open", "10:00"},
                     {"close", "19:00"},
                     {"closed", false},
                     {"breaks", QVariantList{QVariantMap{{"start", "12:00"}, {"end", "13:00"}}}}}}};
    // Stored monday keeps its own times and breaks with only closed set to true, and the missing
    // sunday is added closed; nothing else is filled in.
    const QVariantMap closed = closeWeekdays(stored, {"monday", "sunday"});
    EXPECT_EQ(closed.size(), 2) << "stored hours are kept as they are, missing days added";
    QVariantMap monday = stored.value("monday").toMap();
    monday.insert("closed", true);
    EXPECT_EQ(closed.value("monday").toMap(), monday);
    EXPECT_EQ(closed.value("sunday").toMap().value("closed"), true);

    // Reopening only flips closed back, so monday equals the original entry again while sunday
    // stays closed.
    const std::optional<QVariantMap> reopened = reopenWeekdays(closed, {"monday"});
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(reopened->value("monday").toMap(), stored.value("monday").toMap());
    EXPECT_EQ(reopened->value("sunday").toMap().value("closed"), true);
    EXPECT_FALSE(reopenWeekdays(QVariant(), {"monday"}).has_value()) << "no hours: nothing";
}

TEST(ClosureSync, DaysToReopenSkipDaysStillClosedByAnotherRule)
{
    // Sunday is still listed by rule b, so only saturday is returned; with no other rules every
    // day is returned.
    EXPECT_EQ(daysToReopen({"saturday", "sunday"}, {{"b", {"sunday"}}}), QStringList{"saturday"});
    EXPECT_EQ(daysToReopen({"saturday", "sunday"}, {}), (QStringList{"saturday", "sunday"}));
    EXPECT_TRUE(daysToReopen({"monday"}, {{"b", {"friday", "monday"}}}).isEmpty());
    EXPECT_TRUE(daysToReopen({}, {}).isEmpty());
}
