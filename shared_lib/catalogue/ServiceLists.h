#pragma once

// Lists of service maps as the screens hold them (legacy maps: "id", "name", "duration" in
// minutes): merging two lists, the shortest duration, the lookup of one service, and whose
// catalogues a member books from.
#include "shared_lib/services/RoleInfo.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// A service without a duration counts as this long.
inline constexpr int kDefaultServiceMinutes = 30;

// `first`, then the entries of `more` whose id `first` lacks, in their order.
QVariantList mergedServicesById(QVariantList first, const QVariantList &more);

// The shortest "duration" of the services (a missing one counts kDefaultServiceMinutes);
// `fallback` for an empty list.
int shortestServiceDuration(const QVariantList &services, int fallback);

// How long a booking of the service holds its performer: its "duration" (`fallback` when
// missing or not positive) and its "buffer_time" or legacy "bufferTime" (missing: none).
int serviceHoldMinutes(const QVariantMap &service, int fallback);

// The shortest serviceHoldMinutes of the services (a missing duration counts
// kDefaultServiceMinutes); `fallback` for an empty list.
int shortestServiceHold(const QVariantList &services, int fallback);

// The service of that id in the list; none when it is not there.
std::optional<QVariantMap> serviceById(const QVariantList &services, const QString &id);

// The catalogues (professional ids) whose services the member books with, in the order they
// are offered: the member's own, then for an employee the salon's (the owner's); the owner's
// own catalogue is the salon's, and a collaborator books only with their own. Every other
// role counts as an employee's. None without a user.
QStringList bookableCatalogues(const RoleInfo &member);

// The service (a row or its legacy map) is in the user's own catalogue, the only one they
// may change.
bool isOwnService(const QVariantMap &service, const QString &userId);

} // namespace brisq::shared
