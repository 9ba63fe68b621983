#pragma once

// The order of a professional's services list: services sorted by group, position in the
// group and name; groups in the order the professional chose (unnamed last, chosen ones
// first, the rest by text); the positions written after a drag inside a group.
//
//   const QList<ServiceGroup> groups = groupedServices(sortedServices(rows), groupOrder);
//   const QVariantList moved = reorderedGroup(groups.first().services, 0, 2);
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace brisq::shared {

// A service's position when it was never placed: after every placed one of its group.
inline constexpr int kUnplacedSortOrder = 9999;

// A service map's group key: its "group" trimmed, "" when it has none (the unnamed group).
QString groupKeyOf(const QVariantMap &service);

// Sorted by group key (text order, the unnamed group first), then `sortOrder` (a missing one
// is kUnplacedSortOrder), then name (text order; a missing name is "").
QVariantList sortedServices(QVariantList services);

// The group keys in the chosen order: named keys before the unnamed one, keys of groupOrder
// by their position there and before the others, the others by text.
QStringList sortedGroupKeys(QStringList keys, const QStringList &groupOrder);

struct ServiceGroup {
    QString key;
    QVariantList services; // in list order
};

// The sorted services split by group key, the groups in the chosen order.
QList<ServiceGroup> groupedServices(const QVariantList &sorted, const QStringList &groupOrder);

// The named groups' keys in the chosen order (what the group order sheet edits).
QStringList namedGroupKeys(const QList<ServiceGroup> &groups);

// The group's services with the one at `from` moved to `to` (counted after its removal),
// each a copy whose `sortOrder` is its new position 0, 1, 2, …. Out-of-range positions
// change nothing but the numbering.
QVariantList reorderedGroup(QVariantList groupServices, int from, int to);

// The whole list after that move: the other groups' services in their order, then the
// renumbered group.
QVariantList withGroupReordered(const QVariantList &services, const QString &groupKey, int from,
                                int to);

} // namespace brisq::shared
