/*
 * Reads and writes a photo's focus point kept in the fragment of its link. alignmentOf parses
 * "focus=x,y" after the first '#', and strip drops the fragment. withAlignment strips the link and
 * then appends a freshly formatted fragment, so writing twice never stacks fragments.
 */
#include "shared_lib/theme/ImageFocus.h"

#include <QStringList>

#include <cmath>

namespace brisq::shared {

namespace {
const QString kPrefix = QStringLiteral("focus=");

double clampUnit(double v)
{
    return qBound(-1.0, v, 1.0);
}

// A finite or infinite number; NaN and text that is not a number are unreadable.
bool readNumber(const QString &text, double *out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(v))
        return false;
    *out = v;
    return true;
}
} // namespace

ImageAlignment ImageFocus::alignmentOf(const QString &link)
{
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {};
    const QString fragment = link.mid(hash + 1);
    if (!fragment.startsWith(kPrefix))
        return {};
    // There must be exactly two comma-separated parts; "focus=0.2" or "focus=1,2,3" fall back to
    // the centre.
    const QStringList parts = fragment.mid(kPrefix.size()).split(QLatin1Char(','));
    if (parts.size() != 2)
        return {};
    double x = 0;
    double y = 0;
    // If either coordinate is unreadable, both are centred; an infinite one clamps to -1 or 1.
    if (!readNumber(parts[0], &x) || !readNumber(parts[1], &y))
        return {};
    return {clampUnit(x), clampUnit(y)};
}

QString ImageFocus::strip(const QString &link)
{
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    return hash < 0 ? link : link.left(hash);
}

QString ImageFocus::withAlignment(const QString &link, ImageAlignment alignment)
{
    const QString bare = strip(link);
    // NaN counts as the centre, so a NaN pair returns the bare link.
    const double x = std::isnan(alignment.x) ? 0.0 : clampUnit(alignment.x);
    const double y = std::isnan(alignment.y) ? 0.0 : clampUnit(alignment.y);
    if (x == 0.0 && y == 0.0)
        return bare;
    // Two decimals: 0.333 is written "0.33", so reading it back gives 0.33.
    return bare + QLatin1Char('#') + kPrefix + QString::number(x, 'f', 2) + QLatin1Char(',') +
           QString::number(y, 'f', 2);
}

} // namespace brisq::shared
