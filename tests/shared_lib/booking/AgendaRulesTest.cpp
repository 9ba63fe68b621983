// The agenda's rules on rows: the overdue-deposit rule and the days an unavailability rule
// touches.
#include "shared_lib/booking/OverdueDeposit.h"
#include "shared_lib/booking/UnavailabilityDays.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

const QDateTime kNow(QDate(2030, 3, 10), QTime(12, 0), Qt::UTC);

QVariantMap depositRow(const QVariantMap &values)
{
    QVariantMap row{{"id", "a1"},
                    {"status", "confirmed"},
                    {"prepayment_required", true},
                    {"prepayment_status", "pending"},
                    {"prepayment_deadline", "2030-03-10T11:00:00.000Z"}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

} // namespace

TEST(OverdueDeposit, ReasonFollowsTheDepositStatusOnlyPastTheDeadline)
{
    struct Case {
        const char *name;
        QVariantMap values;
        std::optional<QString> reason;
    };
    const Case cases[] = {
        {"pending deposit, deadline passed", {}, QStringLiteral("prepayment_not_submitted")},
        {"rejected deposit", {{"prepayment_status", "rejected"}},
         QStringLiteral("prepayment_rejected")},
        {"submitted deposit", {{"prepayment_status", "submitted"}}, std::nullopt},
        {"confirmed deposit", {{"prepayment_status", "confirmed"}}, std::nullopt},
        {"no deposit status", {{"prepayment_status", QVariant()}}, std::nullopt},
        {"deadline still ahead", {{"prepayment_deadline", "2030-03-10T12:30:00Z"}}, std::nullopt},
        {"deadline exactly now", {{"prepayment_deadline", "2030-03-10T12:00:00Z"}}, std::nullopt},
        {"deadline unreadable", {{"prepayment_deadline", "soon"}}, std::nullopt},
        {"deadline missing", {{"prepayment_deadline", QVariant()}}, std::nullopt},
        {"deposit not required", {{"prepayment_required", false}}, std::nullopt},
        {"required as text is not required", {{"prepayment_required", "true"}}, std::nullopt},
        {"already cancelled", {{"status", "cancelled"}}, std::nullopt},
        {"deadline with an offset", {{"prepayment_deadline", "2030-03-10T05:30:00-06:00"}},
         QStringLiteral("prepayment_not_submitted")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(overdueDepositReason(depositRow(c.values), kNow), c.reason) << c.name;
}

TEST(UnavailabilityDays, RulesApplyOnTheirDaysOnly)
{
    const QVariantMap recurringSunday{{"type", "recurring"}, {"days", QStringList{"sunday"}},
                                      {"full_day", true}};
    const QVariantMap punctual3to5{{"type", "punctual"},
                                   {"start_date", "2030-03-03"},
                                   {"end_date", "2030-03-05"},
                                   {"start_time", "12:00"},
                                   {"end_time", "14:00"}};
    const QVariantMap punctualNoEnd{{"type", "punctual"}, {"start_date", "2030-03-07"}};
    const QVariantMap recurringNoDays{{"type", "recurring"}};
    const QVariantMap otherType{{"type", "weekly"}, {"days", QStringList{"monday"}}};
    const QVariantMap unreadableStart{{"type", "punctual"}, {"start_date", "le 3 mars"}};
    const QVariantList rules{recurringSunday, punctual3to5, punctualNoEnd,
                             recurringNoDays, otherType,    unreadableStart};

    struct Case {
        const char *name;
        QDate day;
        int applying;
        bool closed;
    };
    const Case cases[] = {
        {"a Sunday: the recurring full-day rule", QDate(2030, 3, 10), 1, true},
        {"another Sunday", QDate(2030, 3, 17), 1, true},
        {"first day of the punctual range, timed", QDate(2030, 3, 3), 2, true},
        {"inside the range, timed: not closed", QDate(2030, 3, 4), 1, false},
        {"last day of the range", QDate(2030, 3, 5), 1, false},
        {"day after the range", QDate(2030, 3, 6), 0, false},
        {"no end date: its start day", QDate(2030, 3, 7), 1, true},
        {"no end date: not the day after", QDate(2030, 3, 8), 0, false},
        {"a Monday touched by nothing", QDate(2030, 3, 11), 0, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(unavailabilityRulesOn(rules, c.day).size(), c.applying) << c.name;
        EXPECT_EQ(isUnavailableOn(rules, c.day), c.applying > 0) << c.name;
        EXPECT_EQ(isClosedAllDayOn(rules, c.day), c.closed) << c.name;
    }
}
