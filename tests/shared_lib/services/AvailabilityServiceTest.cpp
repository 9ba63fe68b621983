/*
 * Checks that a salon's opening hours and its whole-day recurring "shop" rules stay in step,
 * written through OpeningHoursService and UnavailabilityService on the owner's client. Each test
 * writes through a service, then reads the professionals and unavailabilities tables directly to
 * see what reached the backend. The fixture's closures() keeps only the rules that stand for
 * closed weekdays, and owner() gives the RoleInfo each service call here takes. Other cases check
 * that rules on a personal or employee planning leave the hours alone, that invalid or refused
 * writes leave nothing behind, and that a staff account is refused the salon's data before
 * anything is written.
 */
#include "shared_lib/availability/AvailabilityErrors.h"
#include "shared_lib/services/OpeningHoursService.h"
#include "shared_lib/services/UnavailabilityService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/RefusedHours.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>

using namespace brisq;
using namespace brisq::shared;
using test::await;

namespace {

const QString kRules = QStringLiteral("unavailabilities");
const QString kPros = QStringLiteral("professionals");

// Joins each rule's days with '+' and sorts, so the check ignores row order and tells rules apart:
// one rule for both weekend days reads "saturday+sunday", two one-day rules read "saturday" and
// "sunday".
QStringList sortedDaysOf(const QVariantList &rows)
{
    QStringList days;
    for (const QVariant &row : rows)
        days.append(row.toMap().value("days").toStringList().join(QLatin1Char('+')));
    days.sort();
    return days;
}

} // namespace

class AvailabilityServiceTest : public test::ServiceTest {
protected:
    RoleInfo owner() const { return {true, ownerId, "owner", ownerId}; }
    OpeningHoursService hours() { return OpeningHoursService(pro.get()); }
    UnavailabilityService rules() { return UnavailabilityService(pro.get()); }

    Week weekClosedOn(const QStringList &closed)
    {
        // Starts from the week weekFromMap gives for no stored hours, then replaces each listed
        // day with a closed copy.
        Week week = weekFromMap(QVariant());
        for (const QString &day : closed)
            week.insert(day, DayOpening().copyWith({.closed = true}));
        return week;
    }

    // The salon's recurring whole-day "shop" rules, as stored.
    QVariantList closures()
    {
        QVariantList shop;
        for (const QVariant &row : rowsWhere(kRules, "pro_id", ownerId)) {
            const QVariantMap rule = row.toMap();
            if (rule.value("scope") == "shop" && rule.value("full_day") == true &&
                rule.value("type") == "recurring")
                shop.append(rule);
        }
        return shop;
    }

    QVariant storedHours() { return onlyRow(kPros, "id", ownerId).value("opening_hours"); }

    bool closedInHours(const char *day)
    {
        // A day missing from the stored map, or no stored hours at all, reads as open.
        return storedHours().toMap().value(day).toMap().value("closed").toBool();
    }

    // A second account made a staff member of the owner's salon, signed in on `client`.
    QString signInStaff(backend::SupabaseClient &client)
    {
        // A second account signed up as an owner, then turned into an employee of the owner's
        // salon by a direct table update.
        const QString id = signUpOwner(client);
        update(kPros, id, {{"role", "employee"}, {"salon_id", ownerId}});
        return id;
    }
};

// Closing Saturday and Sunday makes one rule per day; reopening Saturday trims a rule listing
// several days and deletes the one left empty; the hours are stored as written.
TEST_F(AvailabilityServiceTest, SavedHoursMirrorTheirClosedDays)
{
    const Week weekend = weekClosedOn({"saturday", "sunday"});
    await(hours().writeWeek(owner(), weekend));
    await(hours().syncClosures(owner(), weekend));
    // The stored hours parse back to the very week that was written.
    EXPECT_EQ(weekFromMap(storedHours()), weekend);
    EXPECT_EQ(sortedDaysOf(closures()), (QStringList{"saturday", "sunday"}));
    for (const QVariant &row : closures()) {
        EXPECT_TRUE(row.toMap().value("start_time").isNull()) << "no times";
        EXPECT_TRUE(row.toMap().value("start_date").isNull()) << "no dates";
    }

    await(hours().syncClosures(owner(), weekend));
    // Syncing the same week again creates no duplicate rules.
    EXPECT_EQ(closures().size(), 2) << "a second save adds nothing";

    // A rule listing three days: reopening two of them leaves it the third.
    insert(kRules, QVariantMap{{"pro_id", ownerId},
                               {"type", "recurring"},
                               {"scope", "shop"},
                               {"full_day", true},
                               {"days", QStringList{"monday", "sunday", "wednesday"}}});
    const Week sundayOnly = weekClosedOn({"sunday"});
    await(hours().syncClosures(owner(), sundayOnly));
    // Saturday's rule is deleted and the three-day rule is trimmed to Sunday; it is not merged
    // with the existing Sunday rule, hence two "sunday" entries.
    EXPECT_EQ(sortedDaysOf(closures()), (QStringList{"sunday", "sunday"}));

    await(hours().syncClosures(owner(), weekClosedOn({})));
    // An empty list of closed days deletes every shop closure.
    EXPECT_TRUE(closures().isEmpty()) << "reopening every day removes every closure";
}

// A whole-day salon rule closes its weekdays (a salon without hours gets a default week
// first); my planning and an employee's planning leave the hours alone.
TEST_F(AvailabilityServiceTest, SalonRulesCloseWeekdaysOthersDoNot)
{
    const QString employee = addStaff();
    RuleDraft mondays{.recurring = true, .days = {"monday"}};
    // The draft is sent without time keys; the employee's stored rule below then has a null scope.
    mondays.withTimeKeys = false;
    await(rules().addRule(owner(), UnavailabilityTarget::myPlanning(), mondays));
    await(rules().addRule(owner(), UnavailabilityTarget::employee(employee), mondays));
    // Neither a personal rule nor an employee rule writes any hours.
    EXPECT_TRUE(storedHours().isNull()) << "no hours written";

    await(rules().addRule(owner(), UnavailabilityTarget::salon(), mondays));
    // A salon without hours gets a full seven-day week written, with only Monday closed.
    EXPECT_EQ(storedHours().toMap().size(), 7);
    EXPECT_TRUE(closedInHours("monday"));
    EXPECT_FALSE(closedInHours("tuesday"));

    const QVariantList employeeRows = rowsWhere(kRules, "pro_id", employee);
    ASSERT_EQ(employeeRows.size(), 1);
    EXPECT_TRUE(employeeRows.first().toMap().value("scope").isNull()) << "no scope sent";
    const QVariantList mine =
        await(rules().readRules(owner(), UnavailabilityTarget::myPlanning(), RuleKind::Recurring));
    ASSERT_EQ(mine.size(), 1);
    // The owner's own rule reads back with the "personal" scope.
    EXPECT_EQ(mine.first().toMap().value("scope"), "personal");
}

// Rules come back as the dialogs made them: whole days with null times, windows as "HH:mm",
// a single date with its end equal to its start.
TEST_F(AvailabilityServiceTest, RulesAsStored)
{
    const auto target = UnavailabilityTarget::myPlanning();
    await(rules().addRule(owner(), target,
                          RuleDraft{.recurring = true, .days = {"friday", "tuesday"}}));
    await(rules().addRule(owner(), target,
                          RuleDraft{.days = {"monday"},
                                    .fullDay = false,
                                    .startTime = QTime(9, 0),
                                    .endTime = QTime(12, 30)}));
    await(rules().addRule(owner(), target,
                          RuleDraft{.recurring = false, .startDate = QDate(2030, 5, 4)}));

    const QVariantList recurring = await(rules().readRules(owner(), target, RuleKind::Recurring));
    ASSERT_EQ(recurring.size(), 2);
    // The punctual rule is filtered out of this list, so the timed rule, added after the whole-day
    // one, comes first.
    const QVariantMap timed = recurring.at(0).toMap(); // newest first
    const QVariantMap whole = recurring.at(1).toMap();
    EXPECT_EQ(whole.value("days").toStringList(), (QStringList{"friday", "tuesday"}));
    EXPECT_EQ(whole.value("fullDay"), true);
    EXPECT_TRUE(whole.contains("startTime") && whole.value("startTime").isNull());
    EXPECT_EQ(timed.value("fullDay"), false);
    EXPECT_EQ(timed.value("startTime"), "09:00");
    EXPECT_EQ(timed.value("endTime"), "12:30");

    const QVariantList punctual = await(rules().readRules(owner(), target, RuleKind::Punctual));
    ASSERT_EQ(punctual.size(), 1);
    // The single-date rule has no end date in its draft; it reads back with the end equal to its
    // start.
    EXPECT_EQ(punctual.first().toMap().value("startDate"), "2030-05-04");
    EXPECT_EQ(punctual.first().toMap().value("endDate"), "2030-05-04");
}

// Inverted windows and dates are refused before anything is written.
TEST_F(AvailabilityServiceTest, InvertedRulesAreRefused)
{
    const auto target = UnavailabilityTarget::myPlanning();
    const RuleDraft drafts[] = {
        {.days = {"monday"}, .fullDay = false, .startTime = QTime(12, 0), .endTime = QTime(9, 0)},
        {.recurring = false, .startDate = QDate(2030, 5, 4), .endDate = QDate(2030, 5, 3)},
    };
    // Each draft is paired with the problem the refusal must report; a draft that gets stored
    // reaches ADD_FAILURE.
    const RuleProblem problems[] = {RuleProblem::EndNotAfterStart, RuleProblem::EndDateBeforeStart};
    for (int i = 0; i < 2; ++i) {
        try {
            await(rules().addRule(owner(), target, drafts[i]));
            ADD_FAILURE() << "stored case " << i;
        } catch (const RuleRefusedError &refused) {
            EXPECT_EQ(refused.problem(), problems[i]);
        }
    }
    // Neither draft left a row.
    EXPECT_TRUE(rowsWhere(kRules, "pro_id", ownerId).isEmpty());
}

// Deleting the salon's Saturday-and-Sunday rule while another still closes Sunday reopens
// only Saturday; deleting a rule of my planning leaves the hours alone.
TEST_F(AvailabilityServiceTest, DeletingAClosureReopensOnlyDaysNoOtherRuleCloses)
{
    const auto salon = UnavailabilityTarget::salon();
    await(rules().addRule(owner(), salon,
                          RuleDraft{.recurring = true, .days = {"saturday", "sunday"}}));
    await(rules().addRule(owner(), salon, RuleDraft{.recurring = true, .days = {"sunday"}}));
    await(rules().addRule(owner(), salon,
                          RuleDraft{.days = {"friday"},
                                    .fullDay = false,
                                    .startTime = QTime(9, 0),
                                    .endTime = QTime(10, 0)}));
    EXPECT_TRUE(closedInHours("saturday"));
    // A timed rule closes no weekday in the hours, even for a salon rule.
    EXPECT_FALSE(closedInHours("friday")) << "a timed rule closes no day";

    QVariantList list = await(rules().readRules(owner(), salon, RuleKind::Recurring));
    const auto weekend = std::find_if(list.begin(), list.end(), [](const QVariant &row) {
        return row.toMap().value("days").toStringList().size() == 2;
    });
    ASSERT_NE(weekend, list.end());
    const QVariantMap rule = weekend->toMap();
    // The deleted rule is taken out of the list, and deleteRule receives the rules that remain, so
    // Sunday, still closed by another rule, stays closed.
    list.erase(weekend);
    await(rules().deleteRule(owner(), salon, rule, list));
    EXPECT_FALSE(closedInHours("saturday"));
    EXPECT_TRUE(closedInHours("sunday"));
    // The Sunday rule and the timed Friday rule remain.
    EXPECT_EQ(rowsWhere(kRules, "pro_id", ownerId).size(), 2);

    const auto mine = UnavailabilityTarget::myPlanning();
    await(rules().addRule(owner(), mine, RuleDraft{.recurring = true, .days = {"sunday"}}));
    const QVariantList personal = await(rules().readRules(owner(), mine, RuleKind::Recurring));
    ASSERT_EQ(personal.size(), 1);
    // An empty list of other rules is passed; a personal rule leaves the hours alone anyway.
    await(rules().deleteRule(owner(), mine, personal.first().toMap(), {}));
    EXPECT_TRUE(closedInHours("sunday")) << "my planning never touches the hours";
}

// When closing the weekday is refused, the new salon rule is taken back: rules and hours agree.
TEST_F(AvailabilityServiceTest, ARefusedWeekdayClosingTakesTheRuleBack)
{
    // Makes the backend refuse any write to the owner's hours.
    test::refuseHoursOf(ownerId);
    EXPECT_ANY_THROW(await(rules().addRule(owner(), UnavailabilityTarget::salon(),
                                           RuleDraft{.recurring = true, .days = {"monday"}})));
    // No rule row and no hours are left, so the rule and the hours agree.
    EXPECT_TRUE(rowsWhere(kRules, "pro_id", ownerId).isEmpty());
    EXPECT_TRUE(storedHours().isNull());
}

// A staff member edits only their own planning; the salon's hours, its closures and other
// people's plannings are refused before anything is written.
TEST_F(AvailabilityServiceTest, StaffMembersAreRefusedTheSalonsAvailability)
{
    auto staffClient = test::makeGatewayClient(false);
    const QString staffId = signInStaff(*staffClient);
    // The staff member's RoleInfo carries false and their own id where the owner's carries true
    // and ownerId.
    const RoleInfo staff{false, ownerId, "employee", staffId};
    OpeningHoursService staffHours(staffClient.get());
    UnavailabilityService staffRules(staffClient.get());

    const Week week = weekClosedOn({"sunday"});
    EXPECT_THROW(await(staffHours.writeWeek(staff, week)), NotSalonOwnerError);
    EXPECT_THROW(await(staffHours.syncClosures(staff, week)), NotSalonOwnerError);
    EXPECT_THROW(await(staffRules.addRule(staff, UnavailabilityTarget::salon(),
                                          RuleDraft{.recurring = true, .days = {"monday"}})),
                 NotSalonOwnerError);
    // A rule on an employee's planning is refused too when the target is someone other than the
    // staff member.
    EXPECT_THROW(await(staffRules.addRule(staff, UnavailabilityTarget::employee(ownerId),
                                          RuleDraft{.recurring = true, .days = {"monday"}})),
                 NotSalonOwnerError);
    // Reading the salon's rules is refused too, not only writing them.
    EXPECT_THROW(
        await(staffRules.readRules(staff, UnavailabilityTarget::salon(), RuleKind::Recurring)),
        NotSalonOwnerError);
    // No hours and no rule rows exist for either account after the refused calls.
    EXPECT_TRUE(onlyRow(kPros, "id", staffId).value("opening_hours").isNull());
    EXPECT_TRUE(rowsWhere(kRules, "pro_id", staffId).isEmpty());
    EXPECT_TRUE(rowsWhere(kRules, "pro_id", ownerId).isEmpty());

    // A rule on the staff member's own planning goes through and is stored under their own id with
    // the "personal" scope, so the refusals above come from the target, not from the account.
    await(staffRules.addRule(staff, UnavailabilityTarget::myPlanning(),
                             RuleDraft{.recurring = true, .days = {"monday"}}));
    const QVariantList own = rowsWhere(kRules, "pro_id", staffId);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().toMap().value("scope"), "personal");
}
