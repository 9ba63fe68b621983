#pragma once

// Coordinates typed by hand: the text trimmed, a decimal comma read as a point, a latitude
// between -90 and 90 and a longitude between -180 and 180 (bounds included).
//
//   const std::optional<double> lat = parseCoordinate(text, CoordinateKind::Latitude);
#include <QString>

#include <optional>

namespace brisq::shared {

enum class CoordinateKind { Latitude, Longitude };

// None for a text that is not a number or lies outside the kind's bounds.
std::optional<double> parseCoordinate(const QString &text, CoordinateKind kind);

// A coordinate as the position block shows it: five decimals.
QString formatCoordinate(double value);

} // namespace brisq::shared
