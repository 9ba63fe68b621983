#include "shared_lib/catalogue/ServiceOrder.h"

#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {

namespace key = tables::services::legacy;

int sortOrderOf(const QVariantMap &service)
{
    const std::optional<double> order = detail::storedNumber(service.value(key::sortOrder));
    return order && std::isfinite(*order) ? int(*order) : kUnplacedSortOrder;
}

QString nameOf(const QVariantMap &service)
{
    return detail::storedText(service.value(key::name)).value_or(QString());
}

} // namespace

QString groupKeyOf(const QVariantMap &service)
{
    return detail::storedText(service.value(key::group)).value_or(QString()).trimmed();
}

QVariantList sortedServices(QVariantList services)
{
    std::stable_sort(services.begin(), services.end(), [](const QVariant &a, const QVariant &b) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        if (const int byGroup = QString::compare(groupKeyOf(left), groupKeyOf(right)); byGroup)
            return byGroup < 0;
        if (const int l = sortOrderOf(left), r = sortOrderOf(right); l != r)
            return l < r;
        return QString::compare(nameOf(left), nameOf(right)) < 0;
    });
    return services;
}

QStringList sortedGroupKeys(QStringList keys, const QStringList &groupOrder)
{
    std::stable_sort(keys.begin(), keys.end(), [&groupOrder](const QString &a, const QString &b) {
        if (a.isEmpty() || b.isEmpty())
            return b.isEmpty() && !a.isEmpty();
        const qsizetype ia = groupOrder.indexOf(a);
        const qsizetype ib = groupOrder.indexOf(b);
        if (ia >= 0 && ib >= 0)
            return ia < ib;
        if (ia >= 0 || ib >= 0)
            return ia >= 0;
        return QString::compare(a, b) < 0;
    });
    return keys;
}

QList<ServiceGroup> groupedServices(const QVariantList &sorted, const QStringList &groupOrder)
{
    QStringList keys;
    QHash<QString, QVariantList> byKey;
    for (const QVariant &service : sorted) {
        const QString groupKey = groupKeyOf(service.toMap());
        if (!byKey.contains(groupKey))
            keys.append(groupKey);
        byKey[groupKey].append(service);
    }
    QList<ServiceGroup> groups;
    for (const QString &groupKey : sortedGroupKeys(keys, groupOrder))
        groups.append({groupKey, byKey.value(groupKey)});
    return groups;
}

QStringList namedGroupKeys(const QList<ServiceGroup> &groups)
{
    QStringList keys;
    for (const ServiceGroup &group : groups) {
        if (!group.key.isEmpty())
            keys.append(group.key);
    }
    return keys;
}

QVariantList reorderedGroup(QVariantList groupServices, int from, int to)
{
    if (from >= 0 && from < groupServices.size()) {
        const QVariant moved = groupServices.takeAt(from);
        groupServices.insert(std::clamp(to, 0, int(groupServices.size())), moved);
    }
    for (int i = 0; i < groupServices.size(); ++i) {
        QVariantMap service = groupServices.at(i).toMap();
        service.insert(key::sortOrder, i);
        groupServices[i] = service;
    }
    return groupServices;
}

QVariantList withGroupReordered(const QVariantList &services, const QString &groupKey, int from,
                                int to)
{
    QVariantList others;
    QVariantList group;
    for (const QVariant &service : services)
        (groupKeyOf(service.toMap()) == groupKey ? group : others).append(service);
    return others + reorderedGroup(group, from, to);
}

} // namespace brisq::shared
