#pragma once

// The salon's client directory as the screens use it: one entry per client, its segment and
// birthday at a given instant, and the sort, search and segment filter of the list. Pure
// functions: the reads are ClientDirectoryService's, the loading ClientDirectoryLoader's.
//
// `now` is the salon's wall clock (an instant in its zone): days are counted on the calendar
// of the zone `now` is expressed in (zoneOf), so the salon's whatever the machine's zone.
//
//   sortClients(clients, DirectorySort::Spent, false);
//   const QList<DirectoryClient> shown = visibleClients(clients, typed, filter, salonNow);
#include "shared_lib/clients/ClientRecordService.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace brisq::shared {

// In the order the screens list them.
enum class ClientSegment { Loyal, Newcomer, AtRisk };
inline constexpr ClientSegment allClientSegments[] = {ClientSegment::Loyal, ClientSegment::Newcomer,
                                                      ClientSegment::AtRisk};

enum class DirectorySort { Appointments, Spent, Recency };

struct DirectoryClient {
    static constexpr int atRiskAfterDays = 90;
    static constexpr int loyalFromVisits = 5;
    static constexpr int birthdaySoonDays = 7;

    QString id; // never empty
    QString name; // trimmed; empty when unknown
    int visitCount = 0;
    double spent = 0;
    std::optional<QDateTime> lastPast; // the instant, in any time spec
    std::optional<ClientBirthday> birthday;
    QString searchKey; // the name folded for search (normalizeForSearch)
    QString sortKey; // the name case-folded: ordered as the name ignoring case (clientNameSortKey)

    // Whole calendar days from the last visit's date to now's, both on now's clock; none
    // without a visit.
    std::optional<int> daysSinceLast(const QDateTime &now) const;
    // At risk after more than 90 days away; else loyal from 5 visits; else a newcomer.
    ClientSegment segment(const QDateTime &now) const;
    // The birthday falls on now's date or one of the seven days after it.
    bool hasBirthdaySoon(const QDateTime &now) const;
    // Spent divided by the visits; 0 without a visit.
    double averageBasket() const;
};

// An entry from its parts (the keys made here).
DirectoryClient directoryClient(QString id, QString name, int visitCount, double spent,
                                std::optional<QDateTime> lastPast);

// The name with each character case-folded: two keys compare as QString::compare of their
// names with Qt::CaseInsensitive does, so a sort compares them as plain text instead of
// folding both names at every comparison.
QString clientNameSortKey(const QString &name);

// In place: by the key (visits, amount, or last visit with none counting as 1970), reversed
// when descending; equal keys by the lower-cased name, A to Z in both directions.
void sortClients(QList<DirectoryClient> &clients, DirectorySort sort, bool ascending);

// The entries, in their order, whose folded name holds the folded search text (accents and
// case ignored, spaces around it dropped) and, with a filter, of that segment at `now`.
QList<DirectoryClient> visibleClients(const QList<DirectoryClient> &clients, const QString &search,
                                      std::optional<ClientSegment> filter, const QDateTime &now);

// How many entries each segment holds at `now` (every segment present, 0 when empty).
QMap<ClientSegment, int> segmentCounts(const QList<DirectoryClient> &clients, const QDateTime &now);

} // namespace brisq::shared
