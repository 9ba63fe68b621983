// The agenda's rules on hand-made appointments: the range titles and steps, the grid's hours
// and blocks (tones, unavailability), the day list's groups and its next appointment, the
// compact calendar's pages, and the counts in both languages.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/calendar/AgendaRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using View = CalendarController::View;
using Format = DuruvavMonthCalendar::Format;

namespace {

// The zone is held as an optional because the agenda functions take the salon's zone that way;
// at() dereferences it, and every case passes this same zone as the salon's.
const std::optional<QTimeZone> kCostaRica = QTimeZone("America/Costa_Rica");

// An appointment starting at the salon's wall clock in Costa Rica.
QVariantMap at(QDate day, QTime time, int minutes, QVariantMap more = {})
{
    // The id is built from the day and the time alone, so rows at the same day and time would
    // share one unless `more` gives them their own; the group case's three 11:00 rows pass
    // explicit ids for that reason.
    QVariantMap row{{"id", QStringLiteral("%1-%2").arg(day.toString(Qt::ISODate), time.toString())},
                    {"appointment_date",
                     QDateTime(day, time, *kCostaRica).toUTC().toString(Qt::ISODateWithMs)},
                    {"duration", minutes},
                    {"status", "confirmed"}};
    // QVariantMap::insert of a map replaces the keys both maps hold, so `more` overrides defaults
    // such as the confirmed status or the generated id.
    row.insert(more);
    return row;
}

// The providers come in the controller's order: everybody, me, then each person. s2 has no name,
// so its block falls back to the role word, and s3 is a collaborator.
agenda::Viewer ownerWithStaff()
{
    return {.userId = "me",
            .isOwner = true,
            .providers = {{ProviderFilter{}, {}, {}},
                          {{ProviderFilter::Kind::Me, {}}, {}, {}},
                          {ProviderFilter::person("s1"), "Ana", "employee"},
                          {ProviderFilter::person("s2"), "", "employee"},
                          {ProviderFilter::person("s3"), "Lu", "collaborator"}},
            .zone = kCostaRica};
}

// Every case reads the French texts unless it says otherwise.
class AgendaRules : public ::testing::Test {
protected:
    // AppLanguage is one shared instance, so each case resets it: "ci" gives the French texts and
    // "cr" the Spanish, and a case that switches would otherwise leave the next case in Spanish.
    void SetUp() override { AppLanguage::instance()->setMarketId(QStringLiteral("ci")); }
};

} // namespace

// Tuesday 3 March sits in the week from Monday 2 to Sunday 8, which gives the week title its two
// ends.
TEST_F(AgendaRules, RangeTitlesEndWithTheWeeksSundayAndAMonthStepGoesToTheFirst)
{
    const QDate tuesday(2026, 3, 3);
    EXPECT_EQ(agenda::rangeTitle(View::Day, CalendarController::daysOf(View::Day, tuesday, tuesday)),
              "Mardi 3 mars 2026");
    EXPECT_EQ(agenda::rangeTitle(View::Week, CalendarController::daysOf(View::Week, tuesday, tuesday)),
              "2 mars – 8 mars 2026");
    EXPECT_EQ(agenda::rangeTitle(View::Month, CalendarController::daysOf(View::Month, tuesday, tuesday)),
              "Mars 2026");

    // 31 January is chosen because a month step would otherwise need clamping to February's last
    // day; the step lands on the 1st both forward and back.
    const QDate january31(2026, 1, 31);
    EXPECT_EQ(CalendarController::shiftedDay(View::Month, january31, 1), QDate(2026, 2, 1));
    EXPECT_EQ(CalendarController::shiftedDay(View::Month, january31, -1), QDate(2025, 12, 1));
    // A week step keeps the weekday: Saturday 31 January plus 7 days is Saturday 7 February.
    EXPECT_EQ(CalendarController::shiftedDay(View::Week, january31, 1), QDate(2026, 2, 7));
    EXPECT_EQ(CalendarController::shiftedDay(View::Day, january31, 1), QDate(2026, 2, 1));
}

TEST_F(AgendaRules, GridHoursWidenToTheDaysAppointments)
{
    const QDate day(2030, 3, 11);
    struct Case {
        const char *name;
        QVariantList appointments;
        std::pair<int, int> hours;
    };
    // Without appointments the grid runs 8 to 20. The end rounds up to the next hour: 19:30 plus
    // 90 minutes ends exactly at 21:00 and gives 21, while plus 100 minutes ends at 21:10 and
    // gives 22. The start rounds down, so 7:15 gives 7. An appointment at 23:00 running past
    // midnight changes neither end.
    const QList<Case> cases{
        {"none", {}, {8, 20}},
        {"endsAtNineExactly", {at(day, QTime(19, 30), 90)}, {8, 21}},
        {"endsPastNine", {at(day, QTime(19, 30), 100)}, {8, 22}},
        {"startsAtSevenFifteen", {at(day, QTime(7, 15), 30)}, {7, 20}},
        {"cancelledCountsToo", {at(day, QTime(6, 0), 30, {{"status", "cancelled"}})}, {6, 20}},
        {"afterMidnightDoesNotWiden", {at(day, QTime(23, 0), 120)}, {8, 20}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(agenda::gridHours({c.appointments}, kCostaRica), c.hours) << c.name;
}

TEST_F(AgendaRules, BlocksTakeTheirProvidersToneAndTimedUnavailabilityBecomesABlock)
{
    const QDate thursday(2030, 3, 14);
    const agenda::Viewer viewer = ownerWithStaff();
    const QVariantList appointments{
        at(thursday, QTime(9, 0), 30, {{"employee_id", "me"}, {"client_name", "Awa"}}),
        at(thursday, QTime(10, 0), 30, {{"employee_id", "s1"}, {"service_name", "Coupe"}}),
        at(thursday, QTime(11, 0), 30, {{"employee_id", "s2"}, {"is_loyalty_reward", true}}),
        at(thursday, QTime(12, 0), 30, {{"employee_id", "s3"}}),
        at(thursday, QTime(13, 0), 30, {{"employee_id", "gone"}}),
        at(thursday, QTime(14, 0), 30, {{"employee_id", "s1"}, {"status", "cancelled"}}),
    };
    // Only the first rule can become a block. The 15:00–15:00 rule has no length, "9h" is not a
    // readable clock, and the full-day rule is not a timed block, as the count of seven below
    // shows.
    const QVariantList rules{
        QVariantMap{{"type", "recurring"}, {"days", QVariantList{"thursday"}},
                    {"start_time", "12:00"}, {"end_time", "14:00"}},
        QVariantMap{{"type", "recurring"}, {"days", QVariantList{"thursday"}},
                    {"start_time", "15:00"}, {"end_time", "15:00"}},
        QVariantMap{{"type", "recurring"}, {"days", QVariantList{"thursday"}},
                    {"start_time", "9h"}, {"end_time", "10:00"}},
        QVariantMap{{"type", "recurring"}, {"days", QVariantList{"thursday"}},
                    {"full_day", true}, {"start_time", "08:00"}, {"end_time", "18:00"}},
    };
    // Collects the id of each row whose block's onTap is called.
    QStringList tapped;
    // The 10:00 appointment of s1 is the selected one, so only that block is marked selected.
    const QString selected = appointments[1].toMap().value("id").toString();
    const QList<DuruvavGridEvent> blocks = agenda::gridBlocksOf(
        thursday, appointments, rules, viewer, selected,
        [&tapped](const QVariantMap &a) { tapped.append(a.value("id").toString()); });
    // Six appointment blocks, in the rows' order, then the single timed unavailability.
    ASSERT_EQ(blocks.size(), 7);
    EXPECT_EQ(blocks[0].tone, DuruvavEventTone::provider(0)); // me: green
    EXPECT_EQ(blocks[1].tone, DuruvavEventTone::provider(1)); // first staff member: gold
    EXPECT_EQ(blocks[2].tone, DuruvavEventTone::provider(2)); // second: blue
    // Person tones cycle through three: s3, the third person, comes back to provider(0), and the
    // unknown "gone" gets provider(1).
    EXPECT_EQ(blocks[3].tone, DuruvavEventTone::provider(0)); // third: green again
    EXPECT_EQ(blocks[4].tone, DuruvavEventTone::provider(1)); // not among them: gold
    EXPECT_EQ(blocks[5].tone, DuruvavEventTone::neutral());   // cancelled
    // Neutral like an unavailable time, yet told apart: struck through and badged.
    EXPECT_TRUE(blocks[5].struckOut);
    EXPECT_EQ(blocks[5].badge, QString("Annulé"));
    EXPECT_FALSE(blocks[4].struckOut);
    EXPECT_EQ(blocks[0].title, "Awa");
    EXPECT_EQ(blocks[0].subtitle, std::nullopt) << "no service, the owner's own";
    EXPECT_EQ(blocks[1].subtitle, QString("Coupe · Ana"));
    EXPECT_EQ(blocks[2].subtitle, QString("Employé"));
    EXPECT_EQ(blocks[2].badge, QString("Fidélité"));
    // Here the unselected 9:00 appointment shows only its start, while the selected 10:00 one
    // shows its start and end.
    EXPECT_EQ(blocks[0].timeLabel, "09:00");
    EXPECT_TRUE(blocks[1].selected);
    EXPECT_EQ(blocks[1].timeLabel, "10:00 – 10:30");
    // The row is stored in UTC; the block's start is the salon's wall clock, 9:00 in Costa Rica.
    EXPECT_EQ(blocks[0].start.time(), QTime(9, 0)) << "the salon's wall clock";

    const DuruvavGridEvent &pause = blocks[6];
    // From 12:00 to 14:00 is 120 minutes.
    EXPECT_EQ(pause.durationMinutes, 120);
    EXPECT_EQ(pause.start.time(), QTime(12, 0));
    EXPECT_EQ(pause.timeLabel, "12:00 – 14:00");
    EXPECT_EQ(pause.title, "Indisponible");
    EXPECT_EQ(pause.tone, DuruvavEventTone::neutral());
    EXPECT_FALSE(pause.struckOut);
    EXPECT_EQ(pause.badge, std::nullopt);
    EXPECT_FALSE(pause.onTap) << "an unavailability opens nothing";

    // blocks[3] is s3's 12:00 appointment, so its callback receives that row.
    blocks[3].onTap();
    EXPECT_EQ(tapped, QStringList{appointments[3].toMap().value("id").toString()});
}

// Five rows become four blocks. g1 and g2 share a service and an instant, so they form one group,
// and the cancelled g2 still belongs to it. "other" is at the same instant but has another
// service. The 15:00 row carries a "service" key and no service_id.
TEST_F(AgendaRules, SameServiceAndInstantIsOneGroupAndTheNextIsTheFirstSingleAfterNow)
{
    const QDate day(2030, 3, 11);
    const QVariantList list{
        at(day, QTime(9, 0), 30, {{"service_id", "coupe"}}),
        at(day, QTime(11, 0), 60, {{"service_id", "atelier"}, {"id", "g1"}}),
        at(day, QTime(11, 0), 60, {{"service_id", "atelier"}, {"id", "g2"}, {"status", "cancelled"}}),
        at(day, QTime(11, 0), 60, {{"service_id", "coupe"}, {"id", "other"}}),
        at(day, QTime(15, 0), 30, {{"service", "Barbe"}}),
    };
    const QList<QVariantList> blocks = agenda::groupBlocksOf(list);
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[1].size(), 2);
    EXPECT_EQ(agenda::activeCount(blocks[1]), 1) << "the cancelled participant is not counted";
    EXPECT_EQ(blocks[2].size(), 1) << "another service at the same instant is its own card";

    // "Now" is taken on the salon's wall clock, like the appointments.
    const auto now = [&day](int hour) { return QDateTime(day, QTime(hour, 0), *kCostaRica); };
    EXPECT_EQ(agenda::nextBlockIndex(blocks, now(8), kCostaRica), 0);
    // At 10:00 block 1 is the first still ahead but holds two rows, so the 11:00 single at index 2
    // is next. At 16:00 nothing is ahead, and a list holding only a group has no next.
    EXPECT_EQ(agenda::nextBlockIndex(blocks, now(10), kCostaRica), 2) << "the group is skipped";
    EXPECT_EQ(agenda::nextBlockIndex(blocks, now(16), kCostaRica), -1);
    const QList<QVariantList> onlyGroup{blocks[1]};
    EXPECT_EQ(agenda::nextBlockIndex(onlyGroup, now(8), kCostaRica), -1);
}

TEST_F(AgendaRules, ClockTextsAreReadOnlyWhenBothPartsAreNumbers)
{
    const QDate day(2030, 3, 11);
    EXPECT_EQ(agenda::clockOn(day, "12:30", kCostaRica), QDateTime(day, QTime(12, 30), *kCostaRica));
    // Each text fails: no colon, a part that is not a number, an empty text, and 25:00, whose hour
    // is out of range.
    for (const char *text : {"12", "ab:30", "12:xx", "", "25:00"})
        EXPECT_FALSE(agenda::clockOn(day, text, kCostaRica)) << text;
}

TEST_F(AgendaRules, WorkerNamesAreShownToTheOwnerForStaffAppointmentsOnly)
{
    agenda::Viewer viewer = ownerWithStaff();
    const QVariantMap mine{{"employee_id", "me"}};
    const QVariantMap ana{{"employee_id", "s1"}};
    EXPECT_EQ(agenda::workerNameOf(mine, viewer), "Moi");
    EXPECT_EQ(agenda::workerNameOf(ana, viewer), "Ana");
    EXPECT_EQ(agenda::workerNameOf({}, viewer), "Inconnu");
    EXPECT_FALSE(agenda::showsWorker(mine, "Moi", viewer));
    EXPECT_TRUE(agenda::showsWorker(ana, "Ana", viewer));
    // Only the owner flag changes; the providers and the row stay the same.
    viewer.isOwner = false;
    EXPECT_FALSE(agenda::showsWorker(ana, "Ana", viewer)) << "staff never see the provider";
}

// An appointment the system closed (completed, missed) never reads as one still to confirm.
TEST_F(AgendaRules, EachStatusHasItsOwnWordsInBothLanguages)
{
    struct Case {
        const char *status;
        QString french;
        QString spanish;
        // Pointer to the theme colour each status is expected to use, compared with the look's
        // ink.
        QColor AppThemeColors::*ink;
    };
    const Case cases[] = {
        {"confirmed", "Confirmé", "Confirmado", &AppThemeColors::accentStrong},
        {"cancelled", "Annulé", "Cancelado", &AppThemeColors::danger},
        {"completed", "Terminé", "Completada", &AppThemeColors::success},
        {"no_show", "Non présenté", "No presentado", &AppThemeColors::warning},
        {"pending", "À confirmer", "Por confirmar", &AppThemeColors::warning},
        {"", "À confirmer", "Por confirmar", &AppThemeColors::warning},
    };
    // The French look is read before switching to "cr", so each pass checks both languages. The
    // pass ends on Spanish, and SetUp restores French for the next case.
    for (const Case &c : cases) {
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        const agenda::StatusLook french = agenda::statusLookOf(c.status);
        AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
        EXPECT_EQ(agenda::statusLookOf(c.status).text, c.spanish) << c.status;
        EXPECT_EQ(french.text, c.french) << c.status;
        EXPECT_EQ(french.ink, c.ink) << c.status;
    }
}

// 25 February 2030 is the Monday before Friday 1 March. The month page therefore runs five full
// weeks to Sunday 31 March, 35 days.
TEST_F(AgendaRules, CalendarPagesRunFromMondayAndTurnByTheirFormat)
{
    // March 2030 starts on a Friday and ends on a Sunday.
    const QDate march12(2030, 3, 12);
    const QList<QDate> month = DuruvavMonthCalendar::pageOf(Format::Month, march12);
    EXPECT_EQ(month.first(), QDate(2030, 2, 25));
    EXPECT_EQ(month.last(), QDate(2030, 3, 31));
    const QList<QDate> twoWeeks = DuruvavMonthCalendar::pageOf(Format::TwoWeeks, march12);
    // The two-week page starts on the Monday of the 12th's week, 11 March.
    EXPECT_EQ(twoWeeks.first(), QDate(2030, 3, 11));
    EXPECT_EQ(twoWeeks.size(), 14);
    EXPECT_EQ(DuruvavMonthCalendar::pageOf(Format::Week, march12).size(), 7);

    EXPECT_EQ(DuruvavMonthCalendar::turnedPage(Format::Month, QDate(2030, 1, 31), 1),
              QDate(2030, 2, 1));
    // Turning returns the next page's Monday, not the day moved by the page's length: 11 March
    // plus 14 days is 25 March, while 12 plus 14 would be 26. Turning a week back from the 12th
    // gives Monday 4 March.
    EXPECT_EQ(DuruvavMonthCalendar::turnedPage(Format::TwoWeeks, march12, 1), QDate(2030, 3, 25));
    EXPECT_EQ(DuruvavMonthCalendar::turnedPage(Format::Week, march12, -1), QDate(2030, 3, 4));
}

TEST_F(AgendaRules, CountsFollowEachLanguagesPlurals)
{
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    // The texts are taken again after each market switch rather than through the earlier
    // reference.
    const AppLocalizations &es = AppLocalizationsX::l10n();
    EXPECT_EQ(es.agendaDayCount(1), "1 cita");
    EXPECT_EQ(es.agendaDayCount(3), "3 citas");
    EXPECT_EQ(es.agendaAppointmentCount(0), "Sin citas");
    EXPECT_EQ(es.agendaParticipants(2), "2 participantes");
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    const AppLocalizations &fr = AppLocalizationsX::l10n();
    EXPECT_EQ(fr.agendaDayCount(1), "1 RDV");
    // French "RDV" stays the same in the plural, while Spanish adds the plural ending; zero reads
    // as a phrase of its own in both languages.
    EXPECT_EQ(fr.agendaDayCount(3), "3 RDV");
    EXPECT_EQ(fr.agendaAppointmentCount(0), "Aucun rendez-vous");
    EXPECT_EQ(fr.agendaAppointmentCount(2), "2 rendez-vous");
    EXPECT_EQ(fr.agendaParticipants(1), "1 participant");
}
