#pragma once

// The rules of the card's price and discount sections that depend on nothing but the
// appointment, the viewer's right to act, the time and what was typed.
#include "shared_lib/booking/AppointmentDetails.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace brisq::app {

// A decimal number written with a point, spaces around it ignored; none for anything else.
std::optional<double> decimalOf(const QString &typed);

// The final price typed for a pending price: a decimal number written with a point (a comma
// is refused), above 0, within the appointment's range (both bounds included).
enum class PriceCheck { Accepted, Invalid, BelowMinimum, AboveMaximum };
struct CheckedPrice {
    PriceCheck check = PriceCheck::Invalid;
    double value = 0;
};
CheckedPrice checkPendingPrice(const QString &typed, std::optional<double> minimum,
                               std::optional<double> maximum);

// A discount typed in the discount sheet: the number (0 when none is readable), the new price
// it gives on `base` (the undiscounted price), and whether it may be saved (above 0, at most
// 100 % or at most the base).
double discountInput(const QString &typed);
double discountedPrice(double base, const QString &type, double input);
bool discountSavable(double base, const QString &type, double input);
// An existing discount's value as the sheet shows it: whole numbers without decimals, else 2.
QString discountValueText(double value);

// What the discount section shows.
struct DiscountView {
    bool shown = false;     // nothing at all otherwise
    bool manual = false;    // a manual discount is applied: its box
    bool canApply = false;  // the "apply" button (no manual discount yet)
    bool canChange = false; // "change" and "remove" under the box
    double base = 0;        // the undiscounted price: what a new or changed discount is computed on
};
DiscountView discountViewOf(const shared::AppointmentDetails &appointment, bool permitted,
                            const QDateTime &now);

} // namespace brisq::app
