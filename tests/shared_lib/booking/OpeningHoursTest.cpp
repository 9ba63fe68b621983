/*
 * Tests the opening-hours value types. parseHhmm and formatHhmm convert between HH:MM text and
 * minutes since midnight. OpeningBreak and DayOpening read and write the stored maps, and a week
 * is read under seven weekday keys. Reading is lenient: a malformed break is dropped and a
 * malformed day field falls back to its default instead of failing. DayOpening derives the
 * effective breaks, the open ranges and the worked minutes by clipping and merging breaks against
 * the day.
 */
#include "shared_lib/booking/OpeningHours.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// A break map with text times, in the shape fromMap reads and toMap writes.
QVariantMap breakMap(const char *start, const char *end)
{
    return {{QStringLiteral("start"), QString::fromLatin1(start)},
            {QStringLiteral("end"), QString::fromLatin1(end)}};
}

// Parses JSON into variants, so values arrive with the number and boolean types that a stored JSON
// column has.
QVariant json(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

TEST(OpeningHours, ParseHhmm)
{
    struct Case {
        QString text;
        std::optional<int> minutes;
    };
    // Accepted texts hold hours 0–23 and minutes 0–59, so '9:5' is 9*60+5 = 545. Rejected texts
    // include 24:00, seconds, padding spaces, signs, non-ASCII digits, oversized hours, and empty
    // or null text.
    const Case cases[] = {
        {QStringLiteral("09:00"), 540},
        {QStringLiteral("9:5"), 545},
        {QStringLiteral("00:00"), 0},
        {QStringLiteral("23:59"), 1439},
        {QStringLiteral("24:00"), {}},
        {QStringLiteral("12:60"), {}},
        {QStringLiteral("09:00:00"), {}},
        {QStringLiteral("9"), {}},
        {QStringLiteral(""), {}},
        {QStringLiteral(":"), {}},
        {QStringLiteral("ab:cd"), {}},
        {QStringLiteral(" 9:00"), {}},
        {QStringLiteral("9:00 "), {}},
        {QStringLiteral("-1:00"), {}},
        {QStringLiteral("+9:00"), {}},
        {QString::fromUtf16(u"\u0669:00"), {}},
        {QStringLiteral("9999999999:00"), {}},
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseHhmm(c.text), c.minutes) << c.text.toStdString();
}

TEST(OpeningHours, FormatHhmmClamps)
{
    // Out-of-range minutes are clamped into 00:00–23:59, not wrapped.
    const std::pair<int, const char *> cases[] = {
        {0, "00:00"}, {545, "09:05"}, {1439, "23:59"}, {-5, "00:00"}, {2000, "23:59"}};
    for (const auto &[minutes, text] : cases)
        EXPECT_EQ(formatHhmm(minutes), text) << minutes;
}

TEST(OpeningHours, BreakFromMap)
{
    struct Case {
        const char *name;
        QVariant stored;
        std::optional<OpeningBreak> expected;
    };
    // A break must start strictly before it ends, and both times must be text; '9:5' is accepted
    // as in parseHhmm.
    const Case cases[] = {
        {"valid", breakMap("12:00", "13:00"), OpeningBreak(720, 780)},
        {"json object", json(R"({"start":"9:5","end":"10:00"})"), OpeningBreak(545, 600)},
        {"ends before it starts", breakMap("13:00", "12:00"), std::nullopt},
        {"empty", breakMap("12:00", "12:00"), std::nullopt},
        {"bad time", breakMap("12:00", "25:00"), std::nullopt},
        {"missing end", QVariantMap{{QStringLiteral("start"), QStringLiteral("12:00")}},
         std::nullopt},
        {"time as a number", json(R"({"start":720,"end":"13:00"})"), std::nullopt},
        {"not a map", QStringLiteral("12:00-13:00"), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpeningBreak::fromMap(c.stored), c.expected) << c.name;
}

TEST(OpeningHours, BreakValue)
{
    const OpeningBreak lunch(720, 780);
    EXPECT_EQ(lunch.start(), "12:00");
    EXPECT_EQ(lunch.end(), "13:00");
    EXPECT_EQ(lunch.toString(), QString::fromUtf16(u"12:00\u201313:00"));
    EXPECT_EQ(lunch.toMap(), breakMap("12:00", "13:00"));
    // copyWith replaces only the fields given, so an empty update returns an equal break.
    EXPECT_EQ(lunch.copyWith({.endMinutes = 810}), OpeningBreak(720, 810));
    EXPECT_EQ(lunch.copyWith({}), lunch);

    // Equal breaks collapse in a set, and order counts, so 12:00–13:00 and 13:00–12:00 stay two
    // members.
    const QSet<OpeningBreak> set{lunch, OpeningBreak(720, 780), OpeningBreak(780, 720)};
    EXPECT_EQ(set.size(), 2);
}

TEST(OpeningHours, DayFromMap)
{
    struct Case {
        const char *name;
        QVariant stored;
        DayOpening expected;
    };
    // Only a map is read. Within it, closed counts only as a JSON boolean, and a bad time falls
    // back to its default of 09:00 to open or 18:00 to close. Breaks must be a list: its
    // unreadable entries are dropped, and valid ones keep their stored order.
    const Case cases[] = {
        {"not a map", QStringLiteral("closed"), DayOpening()},
        {"missing", QVariant(), DayOpening()},
        {"only closed", json(R"({"closed":true})"), DayOpening(540, 1080, true)},
        {"invalid close", json(R"({"open":"08:00","close":"25:00"})"), DayOpening(480, 1080)},
        {"closed as text", json(R"({"closed":"true"})"), DayOpening()},
        {"closed as number", json(R"({"closed":1})"), DayOpening()},
        {"breaks not a list", json(R"({"breaks":{"start":"12:00","end":"13:00"}})"), DayOpening()},
        {"bad breaks dropped, order kept",
         json(R"({"open":"08:00","close":"19:00","closed":false,"breaks":[
                  {"start":"15:00","end":"15:30"},{"start":"13:00","end":"12:00"},"12:00",
                  {"start":"12:00","end":"13:00"}]})"),
         DayOpening(480, 1140, false, {OpeningBreak(900, 930), OpeningBreak(720, 780)})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DayOpening::fromMap(c.stored), c.expected) << c.name;
}

TEST(OpeningHours, DayToMapRoundTrips)
{
    const DayOpening plain(480, 1140);
    // A day without breaks writes open, close and closed, but no breaks key.
    EXPECT_EQ(plain.toMap(), json(R"({"open":"08:00","close":"19:00","closed":false})").toMap());

    const DayOpening withBreaks(540, 1080, true, {OpeningBreak(720, 780)});
    const QVariantMap stored = withBreaks.toMap();
    EXPECT_EQ(stored.value(QStringLiteral("breaks")).toList(),
              QVariantList{breakMap("12:00", "13:00")});
    EXPECT_EQ(DayOpening::fromMap(stored), withBreaks);
    EXPECT_EQ(withBreaks.open(), "09:00");
    EXPECT_EQ(withBreaks.close(), "18:00");

    // Reopening and clearing the breaks yields the default day, whose map again has no breaks key.
    const DayOpening reopened =
        withBreaks.copyWith({.closed = false, .breaks = QList<OpeningBreak>()});
    EXPECT_EQ(reopened, DayOpening());
    EXPECT_FALSE(reopened.toMap().contains(QStringLiteral("breaks")));
}

TEST(OpeningHours, DerivedViews)
{
    struct Case {
        const char *name;
        DayOpening day;
        QList<OpeningBreak> effective;
        QList<MinuteRange> ranges;
        int worked;
    };
    // Breaks are clipped to the day, merged when they touch or nest, and sorted; the open ranges
    // are what remains, and the worked minutes are their sum. For 08:00–12:00 with breaks
    // 11:30–13:00 and 07:00–08:30, the breaks clip to 08:00–08:30 and 11:30–12:00, leaving
    // 510–690, or 180 minutes. A closed day, or one that closes before it opens, has none of
    // these.
    const Case cases[] = {
        {"clipped at both ends",
         DayOpening(480, 720, false, {OpeningBreak(690, 780), OpeningBreak(420, 510)}),
         {OpeningBreak(480, 510), OpeningBreak(690, 720)},
         {{510, 690}},
         180},
        {"touching breaks merge",
         DayOpening(540, 1080, false, {OpeningBreak(780, 840), OpeningBreak(720, 780)}),
         {OpeningBreak(720, 840)},
         {{540, 720}, {840, 1080}},
         420},
        {"nested break absorbed",
         DayOpening(540, 1080, false, {OpeningBreak(600, 720), OpeningBreak(630, 660)}),
         {OpeningBreak(600, 720)},
         {{540, 600}, {720, 1080}},
         420},
        {"break outside the day dropped",
         DayOpening(540, 1080, false, {OpeningBreak(1140, 1200)}),
         {},
         {{540, 1080}},
         540},
        {"break over the whole day",
         DayOpening(540, 1080, false, {OpeningBreak(0, 1439)}),
         {OpeningBreak(540, 1080)},
         {},
         0},
        {"closed", DayOpening(540, 1080, true, {OpeningBreak(720, 780)}), {}, {}, 0},
        {"closes before it opens",
         DayOpening(1080, 540, false, {OpeningBreak(720, 780)}),
         {},
         {},
         0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.day.effectiveBreaks(), c.effective) << c.name;
        EXPECT_EQ(c.day.openRanges(), c.ranges) << c.name;
        EXPECT_EQ(c.day.workedMinutes(), c.worked) << c.name;
    }
}

TEST(OpeningHours, WeekFromMap)
{
    // A missing, non-map or list value still yields all seven days at their defaults.
    for (const QVariant &missing : {QVariant(), QVariant(QStringLiteral("x")), json("[]")}) {
        const auto week = weekFromMap(missing);
        ASSERT_EQ(week.size(), 7);
        for (const auto key : weekdayKeys)
            EXPECT_EQ(week.value(key), DayOpening()) << key.data();
    }

    // Keys are matched exactly, so 'Monday' is not read, and a weekday whose value is not a map
    // keeps the default.
    const auto week = weekFromMap(json(R"({"monday":{"closed":true},"tuesday":"x",
        "sunday":{"open":"10:00","close":"14:00"},"Monday":{"open":"06:00"}})"));
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.value(QStringLiteral("monday")), DayOpening(540, 1080, true));
    EXPECT_EQ(week.value(QStringLiteral("tuesday")), DayOpening());
    EXPECT_EQ(week.value(QStringLiteral("sunday")), DayOpening(600, 840));
    EXPECT_FALSE(week.contains(QStringLiteral("Monday")));

    // 2024-03-11 is a Monday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(weekdayKeyOf(QDate(2024, 3, 11).addDays(i)), weekdayKeys[i]);
}

} // namespace
