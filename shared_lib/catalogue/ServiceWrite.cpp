#include "shared_lib/catalogue/ServiceWrite.h"

#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/catalogue/ServiceChecks.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/services/ServiceSupport.h"

namespace brisq::shared {

namespace {

namespace svc = tables::services;
namespace key = tables::services::legacy;

constexpr int kPromotionPercentFallback = 10;
constexpr int kDeadlineFallback = 48;

QVariantList questionsOf(const ServiceDraft &d)
{
    QVariantList list;
    for (const ServiceQuestion &question : d.questions)
        list.append(questionMap(question));
    return list;
}

QVariantMap ownHoursOf(const ServiceDraft &d)
{
    QVariantMap hours;
    for (const QString &day : d.weekdays) {
        if (const auto it = d.dayHours.constFind(day); it != d.dayHours.cend())
            hours.insert(day, QVariantMap{{svc::day_hours::open, it->open},
                                          {svc::day_hours::close, it->close}});
    }
    return hours;
}

QVariantList datesOf(const ServiceDraft &d)
{
    QVariantList dates;
    for (const QDateTime &date : d.customDates)
        dates.append(isoUtc(date));
    return dates;
}

void addPrices(const ServiceDraft &d, QVariantMap &map)
{
    // Checked drafts hold amounts that read; 0 only stands in for a draft nobody checked.
    if (d.priceType == svc::price_type::range) {
        const double maximum = parseAmount(d.priceMax).value_or(0);
        map.insert(key::price, maximum);
        map.insert(key::priceMin, parseAmount(d.priceMin).value_or(0));
        map.insert(key::priceMax, maximum);
        return;
    }
    const double amount = parseAmount(d.price).value_or(0);
    map.insert(key::price, amount);
    if (d.priceType == svc::price_type::from)
        map.insert(key::priceMin, amount);
}

void addDeposit(const ServiceDraft &d, QVariantMap &map)
{
    map.insert(key::prepaymentType, d.prepaymentType);
    if (d.prepaymentType == svc::prepayment_type::fixed)
        map.insert(key::prepaymentAmount, parseAmount(d.prepaymentAmount).value_or(0));
    else
        map.insert(key::prepaymentPercent, d.prepaymentPercent);
    map.insert(key::prepaymentDeadlineValue,
               parseWholeNumber(d.prepaymentDeadline).value_or(kDeadlineFallback));
    map.insert(key::prepaymentDeadlineUnit, d.deadlineUnit);
    map.insert(key::prepaymentRefundable, d.refundable);
    map.insert(key::sinpePhone, d.sinpePhone.trimmed());
    map.insert(key::cardPaymentEnabled, d.cardPaymentEnabled);
    if (d.cardPaymentEnabled)
        map.insert(key::cardPaymentLink, d.cardPaymentLink.trimmed());
}

void addCapacity(const ServiceDraft &d, QVariantMap &map)
{
    map.insert(key::isMultiSession, d.multiSession);
    if (d.multiSession)
        map.insert(key::sessionCount, d.sessionCount);
    map.insert(key::hasQuantityLimit, d.quantityLimit);
    if (d.quantityLimit) {
        map.insert(key::maxBookings, d.maxBookings);
        map.insert(key::lowStockThreshold,
                   d.lowStockEnabled ? QVariant(d.lowStockThreshold) : QVariant());
    }
    map.insert(key::groupBookingEnabled, d.groupBooking);
    if (d.groupBooking) {
        QVariantMap overrides;
        for (auto it = d.capacityOverrides.begin(); it != d.capacityOverrides.end(); ++it)
            overrides.insert(it.key(), it.value());
        map.insert(key::slotCapacity, d.slotCapacity);
        map.insert(key::lowStockThreshold, d.lowStockThreshold);
        map.insert(key::slotCapacityOverrides, overrides);
    }
}

} // namespace

QVariantMap serviceMapOf(const ServiceDraft &d, const QDateTime &now)
{
    QVariantMap map;
    map.insert(key::name, d.name.trimmed());
    map.insert(key::priceType, d.priceType);
    addPrices(d, map);
    map.insert(key::description, d.description.trimmed());
    map.insert(key::duration, d.durationMinutes());
    map.insert(key::bufferTime, d.bufferInUse());
    map.insert(key::totalDuration, d.durationMinutes() + d.bufferInUse());
    map.insert(key::confirmationMessage, d.confirmationMessage.trimmed());
    const QString group = d.group.trimmed();
    map.insert(key::group, group.isEmpty() ? QVariant() : QVariant(group));
    map.insert(key::requiresQuestionnaire, d.requiresQuestionnaire);
    map.insert(key::questionnaire, questionsOf(d));
    map.insert(key::availabilityRestricted, d.restricted);
    map.insert(key::expandedDays, d.restricted ? QVariant(d.weekdays) : QVariant(QVariantList()));
    map.insert(key::customHours, d.restricted ? ownHoursOf(d) : QVariantMap());
    map.insert(key::slotsPerDay, d.slotsPerDay);
    map.insert(key::customDates, datesOf(d));
    map.insert(key::hasPromotion, d.hasPromotion);
    map.insert(key::promotionTitle, d.promotionTitle.trimmed());
    map.insert(key::promotionDescription, d.promotionDescription.trimmed());
    map.insert(key::promotionDiscountPercent,
               parseWholeNumber(d.promotionPercent).value_or(kPromotionPercentFallback));
    if (d.promotionEnd)
        map.insert(key::promotionValidUntil, *d.promotionEnd);
    map.insert(key::prepaymentEnabled, d.prepaymentEnabled);
    if (d.prepaymentEnabled)
        addDeposit(d, map);
    addCapacity(d, map);
    map.insert(key::updatedAt, now);
    return map;
}

QVariantMap serviceRowOf(const ServiceDraft &draft, const QDateTime &now)
{
    return toRow(serviceMapOf(draft, now), renames::services());
}

} // namespace brisq::shared
