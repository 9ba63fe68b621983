/*
 * Tests unavailability targets, draft validation, the stored map built from a draft, and the
 * salon-closure test. The table cases check each target together: the pro id it uses, the scope it
 * writes, which rows it shows, and who may use it. The draft cases check that ruleProblem gives at
 * most one problem per draft and that draftToLegacy writes the stored keys.
 */
#include "shared_lib/availability/UnavailabilityRules.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// An invalid scope leaves the key out entirely, so rules without a scope differ from rules with a
// null or unknown one.
QVariantMap ruleWithScope(const char *id, const QVariant &scope)
{
    QVariantMap rule{{"id", id}};
    if (scope.isValid())
        rule.insert("scope", scope);
    return rule;
}

// Ids are kept in row order, so the check also covers the order visible() returns.
QStringList idsOf(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &row : rows)
        ids.append(row.toMap().value("id").toString());
    return ids;
}

} // namespace

TEST(UnavailabilityRules, ScopeTable)
{
    const QVariantList rows{ruleWithScope("shop", "shop"), ruleWithScope("personal", "personal"),
                            ruleWithScope("none", QVariant()), ruleWithScope("other", "other")};
    struct Case {
        const char *name;
        UnavailabilityTarget target;
        QString proId;
        QVariant scope; // invalid: no scope key
        QStringList shown;
        bool staffAllowed;
    };
    // my planning and salon resolve to the caller's id ("me") while employee uses its own id.
    // withScope writes personal, shop, or no key for employee. My planning shows every rule except
    // shop ones, including rules with no scope or an unknown scope. Salon shows only shop rules,
    // and employee shows all rules.
    const Case cases[] = {
        {"my planning",
         UnavailabilityTarget::myPlanning(),
         "me",
         "personal",
         {"personal", "none", "other"},
         true},
        {"salon", UnavailabilityTarget::salon(), "me", "shop", {"shop"}, false},
        {"employee",
         UnavailabilityTarget::employee("emp"),
         "emp",
         QVariant(),
         {"shop", "personal", "none", "other"},
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.target.proId("me"), c.proId) << c.name;
        const QVariantMap scoped = c.target.withScope({{"type", "recurring"}});
        EXPECT_EQ(scoped.value("scope"), c.scope) << c.name;
        EXPECT_EQ(scoped.contains("scope"), c.scope.isValid()) << c.name;
        EXPECT_EQ(idsOf(c.target.visible(rows)), c.shown) << c.name;
        // With true every target is allowed; with false only my planning is, as staffAllowed
        // encodes.
        EXPECT_TRUE(c.target.allowedFor(true)) << c.name;
        EXPECT_EQ(c.target.allowedFor(false), c.staffAllowed) << c.name;
    }
}

TEST(UnavailabilityRules, DraftChecks)
{
    const QDate start(2030, 3, 10);
    struct Case {
        const char *name;
        RuleDraft draft;
        std::optional<RuleProblem> problem;
    };
    // A timed draft needs both times and an end strictly after its start: an equal end fails, one
    // minute later passes. A punctual end date may equal the start or be absent, but may not come
    // before it.
    const Case cases[] = {
        {"whole days", {.recurring = true, .days = {"monday"}}, std::nullopt},
        {"no weekday", {.recurring = true, .days = {}}, RuleProblem::NoDay},
        {"no start date", {.recurring = false, .startDate = QDate()}, RuleProblem::NoStartDate},
        {"one time missing",
         {.days = {"monday"}, .fullDay = false, .startTime = QTime(9, 0)},
         RuleProblem::MissingTime},
        {"inverted window",
         {.days = {"monday"}, .fullDay = false, .startTime = QTime(12, 0), .endTime = QTime(9, 0)},
         RuleProblem::EndNotAfterStart},
        {"empty window",
         {.days = {"monday"}, .fullDay = false, .startTime = QTime(9, 0), .endTime = QTime(9, 0)},
         RuleProblem::EndNotAfterStart},
        {"good window",
         {.days = {"monday"}, .fullDay = false, .startTime = QTime(9, 0), .endTime = QTime(9, 1)},
         std::nullopt},
        {"end date before start",
         {.recurring = false, .startDate = start, .endDate = start.addDays(-1)},
         RuleProblem::EndDateBeforeStart},
        {"one day", {.recurring = false, .startDate = start, .endDate = start}, std::nullopt},
        {"no end date", {.recurring = false, .startDate = start}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ruleProblem(c.draft), c.problem) << c.name;
}

TEST(UnavailabilityRules, DraftsAsStored)
{
    // A QVariant holding nullptr is a stored null, which differs from an invalid QVariant, so the
    // expected map carries explicit null times.
    const QVariant null = QVariant::fromValue(nullptr);
    RuleDraft wholeDays{.recurring = true, .days = {"friday", "monday"}};
    // A whole-day recurring draft stores fullDay true with both times null, and keeps its days in
    // the order given.
    EXPECT_EQ(draftToLegacy(wholeDays), (QVariantMap{{"type", "recurring"},
                                                     {"days", QStringList{"friday", "monday"}},
                                                     {"fullDay", true},
                                                     {"startTime", null},
                                                     {"endTime", null}}));

    RuleDraft timed{
        .days = {"monday"}, .fullDay = false, .startTime = QTime(9, 5), .endTime = QTime(12, 0)};
    // Times are written zero-padded as hours and minutes, so QTime(9, 5) becomes "09:05".
    EXPECT_EQ(draftToLegacy(timed).value("startTime"), "09:05");
    EXPECT_EQ(draftToLegacy(timed).value("endTime"), "12:00");

    RuleDraft shortcut{.recurring = true, .days = {"saturday", "sunday"}};
    // With withTimeKeys off the time keys are left out entirely rather than written as null.
    shortcut.withTimeKeys = false;
    EXPECT_FALSE(draftToLegacy(shortcut).contains("startTime")) << "shortcuts write no times";

    // A punctual draft writes ISO dates, uses the start date as the end when none is set, and
    // writes no days key.
    RuleDraft punctual{.recurring = false, .startDate = QDate(2030, 3, 10)};
    const QVariantMap single = draftToLegacy(punctual);
    EXPECT_EQ(single.value("type"), "punctual");
    EXPECT_EQ(single.value("startDate"), "2030-03-10");
    EXPECT_EQ(single.value("endDate"), "2030-03-10") << "no end: the start";
    EXPECT_FALSE(single.contains("days"));
}

TEST(UnavailabilityRules, SalonClosures)
{
    // All three fields must match (recurring, shop scope, full day); each variant below changes
    // just one of them and fails.
    const QVariantMap closure{{"type", "recurring"}, {"scope", "shop"}, {"fullDay", true}};
    EXPECT_TRUE(isSalonClosure(closure));
    QVariantMap timed = closure;
    timed.insert("fullDay", false);
    QVariantMap personal = closure;
    personal.insert("scope", "personal");
    QVariantMap punctual = closure;
    punctual.insert("type", "punctual");
    for (const QVariantMap &rule : {timed, personal, punctual})
        EXPECT_FALSE(isSalonClosure(rule));
}
