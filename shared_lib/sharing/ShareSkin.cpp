/*
 * Resolves a share card's palette from a template and the user's options. shareSkinFor settles
 * each colour in turn: an explicit option wins, the template's own colour applies while the
 * primary is the template's, and otherwise a skin:: derivation works it out in HSL from the
 * primary and text colour. The accent is settled before the secondary because the secondary may be
 * derived from it.
 */
#include "shared_lib/sharing/ShareSkin.h"

#include "shared_lib/theme/BrandColors.h"
#include "shared_lib/theme/HslColor.h"

#include <algorithm>

namespace brisq::shared {

namespace {
// A primary whose HSL saturation is below this counts as grey: it gets no accent hue of its own
// and no saturation step in its gradient.
constexpr double kGreySaturation = 0.08;
// The contrast ratio a slot fill must reach against the text colour.
constexpr double kReadableContrast = 4.5;
constexpr double kDarkLuminance = 0.4;
// The largest lightness step tried for the slot fill; the fallback compares the fill moved by this
// amount each way.
constexpr double kLastStep = 0.24;
} // namespace

namespace skin {

bool isDark(const QColor &primary)
{
    return relativeLuminance(primary) < kDarkLuminance;
}

QColor derivedAccent(const QColor &primary, const QColor &text, bool dark)
{
    const HslColor hsl = HslColor::of(primary);
    if (hsl.saturation < kGreySaturation)
        return text;
    // Example: a dark primary with saturation 0.95 comes out at saturation 0.85 and lightness
    // 0.68, keeping its hue.
    return hsl.withSaturation(std::clamp(hsl.saturation, 0.35, 0.85))
        .withLightness(dark ? 0.68 : 0.38)
        .toColor();
}

QColor companionOf(const QColor &accent, bool dark)
{
    const HslColor hsl = HslColor::of(accent);
    return hsl.withLightness(hsl.lightness + (dark ? 0.18 : -0.18))
        .withSaturation(hsl.saturation * 0.9)
        .toColor();
}

QColor derivedGradientEnd(const ShareTemplate &base, const QColor &primary)
{
    const HslColor from = HslColor::of(QColor::fromRgba(base.primary));
    const HslColor to = HslColor::of(QColor::fromRgba(base.gradientEnd));
    const HslColor hsl = HslColor::of(primary);
    // Example for sage: its primary has lightness about 0.38 and its gradient end about 0.17, a
    // step of -0.21. A custom primary at lightness 0.5 therefore ends near 0.29, and the gradient
    // keeps the template's direction.
    HslColor end = hsl.withLightness(hsl.lightness + (to.lightness - from.lightness));
    if (hsl.saturation >= kGreySaturation)
        end = end.withSaturation(hsl.saturation + (to.saturation - from.saturation));
    return end.toColor();
}

QColor derivedSlotFill(const QColor &primary, const QColor &text)
{
    const HslColor hsl = HslColor::of(primary);
    // Lighter steps are tried first, then darker ones; the first candidate reaching 4.5 against
    // the text is returned.
    for (const double step : {0.16, 0.10, 0.06, -0.10, -0.16, -kLastStep}) {
        const QColor candidate = hsl.withLightness(hsl.lightness + step).toColor();
        if (contrastRatio(candidate, text) >= kReadableContrast)
            return candidate;
    }
    const QColor darker = hsl.withLightness(hsl.lightness - kLastStep).toColor();
    const QColor lighter = hsl.withLightness(hsl.lightness + kLastStep).toColor();
    // When no step reads, the pair moved ±0.24 is compared; the comparison is strict, so a tie
    // goes to the darker fill.
    return contrastRatio(lighter, text) > contrastRatio(darker, text) ? lighter : darker;
}

} // namespace skin

ShareSkin shareSkinFor(const ShareTemplate &base, const AvailabilityShareOptions &options)
{
    const QColor primary = QColor::fromRgba(options.primaryColor);
    const QColor text = QColor::fromRgba(options.textColor);
    const bool dark = skin::isDark(primary);
    // Exact ARGB equality with the template's primary decides whether the template's colours
    // apply; any other value, however close, switches to derivation.
    const bool defaultPrimary = options.primaryColor == base.primary;

    ShareSkin result;
    result.primary = primary;
    result.text = text;
    result.dark = dark;

    if (options.decorColor)
        result.accent = QColor::fromRgba(*options.decorColor);
    else if (defaultPrimary)
        result.accent = QColor::fromRgba(base.accent);
    else
        result.accent = skin::derivedAccent(primary, text, dark);

    // With the template primary and no custom accent, the secondary is plain white on a dark card
    // and black on a light one. A custom accent or a custom primary gets a derived companion of
    // the accent.
    if (options.decorSecondaryColor)
        result.secondary = QColor::fromRgba(*options.decorSecondaryColor);
    else if (defaultPrimary && !options.decorColor)
        result.secondary = dark ? QColor(Qt::white) : QColor(Qt::black);
    else
        result.secondary = skin::companionOf(result.accent, dark);

    // A custom slot colour chooses its own readable text through onBrandColor and a faint border
    // of that text, independent of the card's text colour.
    if (options.slotColor) {
        const QColor fill = QColor::fromRgba(*options.slotColor);
        result.slotFill = fill;
        result.slotText = onBrandColor(fill);
        result.slotBorder = withOpacity(result.slotText, 0.18);
    } else if (!defaultPrimary) {
        result.slotFill = skin::derivedSlotFill(primary, text);
        result.slotText = text;
        result.slotBorder = withOpacity(text, 0.16);
    } else if (dark) {
        result.slotFill = withOpacity(text, base.slotFillOpacity);
        result.slotText = text;
        result.slotBorder = withOpacity(text, base.slotBorderOpacity);
    } else {
        result.slotFill = withOpacity(Qt::white, 0.85);
        result.slotText = QColor::fromRgba(0xFF1A1A1A);
        result.slotBorder = withOpacity(text, 0.15);
    }

    result.gradientEnd = defaultPrimary ? QColor::fromRgba(base.gradientEnd)
                                        : skin::derivedGradientEnd(base, primary);

    // An explicit intensity wins, then the template's own; a custom primary uses 0.07 on a dark
    // card and 0.2 on a light one.
    if (options.decorIntensity)
        result.intensity = *options.decorIntensity;
    else if (defaultPrimary)
        result.intensity = base.intensity;
    else
        result.intensity = dark ? 0.07 : 0.2;
    return result;
}

} // namespace brisq::shared
