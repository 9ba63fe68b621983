#include "shared_lib/clients/ClientDirectory.h"

#include "shared_lib/search/SearchFolding.h"
#include "shared_lib/utils/StoredInstant.h"

#include <algorithm>

namespace brisq::shared {

namespace {

// Recency stands in a visit of 1 January 1970 for none.
QDateTime recencyKey(const DirectoryClient &client)
{
    static const QDateTime none(QDate(1970, 1, 1), QTime(0, 0));
    return client.lastPast.value_or(none);
}

// Negative, zero or positive as a comes before, with or after b by the sort's key.
int compareKeys(const DirectoryClient &a, const DirectoryClient &b, DirectorySort sort)
{
    auto order = [](const auto &x, const auto &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (sort) {
    case DirectorySort::Appointments:
        return order(a.visitCount, b.visitCount);
    case DirectorySort::Spent:
        return order(a.spent, b.spent);
    case DirectorySort::Recency:
        return order(recencyKey(a), recencyKey(b));
    }
    return 0;
}

} // namespace

std::optional<int> DirectoryClient::daysSinceLast(const QDateTime &now) const
{
    if (!lastPast)
        return std::nullopt;
    return int(lastPastDay.daysTo(now.toLocalTime().date()));
}

ClientSegment DirectoryClient::segment(const QDateTime &now) const
{
    const std::optional<int> days = daysSinceLast(now);
    if (days && *days > atRiskAfterDays)
        return ClientSegment::AtRisk;
    if (visitCount >= loyalFromVisits)
        return ClientSegment::Loyal;
    return ClientSegment::Newcomer;
}

bool DirectoryClient::hasBirthdaySoon(const QDateTime &now) const
{
    if (!birthday)
        return false;
    const QDate today = now.toLocalTime().date();
    for (int i = 0; i <= birthdaySoonDays; ++i) {
        const QDate day = today.addDays(i);
        if (day.month() == birthday->month && day.day() == birthday->day)
            return true;
    }
    return false;
}

double DirectoryClient::averageBasket() const
{
    return visitCount == 0 ? 0 : spent / visitCount;
}

DirectoryClient directoryClient(QString id, QString name, int visitCount, double spent,
                                std::optional<QDateTime> lastPast)
{
    DirectoryClient client;
    client.id = std::move(id);
    client.name = name.trimmed();
    client.visitCount = visitCount;
    client.spent = spent;
    client.lastPast = std::move(lastPast);
    if (client.lastPast)
        client.lastPastDay = localDateOf(*client.lastPast);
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
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        const char32_t folded = QChar::toCaseFolded(c);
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
    std::stable_sort(clients.begin(), clients.end(),
                     [sort, ascending](const DirectoryClient &a, const DirectoryClient &b) {
                         const int byKey = compareKeys(a, b, sort);
                         if (byKey != 0)
                             return ascending ? byKey < 0 : byKey > 0;
                         return a.sortKey < b.sortKey;
                     });
}

QList<DirectoryClient> visibleClients(const QList<DirectoryClient> &clients, const QString &search,
                                      std::optional<ClientSegment> filter, const QDateTime &now)
{
    const QString query = normalizeForSearch(search);
    QList<DirectoryClient> shown;
    for (const DirectoryClient &client : clients) {
        if (!query.isEmpty() && !client.searchKey.contains(query))
            continue;
        if (filter && client.segment(now) != *filter)
            continue;
        shown.append(client);
    }
    return shown;
}

QMap<ClientSegment, int> segmentCounts(const QList<DirectoryClient> &clients, const QDateTime &now)
{
    QMap<ClientSegment, int> counts;
    for (ClientSegment segment : allClientSegments)
        counts.insert(segment, 0);
    for (const DirectoryClient &client : clients)
        ++counts[client.segment(now)];
    return counts;
}

} // namespace brisq::shared
