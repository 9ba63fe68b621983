#pragma once

// What a shared availability image is made of, decided once for the count the sharing sheet
// shows and for the images it exports, so both always take the same person, service and
// length: who serves, which services are offered for that person, the length of the search,
// and the pages of the free slots in a format.
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/sharing/ShareCatalogues.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// One staff member the owner may share for.
struct ShareProvider {
    QString id;
    QString fullName; // may be empty
    QString role;     // "employee" when the row has none
    bool operator==(const ShareProvider &) const = default;
};

// The calendar the sheet is opened from.
struct AvailabilityShareContext {
    QDate day;
    RoleInfo role;
    QList<ShareProvider> staff; // the salon's staff, the signed-in user not among them
    QVariantList services;      // the calendar's services (legacy maps)
    int defaultDuration = 30;   // minutes, when no service says otherwise
};

// The pro's choice in the sheet.
struct AvailabilityShareChoice {
    QString providerId;    // empty: the signed-in user
    QString serviceId;     // empty: every service
    QVariantList offered;  // the services offered for that provider
    bool operator==(const AvailabilityShareChoice &) const = default;
};

// The free-slot search a choice stands for.
struct ShareSlotRequest {
    QString staffId;                    // who serves
    // How long each offered start holds the performer: the service with its buffer, as a
    // booking of it does, so every offered start can be booked.
    int slotMinutes = 30;
    std::optional<QVariantMap> service; // the chosen service; none: every service
    bool operator==(const ShareSlotRequest &) const = default;
};

// The search of the choice: the signed-in user unless an owner chose a staff member; the
// chosen service's length with its buffer as offered for that provider (the default length
// when it is not offered or has none), the shortest offered length with buffer without a
// choice, the default without any.
ShareSlotRequest shareSlotRequest(const AvailabilityShareContext &context,
                                  const AvailabilityShareChoice &choice);

// The services offered for a staff member from their own services: only their own for a
// collaborator, their own followed by the salon's others for anybody else.
QVariantList servicesOfferedFor(const QString &providerRole, const QVariantList &own,
                                const QVariantList &salon);

// The chosen staff member; none for the signed-in user or an unknown id.
std::optional<ShareProvider> chosenProvider(const AvailabilityShareContext &context,
                                            const AvailabilityShareChoice &choice);

// The slots cut into pages of the format's slots per page, in order; none for no slot.
QList<QStringList> sharePages(const QStringList &slots, const ShareFormat &format);

} // namespace brisq::shared
