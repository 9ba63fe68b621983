/*
 * Holds the app's font family names and builds TextStyle values for the figure, label and title
 * faces. applyTo overlays only the attributes a style sets onto a given font. Colour and line
 * height stay in the style for the caller, because a QFont carries neither.
 */
#include "shared_lib/theme/AppFonts.h"

namespace brisq::shared {

const QString AppFonts::kSans = QStringLiteral("DM Sans");
const QString AppFonts::kSerif = QStringLiteral("Instrument Serif");
const QString AppFonts::kMono = QStringLiteral("DM Mono");
const QString AppFonts::kIcons = QStringLiteral("Material Icons");

QFont TextStyle::applyTo(QFont base) const
{
    // One family replaces the base's whole family list.
    if (!family.isEmpty())
        base.setFamilies({family});
    if (fontSize)
        base.setPixelSize(qMax(1, qRound(*fontSize)));
    if (weight)
        base.setWeight(static_cast<QFont::Weight>(*weight));
    if (letterSpacing)
        base.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return base;
}

TextStyle AppFonts::mono(const QColor &color, double size, std::optional<double> letterSpacing,
                         std::optional<int> weight)
{
    TextStyle style;
    style.family = kMono;
    style.color = color;
    style.fontSize = size;
    // Without a weight, mono uses 500. Letter spacing left unset is inherited.
    style.weight = weight.value_or(500);
    style.letterSpacing = letterSpacing;
    return style;
}

TextStyle AppFonts::serif(const QColor &color, double size, std::optional<double> height,
                          std::optional<double> letterSpacing)
{
    TextStyle style;
    style.family = kSerif;
    style.color = color;
    style.fontSize = size;
    style.weight = 400;
    style.height = height;
    style.letterSpacing = letterSpacing;
    return style;
}

TextStyle AppFonts::monoLabel(const QColor &color, double fontSize)
{
    TextStyle style;
    style.family = kMono;
    style.color = color;
    style.fontSize = fontSize;
    style.weight = 500;
    style.letterSpacing = 1.6;
    return style;
}

} // namespace brisq::shared
