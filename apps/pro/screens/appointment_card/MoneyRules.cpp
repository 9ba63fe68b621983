#include "apps/pro/screens/appointment_card/MoneyRules.h"

#include "shared_lib/constants/BookingTables.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace {
namespace discount_type = shared::tables::appointments::manual_discount_type;

// A discount may be added or changed until 48 hours after the start.
constexpr qint64 kDiscountWindowSeconds = 48 * 3600;

} // namespace

std::optional<double> decimalOf(const QString &typed)
{
    // A point only: a comma is neither a decimal mark nor a thousands separator here.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = plain.toDouble(typed.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

CheckedPrice checkPendingPrice(const QString &typed, std::optional<double> minimum,
                               std::optional<double> maximum)
{
    const std::optional<double> value = decimalOf(typed);
    if (!value || !(*value > 0))
        return {PriceCheck::Invalid, 0};
    if (minimum && *value < *minimum)
        return {PriceCheck::BelowMinimum, *value};
    if (maximum && *value > *maximum)
        return {PriceCheck::AboveMaximum, *value};
    return {PriceCheck::Accepted, *value};
}

double discountInput(const QString &typed)
{
    return decimalOf(typed).value_or(0);
}

double discountedPrice(double base, const QString &type, double input)
{
    const double wanted = type == discount_type::percent ? base * input / 100 : input;
    return base - std::clamp(wanted, 0.0, std::max(base, 0.0));
}

bool discountSavable(double base, const QString &type, double input)
{
    if (!(input > 0))
        return false;
    return type == discount_type::percent ? input <= 100 : input <= base;
}

QString discountValueText(double value)
{
    if (value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'f', 2);
}

DiscountView discountViewOf(const shared::AppointmentDetails &d, bool permitted,
                            const QDateTime &now)
{
    DiscountView view;
    // A manual discount is judged on the undiscounted price: one of 100 % leaves a price of 0
    // and must still be shown, changed or removed.
    const double base = d.hasManualDiscount ? d.originalPrice.value_or(d.price) : d.price;
    const bool otherDiscount = !d.hasManualDiscount && d.discountPercent > 0;
    if (d.isLoyaltyReward || d.pricePending || !(base > 0) || otherDiscount)
        return view;
    const bool withinWindow = now < d.start.addSecs(kDiscountWindowSeconds);
    view.manual = d.hasManualDiscount;
    view.base = base;
    view.canApply = !view.manual && withinWindow && permitted;
    view.canChange = view.manual && withinWindow && permitted;
    view.shown = view.manual || view.canApply;
    return view;
}

} // namespace brisq::app
