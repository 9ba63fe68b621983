#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include "shared_lib/catalogue/ServiceLists.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/CatalogueTables.h"

namespace brisq::shared {

namespace pros = tables::professionals;

ShareSlotRequest shareSlotRequest(const AvailabilityShareContext &context,
                                  const AvailabilityShareChoice &choice)
{
    ShareSlotRequest request;
    const std::optional<ShareProvider> provider = chosenProvider(context, choice);
    request.staffId = provider ? provider->id : context.role.userId;
    request.slotMinutes = context.defaultDuration;
    if (!choice.serviceId.isEmpty()) {
        request.service = serviceById(choice.offered, choice.serviceId);
        if (request.service)
            request.slotMinutes = serviceHoldMinutes(*request.service, context.defaultDuration);
    } else {
        request.slotMinutes = shortestServiceHold(choice.offered, context.defaultDuration);
    }
    return request;
}

QVariantList servicesOfferedFor(const QString &providerRole, const QVariantList &own,
                                const QVariantList &salon)
{
    if (providerRole == pros::role::collaborator)
        return own;
    return mergedServicesById(own, salon);
}

std::optional<ShareProvider> chosenProvider(const AvailabilityShareContext &context,
                                            const AvailabilityShareChoice &choice)
{
    if (!context.role.isOwner || choice.providerId.isEmpty()
        || choice.providerId == context.role.userId)
        return std::nullopt;
    for (const ShareProvider &provider : context.staff) {
        if (provider.id == choice.providerId)
            return provider;
    }
    return std::nullopt;
}

QList<QStringList> sharePages(const QStringList &slots, const ShareFormat &format)
{
    QList<QStringList> pages;
    const int perPage = std::max(1, format.slotsPerPage);
    for (qsizetype from = 0; from < slots.size(); from += perPage)
        pages.append(slots.mid(from, perPage));
    return pages;
}

} // namespace brisq::shared
