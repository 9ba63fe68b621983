/*
 * Builds a form draft from a stored service map, and keeps the draft's switches consistent as they
 * change. serviceDraftOf reads each field through the helpers here, which accept the loose values
 * a stored row may hold. Numbers become text for the typed fields, missing values fall back to the
 * form's defaults, and unreadable lists or maps read as empty. The links between group booking,
 * multi-session, the quantity limit and the alert threshold hold only when changes go through the
 * setters. questionMap and questionOf convert one questionnaire entry to and from its stored
 * object.
 */
#include "shared_lib/catalogue/ServiceDraft.h"

#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/utils/StoredInstant.h"


#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {

namespace svc = tables::services;
namespace key = tables::services::legacy;

// Bounds applied to a stored deposit percentage: a stored 5 becomes 10, and a stored 150 becomes
// 100.
constexpr double kMinPercent = 10;
constexpr double kMaxPercent = 100;
constexpr int kDefaultDuration = 30;
constexpr int kDefaultBuffer = 5;
// The hours a weekday gets when its own hours are switched on.
const QString kDefaultOpen = QStringLiteral("09:00");
const QString kDefaultClose = QStringLiteral("18:00");

// A stored value as the text of its field: numbers without a trailing ".0", text as it is,
// nothing for a missing or null value.
QString textOf(const QVariant &value)
{
    if (detail::storedNull(value))
        return {};
    if (const std::optional<double> number = detail::storedNumber(value))
        return QString::number(*number, 'g', 15);
    return value.toString();
}

std::optional<int> wholeOf(const QVariant &value)
{
    const std::optional<double> number = detail::storedNumber(value);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // Truncates toward zero and clamps to ±1e9 before the int cast, so the conversion cannot
    // overflow: 45.9 gives 45 and -2.5 gives -2.
    return int(std::clamp(std::trunc(*number), -1e9, 1e9));
}

QString textOr(const QVariant &value, QLatin1StringView fallback)
{
    const std::optional<QString> text = detail::storedText(value);
    // Only a text value replaces the fallback; a number or a boolean also falls back.
    return text ? *text : QString(fallback);
}

QStringList textsOf(const QVariant &value)
{
    QStringList texts;
    // Each item goes through toString, so numbers become their text; a value that is not a list
    // gives no items.
    for (const QVariant &item : detail::storedList(value).value_or(QVariantList()))
        texts.append(item.toString());
    return texts;
}

} // namespace

ServiceDraft::ServiceDraft()
    : priceType(svc::price_type::fixed)
    , prepaymentType(svc::prepayment_type::fixed)
    , deadlineUnit(svc::deadline_unit::hours)
{
}

void ServiceDraft::setGroupBooking(bool on)
{
    groupBooking = on;
    // Only switching on clears the other two; switching off leaves them as they are.
    if (on) {
        multiSession = false;
        quantityLimit = false;
    }
}

void ServiceDraft::setMultiSession(bool on)
{
    multiSession = on;
    if (on)
        groupBooking = false;
}

void ServiceDraft::setQuantityLimit(bool on)
{
    quantityLimit = on;
    if (on)
        groupBooking = false;
}

void ServiceDraft::setMaxBookings(int count)
{
    // Counts below 1 become 1. The threshold is lowered to match but never raised: a threshold of
    // 3 with setMaxBookings(2) ends at 2.
    maxBookings = std::max(1, count);
    if (lowStockThreshold > maxBookings)
        lowStockThreshold = maxBookings;
}

void ServiceDraft::setLowStockEnabled(bool on)
{
    lowStockEnabled = on;
    // The clamp runs only when switching on, so a threshold left above the maximum while the alert
    // was off is pulled down at this point.
    if (on && lowStockThreshold > maxBookings)
        lowStockThreshold = maxBookings;
}

void ServiceDraft::setRestricted(bool on)
{
    restricted = on;
    if (!on) {
        // Because switching off clears the days, switching back on starts with no weekday, which
        // firstDraftProblem refuses as NoWeekday until one is picked.
        weekdays.clear();
        dayHours.clear();
    }
}

void ServiceDraft::toggleWeekday(const QString &key)
{
    // removeAll drops every copy of the key, so a duplicate read from storage goes away in one
    // toggle.
    if (weekdays.contains(key))
        weekdays.removeAll(key);
    else
        weekdays.append(key);
}

void ServiceDraft::setDayHoursEnabled(const QString &key, bool on)
{
    // insert replaces any own hours the day already had with the defaults.
    if (on)
        dayHours.insert(key, {kDefaultOpen, kDefaultClose});
    else
        dayHours.remove(key);
}

void ServiceDraft::addCapacityHour(const QString &hhmm)
{
    // Records the current slotCapacity as a value; later changes to slotCapacity do not update it.
    capacityOverrides.insert(hhmm, slotCapacity);
}

QVariantMap questionMap(const ServiceQuestion &question)
{
    namespace q = tables::services::question;
    QVariantMap map{{q::id, question.id},
                    {q::question, question.question},
                    {q::type, question.type},
                    {q::required, question.required}};
    // Options are written only for multiple choice, so a question of any other type drops the
    // options it still holds.
    if (question.type == q::kind::multiple_choice)
        map.insert(q::options, question.options);
    return map;
}

ServiceQuestion questionOf(const QVariantMap &map)
{
    namespace q = tables::services::question;
    ServiceQuestion question;
    // toString turns a numeric id into text; a missing id gives an empty id, not a new one.
    question.id = map.value(q::id).toString();
    question.question = detail::storedText(map.value(q::question)).value_or(QString());
    // A missing or non-text type reads as a free-text question.
    question.type = textOr(map.value(q::type), q::kind::text);
    // Only a boolean true marks the question required, so a missing flag reads as optional,
    // although a new ServiceQuestion starts required.
    question.required = detail::storedTrue(map.value(q::required));
    question.options = textsOf(map.value(q::options));
    return question;
}

ServiceDraft serviceDraftOf(const QVariantMap &s)
{
    ServiceDraft d;
    d.id = textOf(s.value(key::id));
    d.ownerId = textOf(s.value(key::proId));
    d.name = textOf(s.value(key::name));
    d.price = textOf(s.value(key::price));
    d.priceMin = textOf(s.value(key::priceMin));
    d.priceMax = textOf(s.value(key::priceMax));
    d.description = textOf(s.value(key::description));
    d.confirmationMessage = textOf(s.value(key::confirmationMessage));
    // The row column wins whenever its key is present, even with a null value; only when the key
    // is absent is the legacy key read.
    d.group = textOf(s.contains(svc::col::service_group) ? s.value(svc::col::service_group)
                                                          : s.value(key::serviceGroup));
    d.promotionTitle = textOf(s.value(key::promotionTitle));
    d.promotionDescription = textOf(s.value(key::promotionDescription));
    d.promotionPercent = textOf(s.value(key::promotionDiscountPercent));
    d.sinpePhone = textOf(s.value(key::sinpePhone));
    d.prepaymentAmount = textOf(s.value(key::prepaymentAmount));
    // A null or missing deadline keeps the default "48" instead of clearing it.
    if (!detail::storedNull(s.value(key::prepaymentDeadlineValue)))
        d.prepaymentDeadline = textOf(s.value(key::prepaymentDeadlineValue));
    d.cardPaymentLink = textOf(s.value(key::cardPaymentLink));

    const int buffer = wholeOf(s.value(key::bufferTime)).value_or(0);
    // A zero, negative or missing buffer turns the buffer off, but leaves the stepper at 5
    // minutes.
    d.hasBuffer = buffer > 0;
    d.bufferMinutes = buffer > 0 ? buffer : kDefaultBuffer;

    d.requiresQuestionnaire = detail::storedTrue(s.value(key::requiresQuestionnaire));
    for (const QVariant &item : detail::storedList(s.value(key::questionnaire)).value_or(QVariantList()))
        d.questions.append(questionOf(detail::storedMap(item).value_or(QVariantMap())));

    d.hasPromotion = detail::storedTrue(s.value(key::hasPromotion));
    d.promotionEnd = storedInstant(s.value(key::promotionValidUntil));

    d.prepaymentEnabled = detail::storedTrue(s.value(key::prepaymentEnabled));
    d.prepaymentType = textOr(s.value(key::prepaymentType), svc::prepayment_type::fixed);
    d.prepaymentPercent =
        std::clamp(detail::storedNumber(s.value(key::prepaymentPercent)).value_or(30.0),
                   kMinPercent, kMaxPercent);
    d.deadlineUnit = textOr(s.value(key::prepaymentDeadlineUnit), svc::deadline_unit::hours);
    // Refundable unless the value is stored as the boolean false; a missing or null value reads as
    // refundable.
    d.refundable = s.value(key::prepaymentRefundable) != QVariant(false);
    d.cardPaymentEnabled = detail::storedTrue(s.value(key::cardPaymentEnabled));

    const int duration = wholeOf(s.value(key::duration)).value_or(kDefaultDuration);
    // A stored 95 splits into 1 h 35 min.
    d.hours = duration / 60;
    d.minutes = duration % 60;
    d.priceType = textOr(s.value(key::priceType), svc::price_type::fixed);

    d.multiSession = detail::storedTrue(s.value(key::isMultiSession));
    d.sessionCount = wholeOf(s.value(key::sessionCount)).value_or(2);
    d.quantityLimit = detail::storedTrue(s.value(key::hasQuantityLimit));
    d.maxBookings = wholeOf(s.value(key::maxBookings)).value_or(1);
    const std::optional<int> threshold = wholeOf(s.value(key::lowStockThreshold));
    // The alert counts as on only with both a quantity limit and a stored threshold; a missing
    // threshold still defaults to 3 below.
    d.lowStockEnabled = d.quantityLimit && threshold.has_value();
    d.groupBooking = detail::storedTrue(s.value(key::groupBookingEnabled));
    d.slotCapacity = wholeOf(s.value(key::slotCapacity)).value_or(5);
    d.lowStockThreshold = threshold.value_or(3);
    if (const std::optional<QVariantMap> overrides =
            detail::storedMap(s.value(key::slotCapacityOverrides))) {
        for (auto it = overrides->begin(); it != overrides->end(); ++it)
            d.capacityOverrides.insert(it.key(), wholeOf(it.value()).value_or(0));
    }

    d.weekdays = textsOf(s.value(key::expandedDays));
    if (const std::optional<QVariantMap> hours = detail::storedMap(s.value(key::customHours))) {
        for (auto it = hours->begin(); it != hours->end(); ++it) {
            const QVariantMap day = detail::storedMap(it.value()).value_or(QVariantMap());
            d.dayHours.insert(it.key(), {day.value(tables::services::day_hours::open).toString(),
                                         day.value(tables::services::day_hours::close).toString()});
        }
    }
    const QVariant restricted = s.value(key::availabilityRestricted);
    // A null flag falls back to whether weekdays are stored; any stored value other than true
    // reads as off.
    d.restricted =
        detail::storedNull(restricted) ? !d.weekdays.isEmpty() : detail::storedTrue(restricted);
    for (const QVariant &item : detail::storedList(s.value(key::customDates)).value_or(QVariantList())) {
        // Dates that storedInstant cannot read are dropped.
        if (const std::optional<QDateTime> date = storedInstant(item))
            d.customDates.append(*date);
    }
    if (const std::optional<QVariantMap> slots = detail::storedMap(s.value(key::slotsPerDay))) {
        for (auto it = slots->begin(); it != slots->end(); ++it)
            d.slotsPerDay.insert(it.key(), textsOf(it.value()));
    }
    return d;
}

} // namespace brisq::shared
