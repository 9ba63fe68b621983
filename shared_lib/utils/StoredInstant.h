#pragma once

// One reading of a stored moment (a timestamp column as the backend returns it, or a value a
// screen passed on): a date-time stays the same instant, text is read as ISO-8601; both come
// back in local time (a date alone is its midnight). Any other value is read by its text, so
// what is not ISO-8601 (a number, nothing) is no moment at all: the caller says what stands
// in for it (the card reads "now", the lists leave the moment out).
//
//   const QDateTime start = storedInstant(row.value("appointment_date")).value_or(now);
#include <QDateTime>
#include <QVariant>

#include <optional>

namespace brisq::shared {

std::optional<QDateTime> storedInstant(const QVariant &value);

} // namespace brisq::shared
