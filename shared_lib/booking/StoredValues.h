#pragma once

// Readings of loosely typed stored values (JSON columns and rows as the backend returns
// them), shared by the opening-hours model and the free-slot search.
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared::detail {

// The value as a string-keyed map (QVariantMap, QVariantHash or a JSON object), else nothing.
std::optional<QVariantMap> storedMap(const QVariant &value);

// The value as a list (QVariantList, QStringList or a JSON array), else nothing.
std::optional<QVariantList> storedList(const QVariant &value);

// True only for the boolean true.
bool storedTrue(const QVariant &value);

// Whether the value is absent or null (a missing key, QVariant(), a JSON null).
bool storedNull(const QVariant &value);

// The value when it is text, else nothing.
std::optional<QString> storedText(const QVariant &value);

// The value when it is a number (integer or floating point, not text or a boolean), else nothing.
std::optional<double> storedNumber(const QVariant &value);

// A non-empty run of ASCII decimal digits (at most nine) as a number; nothing for anything
// else (signs, spaces, other digits).
std::optional<int> decimalDigits(QStringView digits);

} // namespace brisq::shared::detail
