// The rules of the card's sections that depend on nothing but the appointment, the time and
// what was typed: the deposit's state, the final price, the discount and its section, the
// session list and the invitation sheet's choices.
#include "apps/pro/screens/appointment_card/CardRules.h"
#include "apps/pro/screens/appointment_card/MoneyRules.h"
#include "apps/pro/screens/appointment_card/SessionRules.h"

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

namespace {

// One fixed instant in UTC that every rule here measures against, so offsets such as "49 hours
// ago" give the same result on every run.
const QDateTime now = QDateTime(QDate(2030, 1, 7), QTime(12, 0), Qt::UTC);

// Reads a raw appointment map into details, dated against the same fixed instant the rules are
// given.
shared::AppointmentDetails detailsOf(const QVariantMap &map)
{
    return shared::appointmentDetailsOf(map, now);
}

// An ISO timestamp with milliseconds, offset by whole hours from the fixed instant: at(24) is a
// day ahead and at(-49) is 49 hours past.
QString at(int hoursFromNow)
{
    return now.addSecs(3600 * hoursFromNow).toString(Qt::ISODateWithMs);
}

} // namespace

// An empty map is still awaiting its deposit. For a cancelled appointment with a validated
// deposit, refund_status decides the state: "pending" gives RefundOwed and "done" gives Refunded.
// With no refund_status it stays Validated.
TEST(DepositRules, TheSectionFollowsTheDepositAndTheAppointment)
{
    struct Case {
        const char *name;
        QVariantMap map;
        DepositState state;
    };
    const Case cases[] = {
        {"no deposit status yet", {}, DepositState::Awaited},
        {"proof received", {{"prepayment_status", "submitted"}}, DepositState::Submitted},
        {"validated", {{"prepayment_status", "confirmed"}}, DepositState::Validated},
        {"validated, cancelled, refund owed",
         {{"prepayment_status", "confirmed"},
          {"status", "cancelled"},
          {"refund_status", "pending"}},
         DepositState::RefundOwed},
        {"validated, cancelled, refunded",
         {{"prepayment_status", "confirmed"}, {"status", "cancelled"}, {"refund_status", "done"}},
         DepositState::Refunded},
        {"validated, cancelled, nothing owed",
         {{"prepayment_status", "confirmed"}, {"status", "cancelled"}},
         DepositState::Validated},
        {"refused", {{"prepayment_status", "rejected"}}, DepositState::Rejected},
    };
    // The case name is streamed into each failure message, so a failing row names itself.
    for (const Case &c : cases)
        EXPECT_EQ(depositStateOf(detailsOf(c.map)), c.state) << c.name;
}

TEST(MoneyRules, AFinalPriceIsADecimalWithAPointWithinTheRange)
{
    struct Case {
        const char *typed;
        PriceCheck check;
    };
    // The bounds 5000 and 8000 are inclusive: both ends pass, while 4999 and 8001 fall outside. A
    // comma decimal, an empty string, letters, zero and negatives are Invalid rather than below
    // the minimum. "12.5" parses and only then fails the minimum. Surrounding spaces are ignored.
    const Case cases[] = {
        {"12,5", PriceCheck::Invalid},      {"12.5", PriceCheck::BelowMinimum},
        {"0", PriceCheck::Invalid},         {"-3", PriceCheck::Invalid},
        {"", PriceCheck::Invalid},          {"5000", PriceCheck::Accepted},
        {" 8000 ", PriceCheck::Accepted},   {"4999", PriceCheck::BelowMinimum},
        {"8001", PriceCheck::AboveMaximum}, {"abc", PriceCheck::Invalid},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkPendingPrice(c.typed, 5000, 8000).check, c.check) << c.typed;
    // With neither bound set, any positive decimal with a point passes, and the parsed number
    // comes back in value.
    const CheckedPrice open = checkPendingPrice("12.5", std::nullopt, std::nullopt);
    EXPECT_EQ(open.check, PriceCheck::Accepted);
    EXPECT_DOUBLE_EQ(open.value, 12.5);
}

TEST(MoneyRules, TheDiscountSheetPreviewsAndAllows)
{
    // A percent is taken off the price: 5000 less 10 % is 4500, and 100 % leaves 0.
    EXPECT_DOUBLE_EQ(discountedPrice(5000, "percent", 10), 4500);
    EXPECT_DOUBLE_EQ(discountedPrice(5000, "percent", 100), 0);
    EXPECT_DOUBLE_EQ(discountedPrice(5000, "amount", 8000), 0); // clamped to the price
    // Saving allows a percent up to 100 inclusive and an amount up to the price inclusive. A zero
    // amount is refused.
    EXPECT_TRUE(discountSavable(5000, "percent", 100));
    EXPECT_FALSE(discountSavable(5000, "percent", 100.5));
    EXPECT_TRUE(discountSavable(5000, "amount", 5000));
    EXPECT_FALSE(discountSavable(5000, "amount", 5000.5));
    EXPECT_FALSE(discountSavable(5000, "amount", 0));
    // Unparsable input reads as zero. A value is written back with two decimals only when it has a
    // fraction: 12.5 gives "12.50" and 10 gives "10".
    EXPECT_DOUBLE_EQ(discountInput("abc"), 0);
    EXPECT_EQ(discountValueText(12.5), "12.50");
    EXPECT_EQ(discountValueText(10), "10");
}

// The section and the sheet work on the undiscounted price: changing 20 % of 10,000 to 30 %
// previews 7,000 (what the booking service saves), not 30 % of the discounted 8,000.
TEST(MoneyRules, AChangedDiscountIsComputedOnTheUndiscountedPrice)
{
    // The row as the booking service leaves it after a 20 % manual discount: price 8000 from
    // original_price 10000, applied an hour ago, for an appointment a day ahead.
    const QVariantMap discounted{{"price", 8000},
                                 {"original_price", 10000},
                                 {"discount_percent", 20},
                                 {"manual_discount_type", "percent"},
                                 {"manual_discount_value", 20},
                                 {"manual_discount_applied_at", at(-1)},
                                 {"appointment_date", at(24)}};
    // base comes from original_price, not price, so every preview starts from 10,000.
    const DiscountView view = discountViewOf(detailsOf(discounted), true, now);
    EXPECT_TRUE(view.manual);
    EXPECT_TRUE(view.canChange);
    EXPECT_DOUBLE_EQ(view.base, 10000);
    EXPECT_DOUBLE_EQ(discountedPrice(view.base, "percent", 30), 7000);
    // An amount of 9000 is savable against the 10,000 base, even though it exceeds the 8000 now
    // charged.
    EXPECT_TRUE(discountSavable(view.base, "amount", 9000));
}

TEST(MoneyRules, WhenTheDiscountSectionShows)
{
    struct Case {
        const char *name;
        QVariantMap map;
        bool permitted;
        const char *expected; // "" nothing, "A" apply, "M" manual with buttons, "m" without
    };
    // A 100 % manual discount brings price to 0, yet the section still shows, unlike the plain "no
    // price" case below.
    const QVariantMap manual{{"price", 0},
                             {"original_price", 5000},
                             {"discount_percent", 100},
                             {"manual_discount_applied_at", at(-60)}};
    // The two copies straddle the 48-hour limit after the start: 49 hours past loses the change
    // and remove buttons, while 47 hours past keeps them.
    QVariantMap manualLate = manual;
    manualLate.insert("appointment_date", at(-49));
    QVariantMap manualRecent = manual;
    manualRecent.insert("appointment_date", at(-47));
    const Case cases[] = {
        {"upcoming with a price", {{"price", 5000}, {"appointment_date", at(24)}}, true, "A"},
        {"a viewer who only reads", {{"price", 5000}, {"appointment_date", at(24)}}, false, ""},
        {"48 h after the start", {{"price", 5000}, {"appointment_date", at(-49)}}, true, ""},
        {"no price", {{"price", 0}, {"appointment_date", at(24)}}, true, ""},
        {"loyalty reward", {{"price", 5000}, {"is_loyalty_reward", true}}, true, ""},
        {"pending price", {{"price", 5000}, {"price_pending", true}}, true, ""},
        {"a discount set otherwise", {{"price", 4000}, {"discount_percent", 20}}, true, ""},
        {"100 % off, within 48 h", manualRecent, true, "M"},
        {"100 % off, after 48 h", manualLate, true, "m"},
    };
    for (const Case &c : cases) {
        const DiscountView v = discountViewOf(detailsOf(c.map), c.permitted, now);
        QString got;
        // A hidden section gives "". A shown one is coded by its first allowed action, with apply
        // winning over change.
        if (v.shown)
            got = v.canApply ? "A" : v.canChange ? "M" : "m";
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

namespace {

// A row of the owner's series "course" of five sessions. The id joins number and status, so a
// cancelled and a confirmed row of the same number stay distinct. Keys in more replace the
// defaults.
QVariantMap session(int number, const QString &status, int hoursFromNow,
                    const QVariantMap &more = {})
{
    QVariantMap row{{"id", QStringLiteral("s%1%2").arg(number).arg(status)},
                    {"pro_id", "owner"},
                    {"series_id", "course"},
                    {"session_number", number},
                    {"total_sessions", 5},
                    {"status", status},
                    {"appointment_date", at(hoursFromNow)}};
    row.insert(more);
    return row;
}

QString states(const SessionTimeline &t)
{
    // One character per row in list order, so a whole timeline is checked against a short string
    // such as "dd.x.".
    QString out;
    for (const SessionRow &r : t.rows) {
        switch (r.state) {
        case SessionState::Cancelled:
            out += 'x';
            break;
        case SessionState::Done:
            out += 'd';
            break;
        case SessionState::Booked:
            out += 'b';
            break;
        case SessionState::InvitedHere:
            out += 'i';
            break;
        case SessionState::NotBooked:
            out += '.';
            break;
        }
    }
    return out;
}

} // namespace

TEST(SessionRules, TheListOfACourseAndTheInvitationToItsNextSession)
{
    const QVariantMap mine = session(2, "confirmed", -24);
    const shared::AppointmentDetails card = detailsOf(mine);
    // Sessions 1 (eight days past), 2 (the card), 4 (cancelled, six days ahead) and 9 of another
    // pro. The timeline has five rows, matching total_sessions: held past sessions read as done,
    // and 3 and 5 as not booked.
    const QVariantList course{session(1, "confirmed", -24 * 8), mine,
                              session(4, "cancelled", 24 * 6),
                              session(9, "confirmed", 24, {{"pro_id", "other"}})};

    SessionTimeline t = sessionTimelineOf(card, course, false, now);
    ASSERT_TRUE(t.shown);
    EXPECT_EQ(states(t), "dd.x.");
    EXPECT_TRUE(t.mayInvite);
    EXPECT_FALSE(t.waiting);
    // next is 3, the session after the card's own.
    EXPECT_EQ(t.next, 3);
    // Only another active session opens its card. The card's own row, a cancelled row, and any row
    // when the third argument is true do not.
    EXPECT_TRUE(t.rows.at(0).opens);
    EXPECT_FALSE(t.rows.at(1).opens); // its own
    EXPECT_TRUE(t.rows.at(1).mine);
    EXPECT_FALSE(t.rows.at(3).opens);                                          // cancelled
    EXPECT_FALSE(sessionTimelineOf(card, course, true, now).rows.at(0).opens); // from a list

    // Invited: the next row says so, and the box waits for the booking.
    QVariantList invited = course;
    // Marking the card's row as having sent the invitation turns the next row into InvitedHere,
    // stops a second invitation and carries the price offered.
    invited[1] = session(2, "confirmed", -24,
                         {{"next_session_invite_sent", true}, {"next_session_price", 25.5}});
    t = sessionTimelineOf(card, invited, false, now);
    EXPECT_EQ(states(t), "ddix.");
    EXPECT_FALSE(t.mayInvite);
    EXPECT_TRUE(t.waiting);
    EXPECT_EQ(t.nextPrice, 25.5);

    // Session 3 booked: neither. A cancelled row beside an active one of the same number: the
    // active one counts.
    QVariantList booked = course;
    // Two rows for session 3: the confirmed one wins over the cancelled one, so row three reads as
    // booked.
    booked.append(session(3, "cancelled", 24 * 2));
    booked.append(session(3, "confirmed", 24 * 3));
    t = sessionTimelineOf(card, booked, false, now);
    EXPECT_EQ(states(t), "ddbx.");
    EXPECT_FALSE(t.mayInvite);
    EXPECT_FALSE(t.waiting);

    // The last session, one still ahead, and a course of one invite nobody.
    EXPECT_FALSE(
        sessionTimelineOf(detailsOf(session(5, "confirmed", -24)), course, false, now).mayInvite);
    // A session 2 that is still a day ahead gives no invitation, even over the same course rows.
    EXPECT_FALSE(
        sessionTimelineOf(detailsOf(session(2, "confirmed", 24)), course, false, now).mayInvite);
    // A course of one session, or a row with an empty series_id, gets no timeline at all.
    EXPECT_FALSE(sessionTimelineOf(detailsOf(session(1, "confirmed", -24, {{"total_sessions", 1}})),
                                   {}, false, now)
                     .shown);
    EXPECT_FALSE(sessionTimelineOf(detailsOf(session(1, "confirmed", -24, {{"series_id", ""}})), {},
                                   false, now)
                     .shown);
}

TEST(SessionRules, TheInvitationSheetsChoices)
{
    // The sheet's durations are a fixed list with the session's own length slotted in order when
    // missing: 50 lands between 45 and 60, while 60 is already there.
    EXPECT_EQ(inviteDurationOptions(50), (QList<int>{15, 30, 45, 50, 60, 75, 90, 120}));
    EXPECT_EQ(inviteDurationOptions(60), (QList<int>{15, 30, 45, 60, 75, 90, 120}));
    // Unlike a final price, the invitation price accepts a comma decimal and trims spaces. Zero
    // and letters give no value.
    EXPECT_EQ(parseInvitePrice("25,5"), 25.5);
    EXPECT_EQ(parseInvitePrice(" 30 "), 30);
    EXPECT_FALSE(parseInvitePrice("0").has_value());
    EXPECT_FALSE(parseInvitePrice("abc").has_value());
}
