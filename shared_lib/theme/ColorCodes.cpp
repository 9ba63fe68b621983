/*
 * Converts colours to and from six-digit hex text and applies one typed RGB channel value, for
 * colour-editing fields. Every colour returned is opaque.
 */
#include "shared_lib/theme/ColorCodes.h"

#include <QRegularExpression>

#include <algorithm>

namespace brisq::shared {

QString hexDigits(const QColor &color)
{
    // The mask drops alpha, and zero padding keeps six digits. Example: pure blue gives "0000FF".
    return QStringLiteral("%1").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString hexCode(const QColor &color)
{
    return QLatin1Char('#') + hexDigits(color);
}

std::optional<QColor> colorFromHexDigits(const QString &digits)
{
    static const QRegularExpression kSixDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    // Only exactly six hex digits pass: "#1B2330", " 1B2330" and "1B23" are rejected.
    if (!kSixDigits.match(digits).hasMatch())
        return std::nullopt;
    return QColor::fromRgb(0xFF000000u | digits.toUInt(nullptr, 16));
}

std::optional<QColor> withChannelText(const QColor &current, ColorChannel channel,
                                      const QString &text)
{
    bool ok = false;
    // Text that is not an integer ("", "12.5", "abc") is rejected. Integers out of range are
    // clamped: "300" gives 255, and "-4" gives 0.
    const qlonglong typed = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const int value = int(std::clamp<qlonglong>(typed, 0, 255));
    QColor color = current.toRgb();
    color.setAlpha(255);
    switch (channel) {
    case ColorChannel::Red:
        color.setRed(value);
        break;
    case ColorChannel::Green:
        color.setGreen(value);
        break;
    case ColorChannel::Blue:
        color.setBlue(value);
        break;
    }
    return color;
}

} // namespace brisq::shared
