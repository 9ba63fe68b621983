/*
 * Lookups over lists of stored service rows: merging lists by id, the shortest duration or hold
 * among services, finding one service by id, and which catalogues a member may book from. Rows
 * arrive as QVariants and are read through toMap. A service without a stored duration counts as
 * kDefaultServiceMinutes inside the loops, while the caller's fallback answers only for an empty
 * list.
 */
#include "shared_lib/catalogue/ServiceLists.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <QSet>

#include <algorithm>

namespace brisq::shared {

namespace svc = tables::services;

QVariantList mergedServicesById(QVariantList first, const QVariantList &more)
{
    // Only the ids in `first` are collected, so rows in `more` that repeat an id among themselves
    // are each appended when that id is absent from `first`.
    QSet<QString> known;
    for (const QVariant &row : std::as_const(first))
        known.insert(row.toMap().value(svc::col::id).toString());
    for (const QVariant &row : more) {
        if (!known.contains(row.toMap().value(svc::col::id).toString()))
            first.append(row);
    }
    return first;
}

int shortestServiceDuration(const QVariantList &services, int fallback)
{
    int shortest = -1;
    for (const QVariant &service : services) {
        const QVariant stored = service.toMap().value(svc::col::duration);
        // A null duration takes kDefaultServiceMinutes; any other value goes through toInt.
        const int minutes = stored.isNull() ? kDefaultServiceMinutes : stored.toInt();
        shortest = shortest < 0 ? minutes : std::min(shortest, minutes);
    }
    return shortest < 0 ? fallback : shortest;
}

int serviceHoldMinutes(const QVariantMap &service, int fallback)
{
    const QVariant minutes = service.value(svc::col::duration);
    // A zero, negative or missing duration uses the fallback: a 0-minute service with a fallback
    // of 30 and a buffer of 10 holds 40.
    const int duration = !minutes.isNull() && minutes.toInt() > 0 ? minutes.toInt() : fallback;
    // Rows carry "buffer_time", the screens' legacy maps "bufferTime".
    const QVariant buffer = service.contains(svc::col::buffer_time)
                                ? service.value(svc::col::buffer_time)
                                : service.value(svc::legacy::bufferTime);
    // A negative buffer adds nothing, so the hold is never shorter than the duration.
    return duration + std::max(0, buffer.toInt());
}

int shortestServiceHold(const QVariantList &services, int fallback)
{
    int shortest = -1;
    for (const QVariant &service : services) {
        // Each service's own missing duration uses kDefaultServiceMinutes; the caller's fallback
        // is returned only for an empty list.
        const int minutes = serviceHoldMinutes(service.toMap(), kDefaultServiceMinutes);
        shortest = shortest < 0 ? minutes : std::min(shortest, minutes);
    }
    return shortest < 0 ? fallback : shortest;
}

std::optional<QVariantMap> serviceById(const QVariantList &services, const QString &id)
{
    for (const QVariant &entry : services) {
        const QVariantMap service = entry.toMap();
        // When ids repeat, the first match in list order wins.
        if (service.value(svc::col::id).toString() == id)
            return service;
    }
    return std::nullopt;
}

QStringList bookableCatalogues(const RoleInfo &member)
{
    if (member.userId.isEmpty())
        return {};
    QStringList catalogues{member.userId};
    // A member who is neither the owner nor a collaborator counts as an employee, and may also
    // book from the owner's catalogue, listed after their own.
    const bool employee =
        !member.isOwner && member.role != tables::professionals::role::collaborator;
    // The owner is not added when that id is empty or is the member's own.
    if (employee && !member.ownerId.isEmpty() && member.ownerId != member.userId)
        catalogues.append(member.ownerId);
    return catalogues;
}

bool isOwnService(const QVariantMap &service, const QString &userId)
{
    // An empty userId never matches, even a service whose pro_id is empty.
    return !userId.isEmpty() && service.value(svc::col::pro_id).toString() == userId;
}

} // namespace brisq::shared
