// The rules of appointments made and changed by hand: catalogue services as the sheets read
// them, the response windows of an invitation, the starts of a series, the written price, the
// session counter, and the logistics and overlap of a change.
#include "shared_lib/booking/AppointmentEditRules.h"
#include "shared_lib/booking/NewAppointmentRules.h"
#include "shared_lib/catalogue/ServiceLists.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Reads the ISO text and converts it to UTC, so each instant compares equal whatever offset the
// text carried.
QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// A fixed reference clock for the response-window cases, so their offsets are measured from a
// known instant and not from the machine's time.
const QDateTime kNow = utc("2030-03-01T08:00:00Z");

// Builds each service through the same row reader the sheets use, so every case exercises the
// default and legacy-key handling.
ServiceOffer service(const QVariantMap &row)
{
    return ServiceOffer::fromRow(row);
}

} // namespace

// Missing values take their defaults; flags count only when stored true; numbers may come as
// text (a numeric column) and legacy keys are read when the column is absent.
TEST(AppointmentSheetRules, ServicesReadTheirDefaultsAndLegacyKeys)
{
    // Only the id and name are stored, so each expectation below checks a default and not a stored
    // value.
    const ServiceOffer bare = service({{"id", "s1"}, {"name", "Coupe"}});
    EXPECT_EQ(bare.priceType, "fixed");
    EXPECT_TRUE(bare.priceIsFixed());
    EXPECT_EQ(bare.durationMinutes, 30);
    EXPECT_EQ(bare.bufferMinutes, 0);
    EXPECT_EQ(bare.sessionCount, 2);
    EXPECT_FALSE(bare.isMultiSession);

    // Camel-case keys are read because the snake-case columns are absent; the minimum price
    // arrives as text and the duration as a double.
    const ServiceOffer legacy = service({{"id", "s2"},
                                         {"priceType", "range"},
                                         {"priceMin", "15000"},
                                         {"bufferTime", 15},
                                         {"duration", 45.0},
                                         {"isMultiSession", "true"},
                                         {"hasQuantityLimit", true},
                                         {"maxBookings", 3},
                                         {"bookingCount", 3}});
    EXPECT_TRUE(legacy.pricedRange());
    EXPECT_EQ(legacy.priceMin, 15000.0);
    EXPECT_EQ(legacy.bufferMinutes, 15);
    // 45 minutes of service plus 15 of buffer gives the total of 60.
    EXPECT_EQ(legacy.totalMinutes(), 60);
    EXPECT_FALSE(legacy.isMultiSession) << "only the boolean true counts";
    // The limit flag is set and the count of 3 equals the maximum of 3, so the service reports
    // full.
    EXPECT_TRUE(legacy.isFull());
}

TEST(AppointmentSheetRules, AServiceIsFullOnlyWithAReachedLimitAboveZero)
{
    struct Case {
        const char *name;
        QVariantMap row;
        bool full;
    };
    // Without the limit flag, a count above the maximum does not make a service full, and a
    // maximum of zero reads as no limit even with the flag set.
    const Case cases[] = {
        {"no limit", {{"max_bookings", 1}, {"booking_count", 5}}, false},
        {"limit reached",
         {{"has_quantity_limit", true}, {"max_bookings", 2}, {"booking_count", 2}},
         true},
        {"limit not reached",
         {{"has_quantity_limit", true}, {"max_bookings", 2}, {"booking_count", 1}},
         false},
        {"limit of zero", {{"has_quantity_limit", true}, {"max_bookings", 0}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(service(c.row).isFull(), c.full) << c.name;
}

// A member books with their own catalogue, an employee then with the salon's; a new sheet
// starts on the first service that can still be booked.
TEST(AppointmentSheetRules, MembersBookFromTheirCatalogueAndAFullServiceIsNotPreselected)
{
    struct Case {
        const char *name;
        RoleInfo member;
        QStringList catalogues;
    };
    // An owner books from a single catalogue; an employee, or a member with an empty role, gets
    // their own catalogue first and then the salon's; a collaborator gets only their own. Without
    // a known salon only their own remains, and with nobody signed in the list is empty.
    const Case cases[] = {
        {"owner", {true, "ana", "owner", "ana"}, {"ana"}},
        {"employee", {false, "ana", "employee", "lu"}, {"lu", "ana"}},
        {"collaborator", {false, "ana", "collaborator", "bo"}, {"bo"}},
        {"no role: an employee", {false, "ana", "", "lu"}, {"lu", "ana"}},
        {"no known salon", {false, "", "employee", "lu"}, {"lu"}},
        {"nobody signed in", {false, "ana", "employee", ""}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bookableCatalogues(c.member), c.catalogues) << c.name;

    // The first row has reached its limit of one booking, so it must be skipped when a new sheet
    // preselects a service.
    const QVariantList rows{
        QVariantMap{{"id", "full"}, {"has_quantity_limit", true}, {"max_bookings", 1},
                    {"booking_count", 1}},
        QVariantMap{{"id", "open"}},
    };
    // Both rows become offers: a full service is kept in the list, not filtered out.
    const QList<ServiceOffer> offers = serviceOffersOf(rows);
    ASSERT_EQ(offers.size(), 2);
    EXPECT_EQ(firstChoosableService(offers)->id, "open");
    // With only the full service there is nothing to preselect, so the result is empty rather than
    // falling back to the full one.
    EXPECT_FALSE(firstChoosableService({offers.first()}).has_value());
}

TEST(AppointmentSheetRules, ResponseWindowsEndBeforeTheStart)
{
    struct Case {
        const char *name;
        std::optional<QDateTime> start;
        QList<int> choices;
    };
    // Choices are hours before the start, and a window is offered only if it ends no earlier than
    // now. Five hours away keeps 1 and 3, because 6 would end before now. Exactly three hours
    // still keeps 3. Thirty minutes away or a past start keeps none. With no start chosen, every
    // choice is shown.
    const Case cases[] = {
        {"no time chosen", std::nullopt, {1, 3, 6, 12, 24, 48}},
        {"five hours away", kNow.addSecs(5 * 3600), {1, 3}},
        {"ten hours away", kNow.addSecs(10 * 3600), {1, 3, 6}},
        {"exactly three hours", kNow.addSecs(3 * 3600), {1, 3}},
        {"thirty minutes away", kNow.addSecs(30 * 60), {}},
        {"in the past", kNow.addSecs(-3600), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(availableWindowChoices(c.start, kNow), c.choices) << c.name;
}

// A weekly series of four from 3 March keeps its wall-clock time across the change of
// daylight-saving time; a month is 30 days.
TEST(AppointmentSheetRules, SeriesStartsKeepTheirWallClockTime)
{
    // This zone changes its clock between the first and the later starts, so the days must be
    // added on the wall clock and not as fixed hours.
    const QTimeZone paris("Europe/Paris");
    const QDateTime first(QDate(2030, 3, 20), QTime(10, 0), paris);
    const QList<QDateTime> weekly = occurrenceStarts(first, SeriesFrequency::Weekly, 4);
    ASSERT_EQ(weekly.size(), 4);
    EXPECT_EQ(weekly.at(1).date(), QDate(2030, 3, 27));
    EXPECT_EQ(weekly.at(3).date(), QDate(2030, 4, 10));
    // Each start is converted back to the zone before comparing, so an hour's shift from adding
    // fixed seconds would show here.
    for (const QDateTime &start : weekly)
        EXPECT_EQ(start.toTimeZone(paris).time(), QTime(10, 0))
            << start.toString(Qt::ISODate).toStdString();

    const QList<QDateTime> monthly = occurrenceStarts(first, SeriesFrequency::Monthly, 2);
    EXPECT_EQ(first.daysTo(monthly.at(1)), 30);
    EXPECT_EQ(first.daysTo(occurrenceStarts(first, SeriesFrequency::Biweekly, 2).at(1)), 14);
}

TEST(AppointmentSheetRules, PriceFollowsTheServiceAndTheSession)
{
    // A 'from' price with bounds. On its own it is pending, and both bounds travel with the
    // choice.
    const QVariantMap from{
        {"price_type", "from"}, {"price", 9000}, {"price_min", 8000}, {"price_max", 12000}};
    QVariantMap course = from;
    course.insert("is_multi_session", true);
    // Session info reads as the session number, the total, the series id and the announced price,
    // as the session test below traces. These three cases differ only by a missing price, or by
    // being the first session without a series.
    const SessionInfo second{2, 4, "c1", 7000.0};
    const SessionInfo secondWithoutPrice{2, 4, "c1", std::nullopt};
    const SessionInfo first{1, 4, QString(), 7000.0};
    struct Case {
        const char *name;
        QVariantMap row;
        std::optional<SessionInfo> session;
        PriceChoice expected;
    };
    // For a course, only a later session with an announced price replaces the stored price and
    // clears the pending flag. A later session without one keeps 9000 but is no longer pending. A
    // first or unknown session is treated like a plain 'from' price, and a fixed service without a
    // price gives 0.
    const Case cases[] = {
        {"fixed", {{"price", 5000}}, std::nullopt, {5000, false, {}, {}}},
        {"fixed without a price", {}, std::nullopt, {0, false, {}, {}}},
        {"from: pending between its bounds", from, std::nullopt, {9000, true, 8000.0, 12000.0}},
        {"later session with an announced price", course, second, {7000, false, {}, {}}},
        {"later session without one", course, secondWithoutPrice, {9000, false, {}, {}}},
        {"first session", course, first, {9000, true, 8000.0, 12000.0}},
        {"course whose session is unknown", course, std::nullopt, {9000, true, 8000.0, 12000.0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(priceFor(service(c.row), c.session), c.expected) << c.name;
}

TEST(AppointmentSheetRules, TheNextSessionFollowsTheNewestEarlierOne)
{
    // The rows mix both key spellings and are out of date order; the newest by date supplies the
    // series id and the announced price.
    const QVariantList earlier{
        QVariantMap{{"date", "2030-01-05T10:00:00Z"}, {"seriesId", "old"}},
        QVariantMap{{"appointment_date", "2030-02-05T10:00:00Z"},
                    {"series_id", "newest"},
                    {"next_session_price", 7000}},
        QVariantMap{{"date", "2030-01-20T10:00:00Z"}, {"seriesId", "middle"}},
    };
    // Three earlier rows make this the fourth of six sessions.
    EXPECT_EQ(sessionInfoAfter(earlier, 6), (SessionInfo{4, 6, "newest", 7000.0}));
    // With no earlier row, the sheet starts at session one, with no series and no announced price.
    EXPECT_EQ(sessionInfoAfter({}, 2), (SessionInfo{1, 2, QString(), std::nullopt}));
}

TEST(AppointmentSheetRules, StoredDurationsReadAsWholeMinutes)
{
    EXPECT_EQ(storedDurationMinutes(45), 45);
    EXPECT_EQ(storedDurationMinutes(QStringLiteral("45")), 45);
    // Text that is not a number falls back to the thirty-minute default, the same as a missing
    // value.
    EXPECT_EQ(storedDurationMinutes(QStringLiteral("trois quarts")), 30);
    EXPECT_EQ(storedDurationMinutes(QVariant()), 30);
}

TEST(AppointmentSheetRules, OnlyTheStartToTheMinuteAndTheServiceAreLogistics)
{
    const QDateTime start = utc("2030-03-01T10:00:00Z");
    // A move of 59 seconds is not a logistics change, but 60 seconds is; a different service
    // counts even with the same start.
    EXPECT_FALSE(changesLogistics(start, start.addSecs(59), "Coupe", "Coupe"));
    EXPECT_TRUE(changesLogistics(start, start.addSecs(60), "Coupe", "Coupe"));
    EXPECT_TRUE(changesLogistics(start, start, "Coupe", "Couleur"));
}

// A walk-in moved onto the same person's appointment conflicts; the appointment itself,
// another person's and one that merely touches it do not; buffers are not counted.
TEST(AppointmentSheetRules, AMoveOverlapsOnlyTheSamePersonsOtherAppointments)
{
    // A day of appointments. 'self' is the one being moved, 'other' belongs to another person, and
    // 'next' is the same person's at noon, with a text duration of 30 and a buffer of 30.
    const QVariantList day{
        QVariantMap{{"id", "self"},
                    {"employee_id", "lu"},
                    {"appointment_date", "2030-03-01T10:00:00Z"},
                    {"duration", 60}},
        QVariantMap{{"id", "other"},
                    {"employee_id", "ana"},
                    {"appointment_date", "2030-03-01T11:00:00Z"},
                    {"duration", 60}},
        QVariantMap{{"id", "next"},
                    {"employee_id", "lu"},
                    {"date", "2030-03-01T12:00:00Z"},
                    {"duration", "30"},
                    {"buffer_time", 30}},
    };
    struct Case {
        const char *name;
        const char *start;
        int minutes;
        const char *employee;
        bool overlaps;
    };
    // 11:30 for 45 minutes ends at 12:15, inside 'next' (12:00–12:30). A start at 12:30 only
    // touches its end, because its 30-minute buffer is not added. With no person given, 11:30 for
    // 10 minutes falls inside the other person's 11:00–12:00.
    const Case cases[] = {
        {"over itself only", "2030-03-01T10:15:00Z", 30, "lu", false},
        {"over another person", "2030-03-01T11:00:00Z", 30, "lu", false},
        {"touching the next one", "2030-03-01T11:00:00Z", 60, "lu", false},
        {"into the next one", "2030-03-01T11:30:00Z", 45, "lu", true},
        {"after it, buffer ignored", "2030-03-01T12:30:00Z", 30, "lu", false},
        {"anyone's when no person", "2030-03-01T11:30:00Z", 10, "", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(overlapsAnotherAppointment(day, "self", c.employee, utc(c.start), c.minutes),
                  c.overlaps)
            << c.name;
}
