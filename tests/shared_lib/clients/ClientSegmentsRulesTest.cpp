// The rules of the client segments and the return-offer settings without a backend: the
// answer read into lists, the week counts, the refusal codes, the settings row and the reward
// value the editor saves across switches of type.
#include "shared_lib/clients/ClientSegments.h"
#include "shared_lib/clients/ReactivationService.h"
#include "shared_lib/clients/ReactivationSettings.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace brisq::shared;

namespace {

// Builds the smallest client row the parser reads, with the name equal to the id, one visit and
// the given lifetime value.
QVariantMap rowWith(const QString &id, double ltv)
{
    return {{"client_id", id}, {"client_name", id}, {"visit_count", 1}, {"ltv", ltv}};
}

} // namespace

// The twelve best rows arrive in rising lifetime value, so the parser sorts them by lifetime
// value, highest first, before keeping ten. The first is id 12 (1200) and the last is id 3 (300).
// The fifteen-row regulars and atRisk lists are only cut to ten.
TEST(ClientSegmentsAnswer, BestIsSortedBeforeItIsCut)
{
    QVariantList best;
    for (int i = 1; i <= 12; ++i)
        best.append(rowWith(QString::number(i), i * 100)); // smallest first
    QVariantList many;
    for (int i = 0; i < 15; ++i)
        many.append(rowWith(QString::number(i), 0));
    const ClientSegments s = clientSegmentsFromAnswer(
        QVariantMap{{"best", best}, {"regulars", many}, {"atRisk", many}});
    ASSERT_EQ(s.best.size(), 10);
    EXPECT_EQ(s.best.first().id, "12");
    EXPECT_EQ(s.best.last().id, "3");
    EXPECT_EQ(s.regulars.size(), 10);
    EXPECT_EQ(s.atRisk.size(), 10);
    // Every regular has lifetime value 0, so finding id 0 first shows that this list keeps its
    // input order.
    EXPECT_EQ(s.regulars.first().id, "0"); // the others keep the backend's order
}

// Missing lists become empty. Missing fields take defaults: an empty id, a count of 0, and no
// daysSince or topService.
TEST(ClientSegmentsAnswer, MissingValuesAndLists)
{
    const ClientSegments s = clientSegmentsFromAnswer(QVariantMap{
        {"atRisk", QVariantList{QVariantMap{{"relance_state", "spent"},
                                            {"last_booking", "2030-01-07T15:00:00.000Z"},
                                            {"cadence_days", 14.5}},
                                QVariantMap{{"relance_state", "active"}},
                                QVariantMap{{"relance_state", "whatever"}}}}});
    EXPECT_TRUE(s.best.isEmpty());
    EXPECT_TRUE(s.regulars.isEmpty());
    ASSERT_EQ(s.atRisk.size(), 3);
    const SegmentClient &a = s.atRisk[0];
    EXPECT_EQ(a.id, "");
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.relanceState, RelanceState::Spent);
    ASSERT_TRUE(a.lastBooking);
    // The UTC timestamp is held in local time. It still marks the same instant, so it is compared
    // after converting back to UTC.
    EXPECT_EQ(a.lastBooking->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(a.lastBooking->toUTC(), QDateTime(QDate(2030, 1, 7), QTime(15, 0), QTimeZone::utc()));
    EXPECT_EQ(a.cadenceDays, 14.5);
    EXPECT_FALSE(a.daysSince);
    EXPECT_FALSE(a.topService);
    EXPECT_EQ(s.atRisk[1].relanceState, RelanceState::Active);
    // An unknown relance_state such as "whatever" falls back to Available.
    EXPECT_EQ(s.atRisk[2].relanceState, RelanceState::Available);
}

// A key holding something other than a list throws, and so does an answer that is not a map.
// Neither case yields empty segments.
TEST(ClientSegmentsAnswer, AnEntryThatIsNotAListFails)
{
    EXPECT_THROW(clientSegmentsFromAnswer(QVariantMap{{"best", "nope"}}), std::runtime_error);
    EXPECT_THROW(clientSegmentsFromAnswer(QVariantList{}), std::runtime_error);
}

// weeksOfDays rounds days/7 to the nearest week and holds the result in 1..999. For example,
// 10.4/7≈1.49 gives 1, 10.5/7=1.5 gives 2, and 10000/7≈1429 gives 999. roundedWeeks has no lower
// bound: 2/7≈0.29 gives 0 and 100/7≈14.3 gives 14.
TEST(ClientSegmentsWeeks, HeldBetweenOneAnd999)
{
    EXPECT_EQ(weeksOfDays(2), 1);
    EXPECT_EQ(weeksOfDays(0), 1);
    EXPECT_EQ(weeksOfDays(10.4), 1);
    EXPECT_EQ(weeksOfDays(10.5), 2);
    EXPECT_EQ(weeksOfDays(28), 4);
    EXPECT_EQ(weeksOfDays(10000), 999);
    EXPECT_EQ(roundedWeeks(2), 0);
    EXPECT_EQ(roundedWeeks(100), 14);
}

// A code is found anywhere in the message, even after a prefix such as "P0001: ". When several
// codes appear, Pending beats Spent, so the codes are checked in a fixed order. An unlisted code
// gives no refusal.
TEST(ReactivationRefusals, CodesInTheirOrder)
{
    EXPECT_EQ(reactivationRefusalFromMessage("P0001: reactivation_pending"),
              ReactivationRefusal::Pending);
    EXPECT_EQ(reactivationRefusalFromMessage("reactivation_spent"), ReactivationRefusal::Spent);
    EXPECT_EQ(reactivationRefusalFromMessage("x reactivation_inactive"),
              ReactivationRefusal::Inactive);
    EXPECT_EQ(reactivationRefusalFromMessage("reactivation_spent reactivation_pending"),
              ReactivationRefusal::Pending);
    EXPECT_FALSE(reactivationRefusalFromMessage("client_not_found"));
}

// With no row, fromRow equals the default settings. An empty row gives the defaults checked below,
// and an unknown reward_type such as "points" falls back to Percent.
TEST(ReactivationSettingsRow, DefaultsAndRoundTrip)
{
    EXPECT_EQ(ReactivationSettings::fromRow(std::nullopt), ReactivationSettings{});
    const ReactivationSettings none = ReactivationSettings::fromRow(QVariantMap{});
    EXPECT_FALSE(none.active);
    EXPECT_EQ(none.inactivityDays, 90);
    EXPECT_EQ(none.rewardType, ReactivationReward::Percent);
    EXPECT_EQ(none.rewardValue, 15);
    EXPECT_EQ(none.offerValidityDays, 30);
    EXPECT_EQ(none.message, "");
    EXPECT_EQ(ReactivationSettings::fromRow(QVariantMap{{"reward_type", "points"}}).rewardType,
              ReactivationReward::Percent);

    // copyWith changes only the fields named in the designated initializer and keeps the rest.
    const ReactivationSettings s = ReactivationSettings{}.copyWith(
        {.active = true, .rewardType = ReactivationReward::Amount, .rewardValue = 5000,
         .message = QStringLiteral("  Hola ")});
    // toRow writes the reward type as lowercase text and trims the message. A message of only
    // spaces is written as null.
    const QVariantMap row = s.toRow("owner", QDateTime::currentDateTime());
    EXPECT_EQ(row.value("reward_type").toString(), "amount");
    EXPECT_EQ(row.value("message").toString(), "Hola");
    EXPECT_TRUE(s.copyWith({.message = QStringLiteral("  ")}).toRow("o", {}).value("message").isNull());
    // Reading the row back gives the same settings, with only the message trimmed.
    EXPECT_EQ(ReactivationSettings::fromRow(row), s.copyWith({.message = QStringLiteral("Hola")}));
}

// The value snaps to the nearest multiple of 15, capped at 360. For example, 37 is 7 from 30 and 8
// from 45, so it gives 30, and 38 gives 45. 365 is capped to 360, and 359.9 rounds up to 360.
TEST(ReactivationSettingsRow, SliderStepsOf15UpTo360)
{
    EXPECT_EQ(snappedInactivityDays(30), 30);
    EXPECT_EQ(snappedInactivityDays(37), 30);
    EXPECT_EQ(snappedInactivityDays(38), 45);
    EXPECT_EQ(snappedInactivityDays(365), 360);
    EXPECT_EQ(snappedInactivityDays(359.9), 360);
}

// The value typed is the value saved, checked against the type on every edit and switch.
TEST(ReactivationDraftValue, ValueTableAcrossTypeSwitches)
{
    using R = ReactivationReward;
    // A step either switches the reward type or types text. The type field of a Text step is not
    // read.
    struct Step {
        enum Kind { Type, Text } kind;
        R type = R::Percent;
        const char *text = "";
    };
    struct Case {
        const char *name;
        R startType;
        double startValue;
        std::vector<Step> steps;
        // The problem expected once all steps are applied. The saved value is checked only when
        // there is none.
        std::optional<RewardValueProblem> problem;
        double saved; // when no problem
    };
    // Amount 5000 switched to Percent is AbovePercent, and switching back clears the problem with
    // 5000 kept. 150 typed as a percent is too high, but it saves as a fixed 150. 100 percent is
    // allowed, 0 is NotPositive and empty text is NotANumber.
    const Case cases[] = {
        {"fixed_5000_switched_to_percent", R::Amount, 5000, {{Step::Type, R::Percent}},
         RewardValueProblem::AbovePercent, 0},
        {"fixed_5000_switched_to_percent_and_back", R::Amount, 5000,
         {{Step::Type, R::Percent}, {Step::Type, R::Amount}}, std::nullopt, 5000},
        {"percent_20_switched_to_fixed", R::Percent, 20, {{Step::Type, R::Amount}}, std::nullopt,
         20},
        {"typed_150_as_percent", R::Percent, 15, {{Step::Text, R::Percent, "150"}},
         RewardValueProblem::AbovePercent, 0},
        {"typed_150_then_fixed", R::Percent, 15,
         {{Step::Text, R::Percent, "150"}, {Step::Type, R::Amount}}, std::nullopt, 150},
        {"typed_100_as_percent", R::Percent, 15, {{Step::Text, R::Percent, "100"}}, std::nullopt,
         100},
        {"typed_zero", R::Amount, 500, {{Step::Text, R::Percent, "0"}},
         RewardValueProblem::NotPositive, 0},
        {"emptied", R::Percent, 15, {{Step::Text, R::Percent, ""}}, RewardValueProblem::NotANumber,
         0},
        {"fixed_then_percent_then_typed_30", R::Amount, 5000,
         {{Step::Type, R::Percent}, {Step::Text, R::Percent, "30"}}, std::nullopt, 30},
        {"untouched", R::Percent, 15, {}, std::nullopt, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each draft starts from the default settings with the case's starting type and value.
        ReactivationDraft draft(
            ReactivationSettings{}.copyWith({.rewardType = c.startType, .rewardValue = c.startValue}));
        for (const Step &step : c.steps) {
            if (step.kind == Step::Type)
                draft.setRewardType(step.type);
            else
                draft.setValueText(QString::fromUtf8(step.text));
        }
        EXPECT_EQ(draft.valueProblem(), c.problem);
        // toSave gives nothing while valueProblem is set. Otherwise it carries the message passed
        // in.
        const std::optional<ReactivationSettings> saved = draft.toSave(QStringLiteral("m"));
        EXPECT_EQ(saved.has_value(), !c.problem);
        if (saved) {
            EXPECT_EQ(saved->rewardValue, c.saved);
            EXPECT_EQ(saved->message, "m");
        }
    }
}
