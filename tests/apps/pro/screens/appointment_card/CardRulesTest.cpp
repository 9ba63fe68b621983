// Which actions the card offers, by the viewer's role, whose appointment it is, its status
// and whether it has started.
#include "apps/pro/screens/appointment_card/CardRules.h"

#include "apps/pro/l10n/AppLanguage.h"

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

namespace {

// A fixed instant makes every case's start exact: with startInHours at -2 the appointment begins
// at 10:00 UTC that day, two hours before now, so it counts as past.
const QDateTime now = QDateTime(QDate(2030, 1, 7), QTime(12, 0), Qt::UTC);

// The texts below are the French ones.
void speakFrench()
{
    // The market is set on AppLanguage::instance(), so it stays set after this test and applies to
    // every later test in the same process.
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
}

// What shows, in one text: "E" edit, "C" cancel, "F" freed slot, "N" no-show, "R" read-only
// notice; a lower-case letter is shown disabled.
QString shown(const CardActions &a)
{
    QString out;
    // A letter is appended only when its action is shown, in upper case if enabled and lower case
    // if disabled. A cancel that is shown but disabled adds 'c'.
    auto add = [&](const CardActionState &s, QChar letter) {
        if (s.shown)
            out += s.enabled ? letter : letter.toLower();
    };
    // The fixed E, C, F, N, R order lets each case's expected text be compared as a single string.
    add(a.edit, 'E');
    add(a.cancel, 'C');
    add(a.offerFreedSlot, 'F');
    add(a.noShow, 'N');
    if (a.readOnlyNotice)
        out += 'R';
    return out;
}

} // namespace

TEST(CardRules, EachRoleSeesTheActionsOfItsOwnAppointmentsOnly)
{
    const shared::RoleInfo owner{true, "owner", "owner", "owner"};
    const shared::RoleInfo employee{false, "owner", "employee", "lu"};
    const shared::RoleInfo collaborator{false, "owner", "collaborator", "zoe"};
    struct Case {
        const char *what;
        shared::RoleInfo role;
        QString employeeId;
        QString status;
        int startInHours;
        QString expected;
    };
    // Here "ecN" means confirmed and past: edit and cancel stay visible but disabled, and only
    // no-show is offered. "R" means the viewer may not act, so only the notice shows.
    const Case cases[] = {
        {"owner, own, confirmed, ahead", owner, "owner", "confirmed", 2, "EC"},
        {"owner, employee's, confirmed, ahead", owner, "lu", "confirmed", 2, "EC"},
        {"owner, confirmed, past", owner, "lu", "confirmed", -2, "ecN"},
        {"owner, cancelled, ahead", owner, "lu", "cancelled", 2, "cF"},
        {"owner, cancelled, past", owner, "lu", "cancelled", -2, "c"},
        {"owner, no-show, past", owner, "lu", "no_show", -2, "c"},
        {"owner, pending, ahead", owner, "lu", "pending", 2, "EC"},
        {"employee, own, confirmed, ahead", employee, "lu", "confirmed", 2, "EC"},
        {"employee, own, confirmed, past", employee, "lu", "confirmed", -2, "ecN"},
        {"employee, own, cancelled, ahead", employee, "lu", "cancelled", 2, "cF"},
        {"employee, colleague's", employee, "zoe", "confirmed", 2, "R"},
        {"employee, owner's", employee, "owner", "cancelled", 2, "R"},
        {"collaborator, own, confirmed, past", collaborator, "zoe", "confirmed", -2, "ecN"},
        {"collaborator, colleague's", collaborator, "lu", "confirmed", -2, "R"},
    };
    for (const Case &c : cases) {
        // Every row carries the same pro_id. Only the performer, the status and the start change
        // between cases. A start of +2 hours gives 14:00.
        const QVariantMap appointment{
            {"pro_id", "owner"},
            {"employee_id", c.employeeId},
            {"status", c.status},
            {"appointment_date", now.addSecs(c.startInHours * 3600).toString(Qt::ISODate)}};
        // Permission is computed separately from the appointment's details and handed to
        // cardActionsOf. Both calls get the same fixed now, so past and ahead are judged against
        // it.
        const bool permitted = shared::mayActOnAppointment(c.role, appointment);
        const CardActions actions =
            cardActionsOf(permitted, shared::appointmentDetailsOf(appointment, now), now);
        // The case's description is printed with a failure, so a mismatch names the case that
        // broke.
        EXPECT_EQ(shown(actions), c.expected) << c.what;
    }
}

TEST(CardRules, DisabledActionsOfAPastAppointmentSayWhy)
{
    speakFrench();
    const QVariantMap past{{"status", "confirmed"},
                           {"appointment_date", now.addDays(-1).toString(Qt::ISODate)}};
    // Passing true as the permission leaves only status and time to decide which actions are
    // offered.
    const CardActions a = cardActionsOf(true, shared::appointmentDetailsOf(past, now), now);
    EXPECT_TRUE(a.edit.tooltip.startsWith("Impossible de modifier"));
    EXPECT_TRUE(a.cancel.tooltip.contains("Client non présenté"));

    const QVariantMap ahead{{"status", "cancelled"},
                            {"appointment_date", now.addDays(1).toString(Qt::ISODate)}};
    const CardActions b = cardActionsOf(true, shared::appointmentDetailsOf(ahead, now), now);
    EXPECT_FALSE(b.cancel.enabled);
    EXPECT_TRUE(b.cancel.tooltip.isEmpty()); // cancelled, not past: no reason shown
    EXPECT_FALSE(b.edit.shown);
}

TEST(CardRules, StatusLabelsAndColours)
{
    speakFrench();
    struct Case {
        QString status;
        QString label;
        // A pointer to a member of the theme's colours lets each case name the expected colour
        // without needing a theme object.
        QColor AppThemeColors::*color;
    };
    const Case cases[] = {{"confirmed", "Confirmé", &AppThemeColors::success},
                          {"cancelled", "Annulé", &AppThemeColors::danger},
                          {"no_show", "Non présenté", &AppThemeColors::warning},
                          {"completed", "Terminé", &AppThemeColors::success},
                          {"pending", "En attente", &AppThemeColors::warning}};
    for (const Case &c : cases) {
        EXPECT_EQ(cardStatusText(c.status), c.label);
        // The result is compared with the member pointer itself. cardStatusColor therefore selects
        // which theme colour to use rather than returning a colour value.
        EXPECT_EQ(cardStatusColor(c.status), c.color);
    }
}
