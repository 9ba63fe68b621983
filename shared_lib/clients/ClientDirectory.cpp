/*
 * Gives each directory entry its answers at an instant (days away, segment, upcoming birthday,
 * average basket), builds the case-folded name key, and sorts and filters the list. sortClients
 * orders by the chosen key and breaks ties with sortKey. visibleClients and segmentCounts build
 * one SalonClock in now's zone and reuse it through segmentOn for every entry. The member
 * segment() instead converts through atSalon on each call. Both paths classify through segmentOf,
 * so the segment rule is kept in one place.
 */
#include "shared_lib/clients/ClientDirectory.h"

#include "shared_lib/config/MarketTime.h"
#include "shared_lib/search/SearchFolding.h"

#include <algorithm>

namespace brisq::shared {

namespace {

// Recency stands in a visit of 1 January 1970 for none.
QDateTime recencyKey(const DirectoryClient &client)
{
    // Built once. A client without a visit sorts as if last seen at this instant, so such clients
    // come first when ascending and last when descending.
    static const QDateTime none(QDate(1970, 1, 1), QTime(0, 0));
    return client.lastPast.value_or(none);
}

// Negative, zero or positive as a comes before, with or after b by the sort's key.
int compareKeys(const DirectoryClient &a, const DirectoryClient &b, DirectorySort sort)
{
    // A three-way result built from operator< alone, so the same lambda serves the int visits, the
    // double amount and the QDateTime recency.
    auto order = [](const auto &x, const auto &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (sort) {
    case DirectorySort::Appointments:
        return order(a.visitCount, b.visitCount);
    case DirectorySort::Spent:
        return order(a.spent, b.spent);
    case DirectorySort::Recency:
        return order(recencyKey(a), recencyKey(b));
    }
    // Reached only for a value outside the enum; the sort then orders those entries by name alone.
    return 0;
}

// The segment of a client last seen `daysAway` days ago (none: never).
ClientSegment segmentOf(const DirectoryClient &client, std::optional<int> daysAway)
{
    // Strictly greater: 90 days away is not yet at risk, but 91 is. At risk is checked before
    // loyal, so a client with 12 visits last seen 100 days ago is AtRisk.
    if (daysAway && *daysAway > DirectoryClient::atRiskAfterDays)
        return ClientSegment::AtRisk;
    if (client.visitCount >= DirectoryClient::loyalFromVisits)
        return ClientSegment::Loyal;
    return ClientSegment::Newcomer;
}

// The segment at `now` for lists of many entries: the clock converts each last visit at the
// cost of arithmetic.
ClientSegment segmentOn(const DirectoryClient &client, const QDate &today, SalonClock &clock)
{
    if (!client.lastPast)
        return segmentOf(client, std::nullopt);
    // Converts through the shared clock rather than atSalon. A last visit dated after today gives
    // a negative count, which never makes a client at risk.
    return segmentOf(client, int(clock.at(*client.lastPast).date().daysTo(today)));
}

} // namespace

std::optional<int> DirectoryClient::daysSinceLast(const QDateTime &now) const
{
    if (!lastPast)
        return std::nullopt;
    // Counts calendar days in now's zone, not 24-hour spans: a visit at 23:00 with now at 01:00
    // the next day gives 1.
    return int(atSalon(*lastPast, zoneOf(now)).date().daysTo(now.date()));
}

ClientSegment DirectoryClient::segment(const QDateTime &now) const
{
    return segmentOf(*this, daysSinceLast(now));
}

bool DirectoryClient::hasBirthdaySoon(const QDateTime &now) const
{
    if (!birthday)
        return false;
    const QDate today = now.date();
    // Checks the 8 dates from today to today + 7 inclusive, so a year change is handled: on 28
    // December a 2 January birthday matches at i = 5. A 29 February birthday matches only when one
    // of those dates exists, that is in a leap year.
    for (int i = 0; i <= birthdaySoonDays; ++i) {
        const QDate day = today.addDays(i);
        if (day.month() == birthday->month && day.day() == birthday->day)
            return true;
    }
    return false;
}

double DirectoryClient::averageBasket() const
{
    // Guards the division for an entry with no visit. Otherwise, for example, 300 spent over 4
    // visits gives 75.
    return visitCount == 0 ? 0 : spent / visitCount;
}

DirectoryClient directoryClient(QString id, QString name, int visitCount, double spent,
                                std::optional<QDateTime> lastPast)
{
    DirectoryClient client;
    client.id = std::move(id);
    // The name is trimmed before both keys are derived, so search and sort ignore the spaces
    // around it.
    client.name = name.trimmed();
    client.visitCount = visitCount;
    client.spent = spent;
    client.lastPast = std::move(lastPast);
    client.searchKey = normalizeForSearch(client.name);
    client.sortKey = clientNameSortKey(client.name);
    return client;
}

QString clientNameSortKey(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // Joins a surrogate pair into one code point so characters outside the BMP are folded
        // whole. A lone surrogate is folded on its own.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        const char32_t folded = QChar::toCaseFolded(c);
        // A folded code point may need two UTF-16 units, so the key's length can differ from the
        // name's; the reserve is only a hint.
        if (QChar::requiresSurrogates(folded)) {
            key.append(QChar(QChar::highSurrogate(folded)));
            key.append(QChar(QChar::lowSurrogate(folded)));
        } else {
            key.append(QChar(char16_t(folded)));
        }
    }
    return key;
}

void sortClients(QList<DirectoryClient> &clients, DirectorySort sort, bool ascending)
{
    // Stable, so entries equal on both the key and the name key keep their incoming order.
    std::stable_sort(clients.begin(), clients.end(),
                     [sort, ascending](const DirectoryClient &a, const DirectoryClient &b) {
                         const int byKey = compareKeys(a, b, sort);
                         if (byKey != 0)
                             return ascending ? byKey < 0 : byKey > 0;
                         // Ties always go A to Z by folded name, whatever the direction of the
                         // key.
                         return a.sortKey < b.sortKey;
                     });
}

QList<DirectoryClient> visibleClients(const QList<DirectoryClient> &clients, const QString &search,
                                      std::optional<ClientSegment> filter, const QDateTime &now)
{
    // Normalized once for the whole list. A blank search normalizes to empty, and then the text
    // test is skipped.
    const QString query = normalizeForSearch(search);
    SalonClock clock(zoneOf(now));
    QList<DirectoryClient> shown;
    for (const DirectoryClient &client : clients) {
        if (!query.isEmpty() && !client.searchKey.contains(query))
            continue;
        if (filter && segmentOn(client, now.date(), clock) != *filter)
            continue;
        shown.append(client);
    }
    return shown;
}

QMap<ClientSegment, int> segmentCounts(const QList<DirectoryClient> &clients, const QDateTime &now)
{
    QMap<ClientSegment, int> counts;
    // Seeds every segment at zero, so a segment with no entry is still present.
    for (ClientSegment segment : allClientSegments)
        counts.insert(segment, 0);
    SalonClock clock(zoneOf(now));
    for (const DirectoryClient &client : clients)
        ++counts[segmentOn(client, now.date(), clock)];
    return counts;
}

} // namespace brisq::shared
