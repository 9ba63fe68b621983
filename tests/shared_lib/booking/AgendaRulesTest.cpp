// The days an unavailability rule touches, as the agenda reads them.
#include "shared_lib/booking/UnavailabilityDays.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

// Uses 2030 dates: 3, 10 and 17 March are Sundays. Rules with no days, an unknown type or an
// unreadable start date apply on no day.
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
    // On 3 March both the Sunday rule and the punctual range apply, and the day counts as closed
    // only through the full-day Sunday rule; the punctual rule is timed, so later days of the
    // range are not closed. The range includes its end date. A punctual rule without an end
    // applies on its start day only, and with no times it closes that whole day.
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
        EXPECT_EQ(isClosedAllDayOn(rules, c.day), c.closed) << c.name;
    }
}
