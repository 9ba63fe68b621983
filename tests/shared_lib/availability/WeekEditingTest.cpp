/*
 * Tests the opening-hours editing helpers, with times given as minutes since midnight.
 * proposeBreak suggests a new break for a day, and canAddBreak gates it. firstWeekFault reports
 * the first problem in a week. weekToStored and weekSnapshot give the stored and comparable forms,
 * and applyToOpenDays copies one day onto every open day.
 */
#include "shared_lib/availability/WeekEditing.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Minutes since midnight, e.g. hm(12, 30) = 750.
int hm(int hours, int minutes = 0)
{
    return hours * 60 + minutes;
}

// An open day (closed false) with the given breaks.
DayOpening day(int open, int close, QList<OpeningBreak> breaks = {})
{
    return DayOpening(open, close, false, std::move(breaks));
}

} // namespace

TEST(WeekEditing, BreakProposal)
{
    struct Case {
        const char *name;
        DayOpening day;
        std::optional<OpeningBreak> proposal;
    };
    // A free day gets 12:30–14:00. An existing lunch pushes the proposal to 15 minutes after it
    // (14:15–15:45). A day without room at lunch gets 90 minutes centred on its middle: 14–20
    // centres on 17:00, giving 16:15–17:45. A one-hour day gets half its span centred, 9:15–9:45.
    // If the pushed break runs past closing, as with 14:15–15:45 on a 9–15 day, there is no
    // proposal; an empty or inverted day gives none either.
    const Case cases[] = {
        {"lunch fits", day(hm(9), hm(18)), OpeningBreak(hm(12, 30), hm(14))},
        {"after lunch", day(hm(9), hm(18), {OpeningBreak(hm(12, 30), hm(14))}),
         OpeningBreak(hm(14, 15), hm(15, 45))},
        {"afternoon day: 90 around the middle", day(hm(14), hm(20)),
         OpeningBreak(hm(16, 15), hm(17, 45))},
        {"one hour: half the span", day(hm(9), hm(10)), OpeningBreak(hm(9, 15), hm(9, 45))},
        {"exactly two hours: 90", day(hm(15), hm(17)), OpeningBreak(hm(15, 15), hm(16, 45))},
        {"pushed past closing", day(hm(9), hm(15), {OpeningBreak(hm(12, 30), hm(14))}),
         std::nullopt},
        {"pushed twice",
         day(hm(9), hm(20), {OpeningBreak(hm(12, 30), hm(14)), OpeningBreak(hm(14, 30), hm(15))}),
         OpeningBreak(hm(15, 15), hm(16, 45))},
        {"no span", day(hm(10), hm(10)), std::nullopt},
        {"inverted", day(hm(12), hm(10)), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(proposeBreak(c.day), c.proposal) << c.name;
}

TEST(WeekEditing, BreaksNeedMoreThanHalfAnHour)
{
    // The span must exceed 30 minutes: exactly 30 is refused and 31 is accepted, and an inverted
    // day is refused.
    EXPECT_FALSE(canAddBreak(day(hm(9), hm(9, 30))));
    EXPECT_TRUE(canAddBreak(day(hm(9), hm(9, 31))));
    EXPECT_FALSE(canAddBreak(day(hm(12), hm(9))));
}

TEST(WeekEditing, FirstFaultInDayOrderThenCheckOrder)
{
    // Each weekday starts from a default opening, so only the overridden days can fault.
    const auto weekWith = [](std::initializer_list<std::pair<const char *, DayOpening>> days) {
        Week week;
        for (const QLatin1StringView key : weekdayKeys)
            week.insert(QString(key), DayOpening());
        for (const auto &[key, value] : days)
            week.insert(QString::fromLatin1(key), value);
        return week;
    };
    struct Case {
        const char *name;
        Week week;
        std::optional<WeekFault> fault;
    };
    // The fault's index follows weekdayKeys (monday 0, tuesday 1, wednesday 2, sunday 6), and the
    // earliest day wins, so wednesday is reported before friday. Within a day, close-after-open is
    // checked before the breaks, and an inverted break before any overlap. Breaks may touch
    // opening, closing or each other, and an overlap is found whatever the order the breaks were
    // entered in. Closed days are skipped even when their times are inverted.
    const Case cases[] = {
        {"defaults pass", weekWith({}), std::nullopt},
        {"close equal to open", weekWith({{"tuesday", day(hm(10), hm(10))}}),
         WeekFault{1, DayProblem::CloseNotAfterOpen}},
        {"closed days are not checked", weekWith({{"tuesday", DayOpening(hm(10), hm(9), true)}}),
         std::nullopt},
        {"earliest day first",
         weekWith({{"friday", day(hm(10), hm(9))}, {"wednesday", day(hm(10), hm(9))}}),
         WeekFault{2, DayProblem::CloseNotAfterOpen}},
        {"closing before the breaks",
         weekWith({{"monday", day(hm(10), hm(9), {OpeningBreak(hm(12), hm(11))})}}),
         WeekFault{0, DayProblem::CloseNotAfterOpen}},
        {"empty break", weekWith({{"monday", day(hm(9), hm(18), {OpeningBreak(hm(12), hm(12))})}}),
         WeekFault{0, DayProblem::BreakNotAfterStart}},
        {"break before opening",
         weekWith({{"monday", day(hm(9), hm(18), {OpeningBreak(hm(8), hm(10))})}}),
         WeekFault{0, DayProblem::BreakOutsideOpening}},
        {"break after closing",
         weekWith({{"monday", day(hm(9), hm(18), {OpeningBreak(hm(17), hm(18, 1))})}}),
         WeekFault{0, DayProblem::BreakOutsideOpening}},
        {"breaks at opening and closing",
         weekWith({{"monday", day(hm(9), hm(18),
                                  {OpeningBreak(hm(9), hm(10)), OpeningBreak(hm(17), hm(18))})}}),
         std::nullopt},
        {"touching breaks",
         weekWith({{"monday", day(hm(9), hm(18),
                                  {OpeningBreak(hm(12), hm(13)), OpeningBreak(hm(13), hm(14))})}}),
         std::nullopt},
        {"overlap entered in reverse",
         weekWith(
             {{"sunday", day(hm(9), hm(18),
                             {OpeningBreak(hm(12, 30), hm(14)), OpeningBreak(hm(12), hm(13))})}}),
         WeekFault{6, DayProblem::BreaksOverlap}},
        {"inverted break before an overlap",
         weekWith({{"monday",
                    day(hm(9), hm(18),
                        {OpeningBreak(hm(12), hm(13)), OpeningBreak(hm(12, 30), hm(12, 15))})}}),
         WeekFault{0, DayProblem::BreakNotAfterStart}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstWeekFault(c.week), c.fault) << c.name;
}

TEST(WeekEditing, StoredFormAndSnapshot)
{
    Week week;
    week.insert(QStringLiteral("monday"), day(hm(9), hm(18), {OpeningBreak(hm(12), hm(13))}));
    week.insert(QStringLiteral("sunday"), DayOpening(hm(9), hm(18), true));
    // Only days present in the week are stored, and a day gets a breaks key only when it has a
    // break.
    const QVariantMap stored = weekToStored(week);
    EXPECT_EQ(stored.keys(), (QStringList{QStringLiteral("monday"), QStringLiteral("sunday")}));
    EXPECT_TRUE(stored.value("monday").toMap().contains("breaks"));
    EXPECT_FALSE(stored.value("sunday").toMap().contains("breaks")) << "only with a break";
    EXPECT_EQ(stored.value("sunday").toMap().value("closed"), true);

    Week same;
    same.insert(QStringLiteral("sunday"), week.value("sunday"));
    same.insert(QStringLiteral("monday"), week.value("monday"));
    // The snapshot does not depend on the order days were inserted, but it does change when a
    // day's closed flag changes.
    EXPECT_EQ(weekSnapshot(same), weekSnapshot(week));
    same.insert(QStringLiteral("sunday"), DayOpening(hm(9), hm(18), false));
    EXPECT_NE(weekSnapshot(same), weekSnapshot(week));
}

TEST(WeekEditing, ApplyToOpenDaysLeavesClosedDays)
{
    // Tuesday's opening, breaks included, is copied onto every open day, and friday, which is
    // missing, receives it as well; saturday is closed, so its own times stay.
    Week week = weekFromMap(QVariant());
    week.insert(QStringLiteral("saturday"), DayOpening(hm(10), hm(12), true));
    const DayOpening source = day(hm(8), hm(16), {OpeningBreak(hm(12), hm(13))});
    week.insert(QStringLiteral("tuesday"), source);
    week.remove(QStringLiteral("friday")); // a missing day counts as open
    const Week applied = applyToOpenDays(week, QLatin1StringView("tuesday"));
    for (const QLatin1StringView key : weekdayKeys) {
        if (key == QLatin1StringView("saturday"))
            EXPECT_EQ(applied.value(QString(key)), DayOpening(hm(10), hm(12), true));
        else
            EXPECT_EQ(applied.value(QString(key)), source) << QString(key).toStdString();
    }
}
