// The directory's rules without a backend: segments, birthdays, order, search, and the CSV
// file with its quoting and formula neutralisation.
#include "shared_lib/clients/ClientDirectory.h"
#include "shared_lib/clients/ClientDirectoryCsv.h"
#include "tests/shared_lib/core/TestDoubles.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>

using namespace brisq::shared;

namespace {

// A fixed local now, so the day counts in these tests do not depend on the day they run.
const QDateTime kNow(QDate(2026, 12, 28), QTime(15, 0)); // local time

// Builds a client whose id and name are both the given name. The last visit, if any, is at 09:30
// that many calendar days before kNow's date, so the counts are whole days whatever the hour.
DirectoryClient visited(const QString &name, int visits, double spent,
                        std::optional<int> daysAgo = std::nullopt)
{
    std::optional<QDateTime> last;
    if (daysAgo)
        last = QDateTime(kNow.date().addDays(-*daysAgo), QTime(9, 30));
    return directoryClient(name, name, visits, spent, last);
}

QStringList namesOf(const QList<DirectoryClient> &clients)
{
    QStringList names;
    for (const DirectoryClient &c : clients)
        names.append(c.name);
    return names;
}

} // namespace

TEST(ClientDirectoryRules, SegmentFromDaysAwayThenVisits)
{
    struct Case {
        const char *name;
        int visits;
        std::optional<int> daysAgo;
        ClientSegment segment;
    };
    // Days away decide first: more than 90 days away is at risk whatever the visits, as the
    // twelve-visit case shows. Otherwise five visits or more are loyal and fewer are newcomer,
    // with or without a last visit.
    const Case cases[] = {
        {"ninety_days_away_is_not_at_risk", 1, 90, ClientSegment::Newcomer},
        {"ninety_one_days_away_is_at_risk", 1, 91, ClientSegment::AtRisk},
        {"regular_away_too_long_is_at_risk", 12, 91, ClientSegment::AtRisk},
        {"five_visits_without_date_is_loyal", 5, std::nullopt, ClientSegment::Loyal},
        {"four_visits_is_newcomer", 4, 3, ClientSegment::Newcomer},
        {"visit_today", 5, 0, ClientSegment::Loyal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visited("x", c.visits, 0, c.daysAgo).segment(kNow), c.segment);
    }
    // A visit yesterday at 09:30 is one day before 15:00 today; no visit gives no count.
    EXPECT_EQ(visited("x", 1, 0, 1).daysSinceLast(kNow), 1);
    EXPECT_FALSE(visited("x", 1, 0).daysSinceLast(kNow));
}

TEST(ClientDirectoryRules, BirthdaySoonIsTodayAndTheSevenNextDaysAcrossTheYearsEnd)
{
    struct Case {
        const char *name;
        QDate now;
        int month, day;
        bool soon;
    };
    // The window is today and the next seven days. From 28 December, 4 January is seven days on
    // and 5 January eight. 29 February is four days on from 25 February 2028 but does not exist in
    // 2027. Now is set at 23:59, so only its date matters.
    const Case cases[] = {
        {"today", QDate(2026, 12, 28), 12, 28, true},
        {"seven_days_on_in_the_new_year", QDate(2026, 12, 28), 1, 4, true},
        {"eight_days_on", QDate(2026, 12, 28), 1, 5, false},
        {"yesterday", QDate(2026, 12, 28), 12, 27, false},
        {"leap_day_in_a_leap_year", QDate(2028, 2, 25), 2, 29, true},
        {"leap_day_in_a_common_year", QDate(2027, 2, 25), 2, 29, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DirectoryClient client = visited("x", 1, 0);
        client.birthday = ClientBirthday{c.month, c.day};
        EXPECT_EQ(client.hasBirthdaySoon(QDateTime(c.now, QTime(23, 59))), c.soon);
    }
    // A client with no birthday is never soon.
    EXPECT_FALSE(visited("x", 1, 0).hasBirthdaySoon(kNow));
}

// Days are counted on the salon's calendar: `now` is its wall clock in Costa Rica while the
// machine keeps Tokyo's time, 15 hours ahead. A visit at 23:30 on 9 January at the salon (14:30
// on the 10th in Tokyo) is 91 days before 00:30 on 10 April there (15:30 in Tokyo, 90 days on):
// at risk, in the entry, its segment count and the list's filter alike. A birthday on 9 April
// is still today at 20:00 on the 9th at the salon, when Tokyo is on the 10th.
TEST(ClientDirectoryRules, DaysAreCountedOnTheSalonsCalendar)
{
    const brisq::test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QTimeZone costaRica("America/Costa_Rica");
    const QDateTime now(QDate(2030, 4, 10), QTime(0, 30), costaRica);
    const DirectoryClient client =
        directoryClient("c", "Ana", 1, 0, QDateTime(QDate(2030, 1, 10), QTime(5, 30), Qt::UTC));
    EXPECT_EQ(client.daysSinceLast(now), 91);
    EXPECT_EQ(client.segment(now), ClientSegment::AtRisk);
    // The list helpers take the same now and must agree with the entry's own count.
    EXPECT_EQ(segmentCounts({client}, now).value(ClientSegment::AtRisk), 1);
    EXPECT_EQ(namesOf(visibleClients({client}, "", ClientSegment::AtRisk, now)),
              QStringList{"Ana"});

    DirectoryClient birthday = visited("b", 1, 0);
    birthday.birthday = ClientBirthday{4, 9};
    EXPECT_TRUE(birthday.hasBirthdaySoon(QDateTime(QDate(2030, 4, 9), QTime(20, 0), costaRica)));
}

// Every half hour over the days around the clock changes of zones with and without summer
// time: a visit's day is the one the salon's clock gives, in the entry and in the lists, which
// read many entries through one clock. `now` is 00:10 in the zone 91 days after the middle day,
// so the visits of that day and the day before are at risk and those of the day after are not.
TEST(ClientDirectoryRules, ListsCountDaysAsTheEntryAcrossClockChanges)
{
    struct Case {
        const char *zone;
        QDate around;
    };
    const Case cases[] = {
        {"Europe/Paris", QDate(2026, 3, 29)},    {"Europe/Paris", QDate(2026, 10, 25)},
        {"America/Santiago", QDate(2026, 4, 5)}, {"America/Santiago", QDate(2026, 9, 6)},
        {"Pacific/Chatham", QDate(2026, 4, 5)},  {"America/Costa_Rica", QDate(2026, 3, 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        const QTimeZone zone(c.zone);
        const QDateTime now(c.around.addDays(91), QTime(0, 10), zone);
        const QDateTime first(c.around.addDays(-1), QTime(0, 0), Qt::UTC);
        QList<DirectoryClient> clients;
        QStringList atRisk;
        // 144 half-hour steps span three UTC days, starting at 00:00 on the day before the middle
        // day. The expected days come from converting each visit to the zone and counting calendar
        // dates, apart from the code under test.
        for (int step = 0; step < 3 * 48; ++step) {
            const QDateTime visit = first.addSecs(step * 1800);
            const QString name = QString::number(step);
            clients.append(directoryClient(name, name, 1, 0, visit));
            const int days = int(visit.toTimeZone(zone).date().daysTo(now.date()));
            ASSERT_EQ(clients.last().daysSinceLast(now), days) << visit.toString().toStdString();
            // At risk means strictly more than atRiskAfterDays.
            if (days > DirectoryClient::atRiskAfterDays)
                atRisk.append(name);
        }
        // The filter keeps the input order, so the expected names line up with the steps.
        EXPECT_EQ(namesOf(visibleClients(clients, "", ClientSegment::AtRisk, now)), atRisk);
        EXPECT_EQ(segmentCounts(clients, now).value(ClientSegment::AtRisk), atRisk.size());
    }
}

TEST(ClientDirectoryCsv, VisitDaysAreTheSalonsDays)
{
    const brisq::test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QDateTime lateAtTheSalon(QDate(2030, 1, 10), QTime(3, 0), Qt::UTC); // 21:00 on the 9th
    const QList<ExportedClient> rows{{.name = "Ana",
                                      .visitCount = 1,
                                      .spent = 0,
                                      .firstVisit = lateAtTheSalon,
                                      .lastVisit = lateAtTheSalon}};
    // The zone passed in decides the dates written: 03:00 UTC is 21:00 on the 9th in Costa Rica,
    // so both visit cells read 2030-01-09 even though Tokyo, the machine's zone, is on the 10th.
    const QByteArray file =
        clientDirectoryCsv({"a", "b", "c", "d", "e"}, rows, QTimeZone("America/Costa_Rica"));
    EXPECT_TRUE(file.endsWith("\"Ana\",\"1\",\"0.00\",\"2030-01-09\",\"2030-01-09\"\n"))
        << file.toStdString();
}

TEST(ClientDirectoryRules, SortsByKeyThenNameIgnoringCase)
{
    // Traced: by spending, descending gives carl at 900, then Ana and bea tied at 500 going A to
    // Z, then Dora at 100. Ascending flips the keys, but the tie stays Ana before bea. By recency
    // the order is Ana (3 days), bea (10), Dora (40), then carl with no visit. By appointments it
    // is 7, 4, 2, 1.
    QList<DirectoryClient> clients{visited("bea", 2, 500, 10), visited("Ana", 7, 500, 3),
                                   visited("carl", 1, 900), visited("Dora", 4, 100, 40)};
    sortClients(clients, DirectorySort::Spent, false);
    EXPECT_EQ(namesOf(clients), QStringList({"carl", "Ana", "bea", "Dora"}));
    sortClients(clients, DirectorySort::Spent, true);
    EXPECT_EQ(namesOf(clients), QStringList({"Dora", "Ana", "bea", "carl"}));
    // Without a visit counts as the oldest: last when descending, first when ascending.
    sortClients(clients, DirectorySort::Recency, false);
    EXPECT_EQ(namesOf(clients), QStringList({"Ana", "bea", "Dora", "carl"}));
    sortClients(clients, DirectorySort::Recency, true);
    EXPECT_EQ(namesOf(clients), QStringList({"carl", "Dora", "bea", "Ana"}));
    sortClients(clients, DirectorySort::Appointments, false);
    EXPECT_EQ(namesOf(clients), QStringList({"Ana", "Dora", "bea", "carl"}));
}

// The sort compares precomputed keys; they must order any two names as comparing the names
// ignoring case does: French and Spanish names, letters whose folding is not their lower
// case, characters outside the basic plane, and random strings of all of these.
TEST(ClientDirectoryRules, NameSortKeysOrderAsTheNamesIgnoringCase)
{
    QStringList names;
    for (const char *name : {"", "a", "A", "ana", "Ana María", "ÁLVARO", "álvaro", "Élodie",
                             "élodie", "Eloïse", "Émile", "Zoé", "zoe", "Œdipe", "œil", "Ñandú",
                             "núñez", "NUNEZ", "Nuria", "Çelik", "çava", "straße", "STRASSE",
                             "ſ", "s", "µ", "μ", "ς", "σ", "İz", "ız", "Kelvin K", "k",
                             "𐐀", "𐐨", "Ǆ", "ǅ", "ǆ"})
        names.append(QString::fromUtf8(name));
    // The pool mixes single characters with the surrogate pairs of characters outside the basic
    // plane.
    const QString pool = QString::fromUtf8("aAzZéÉñÑçÇœŒßſµςσİı𐐀𐐨ǅ 1-'");
    // A fixed seed, so the random names are the same on every run.
    std::mt19937 random(20261216);
    for (int i = 0; i < 400; ++i) {
        QString text;
        const int length = int(random() % 6);
        for (int c = 0; c < length; ++c) {
            qsizetype at = qsizetype(random() % pool.size());
            // Landing on the second half of a pair steps back to its first half, and a first half
            // takes two units, so no string holds a lone surrogate.
            if (pool.at(at).isLowSurrogate())
                --at;
            text += pool.mid(at, pool.at(at).isHighSurrogate() ? 2 : 1);
        }
        names.append(text);
    }
    // compare may return any magnitude, so only the signs are compared.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const QString &a : names) {
        for (const QString &b : names) {
            // Every ordered pair, each name with itself included, must agree.
            const int byName = QString::compare(a, b, Qt::CaseInsensitive);
            const int byKey = QString::compare(clientNameSortKey(a), clientNameSortKey(b));
            ASSERT_EQ(sign(byKey), sign(byName)) << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(ClientDirectoryRules, SearchIgnoresAccentsCaseAndSurroundingSpaces)
{
    // Segments at kNow: Hélène and the unnamed client are newcomers with one visit each, Helena is
    // loyal with six, and Marc is at risk at 200 days. That gives the counts 1, 2 and 1 checked
    // below.
    const QList<DirectoryClient> clients{visited("Hélène Núñez", 1, 0), visited("Helena Soto", 6, 0),
                                         visited("Marc", 1, 0, 200), visited("", 1, 0)};
    struct Case {
        const char *name;
        QString search;
        std::optional<ClientSegment> filter;
        QStringList shown;
    };
    // "  HELENE " is trimmed and folded to helene, which is not inside "Helena", while "hélén"
    // folds to helen and finds both. "hel" matches both names and the Loyal filter leaves Helena.
    // An empty search keeps the unnamed client.
    const Case cases[] = {
        {"plain_letters_find_accented", "  HELENE ", std::nullopt, {"Hélène Núñez"}},
        {"accented_letters_find_plain", QStringLiteral("hélén"), std::nullopt,
         {"Hélène Núñez", "Helena Soto"}},
        {"inside_the_name", QStringLiteral("NUNEZ"), std::nullopt, {"Hélène Núñez"}},
        {"empty_search_keeps_all", "", std::nullopt, {"Hélène Núñez", "Helena Soto", "Marc", ""}},
        {"segment_filter", "", ClientSegment::AtRisk, {"Marc"}},
        {"search_and_filter", "hel", ClientSegment::Loyal, {"Helena Soto"}},
        {"nothing_matches", "zz", ClientSegment::Loyal, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(namesOf(visibleClients(clients, c.search, c.filter, kNow)), c.shown);
    }
    const QMap<ClientSegment, int> counts = segmentCounts(clients, kNow);
    EXPECT_EQ(counts.value(ClientSegment::Loyal), 1);
    EXPECT_EQ(counts.value(ClientSegment::Newcomer), 2);
    EXPECT_EQ(counts.value(ClientSegment::AtRisk), 1);
}

TEST(ClientDirectoryCsv, QuotesEveryCellAndNeutralisesFormulas)
{
    struct Case {
        const char *name;
        QString typed;
        QString cell;
    };
    const Case cases[] = {
        {"plain", "Ana Mora", "\"Ana Mora\""},
        {"inner_quote_doubled", "Ana \"la\" Mora", "\"Ana \"\"la\"\" Mora\""},
        {"equals", "=1+1", "\"'=1+1\""},
        {"plus", "+50612345678", "\"'+50612345678\""},
        {"minus", "-2+3", "\"'-2+3\""},
        {"at", "@SUM(A1)", "\"'@SUM(A1)\""},
        {"tab", "\t=cmd", "\"'\t=cmd\""},
        {"carriage_return", "\r=cmd", "\"'\r=cmd\""},
        {"formula_with_quote", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"sign_inside_is_kept", "Ana-Lu = 1", "\"Ana-Lu = 1\""},
        {"accents", QStringLiteral("Hélène"), QStringLiteral("\"Hélène\"")},
        {"empty", "", "\"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // inertCsvText puts an apostrophe before text starting with =, +, -, @, a tab or a
        // carriage return. csvCell then quotes the whole cell and doubles inner quotes, so the
        // apostrophe lands inside the quotes. A sign after the first character is left as it is.
        EXPECT_EQ(csvCell(inertCsvText(c.typed)), c.cell);
    }
}

TEST(ClientDirectoryCsv, FileHasTheMarkTheHeaderAndOneLinePerClient)
{
    const QDateTime first(QDate(2025, 3, 1), QTime(10, 0));
    const QList<ExportedClient> rows{
        {.name = "=Bad", .visitCount = 3, .spent = 12500, .firstVisit = first,
         .lastVisit = first.addDays(40)},
        {.name = "", .visitCount = 0, .spent = 0, .firstVisit = std::nullopt, .lastVisit = std::nullopt},
        {.name = QStringLiteral("Núñez"), .visitCount = 1, .spent = 1234567.5, .firstVisit = first,
         .lastVisit = first},
    };
    const QByteArray file = clientDirectoryCsv(
        {"Client", "Rendez-vous", QStringLiteral("Dépense (₡)"), "a", "b"}, rows, std::nullopt);
    // The file opens with a three-byte mark that mid(3) skips below, and its lines end in \n only.
    ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(file.contains('\r'));
    // Every cell is quoted and the "=Bad" name gets its apostrophe. Spending has two decimals and
    // no grouping (1234567.50), and a client without visits gets empty date cells. With no zone
    // given, the dates are those of the given times.
    EXPECT_EQ(QString::fromUtf8(file.mid(3)),
              QStringLiteral("\"Client\",\"Rendez-vous\",\"Dépense (₡)\",\"a\",\"b\"\n"
                             "\"'=Bad\",\"3\",\"12500.00\",\"2025-03-01\",\"2025-04-10\"\n"
                             "\"\",\"0\",\"0.00\",\"\",\"\"\n"
                             "\"Núñez\",\"1\",\"1234567.50\",\"2025-03-01\",\"2025-03-01\"\n"));
    // The file name carries the date as yyyy-MM-dd.
    EXPECT_EQ(clientDirectoryFileName(QDate(2026, 1, 5)), "brisqueval-clients-2026-01-05.csv");
}
