#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace brisq::shared {

// The six upper-case hexadecimal digits of a colour's red, green and blue ("1A2B3C"); alpha is
// left out.
QString hexDigits(const QColor &color);
// "#" and the six digits.
QString hexCode(const QColor &color);

// The opaque colour of exactly six hexadecimal digits (either case); nothing for any other
// text.
std::optional<QColor> colorFromHexDigits(const QString &digits);

enum class ColorChannel { Red, Green, Blue };

// The opaque colour with one channel replaced by the number typed (clamped to 0-255), the two
// others taken from `current`; nothing when the text is not a whole number.
std::optional<QColor> withChannelText(const QColor &current, ColorChannel channel,
                                      const QString &text);

} // namespace brisq::shared
