/*
 * Reads and edits the brand fields of a ProfileForm as colour texts, comparing and previewing them
 * through brandColourValue, so any text that does not parse counts as no colour.
 */
#include "shared_lib/profile/BrandChoice.h"

#include "shared_lib/theme/ColorCodes.h"

namespace brisq::shared {

namespace {
constexpr double kReadableContrast = 4.5;

// Compares by rgba, so alpha counts too; a text that does not parse matches no colour.
bool sameColour(const QString &text, const QColor &colour)
{
    const std::optional<QColor> value = brandColourValue(text);
    return value && value->rgba() == colour.rgba();
}
} // namespace

QColor defaultBrandAccent()
{
    return QColor(0x22, 0x50, 0x3F);
}

QColor defaultNightBrandAccent()
{
    return QColor(0xE0, 0x7A, 0x35);
}

std::optional<QColor> brandColourValue(const QString &text)
{
    QString digits = text;
    // Only one leading "#" is dropped; the rest goes to colorFromHexDigits as it stands.
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    return colorFromHexDigits(digits);
}

bool isDefaultBrandMode(const ProfileForm &form)
{
    // An accent text that does not parse counts as none here, so a malformed one still reads as
    // the default mode.
    return !brandColourValue(form.brandAccentColor)
           && form.brandAmbiance == kDefaultAmbiance().key;
}

bool isAccentApplied(const ProfileForm &form, const BrandAccent &accent)
{
    return sameColour(form.brandAccentColor, accent.accent)
           && sameColour(form.brandDarkAccentColor, accent.darkAccent);
}

void applyBrandAccent(ProfileForm &form, const BrandAccent &accent)
{
    form.brandAccentColor = hexCode(accent.accent);
    form.brandDarkAccentColor = hexCode(accent.darkAccent);
}

void resetBrandToDefault(ProfileForm &form)
{
    form.brandAccentColor.clear();
    form.brandAmbiance = kDefaultAmbiance().key;
}

bool needsContrastWarning(const QColor &brand)
{
    return contrastRatio(brand, onBrandColor(brand)) < kReadableContrast;
}

QColor previewAccent(const ProfileForm &form, bool night)
{
    if (night) {
        // A night accent that does not parse falls through to the day accent, then to the default.
        if (const std::optional<QColor> value = brandColourValue(form.brandDarkAccentColor))
            return *value;
    }
    return brandColourValue(form.brandAccentColor).value_or(defaultBrandAccent());
}

const BrandAmbiance &previewAmbiance(const ProfileForm &form, bool night)
{
    return night ? nightAmbiance() : ambianceForKey(form.brandAmbiance);
}

} // namespace brisq::shared
