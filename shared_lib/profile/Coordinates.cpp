/*
 * Reads and shows hand-typed coordinates, checking the number and the bound for its kind.
 */
#include "shared_lib/profile/Coordinates.h"

#include <QLocale>

#include <cmath>

namespace brisq::shared {

std::optional<double> parseCoordinate(const QString &text, CoordinateKind kind)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale ignores the user's settings, and the isfinite check turns away any NaN or
    // infinite result.
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double bound = kind == CoordinateKind::Latitude ? 90.0 : 180.0;
    if (value < -bound || value > bound)
        return std::nullopt;
    return value;
}

QString formatCoordinate(double value)
{
    return QString::number(value, 'f', 5);
}

} // namespace brisq::shared
