#pragma once

// The salon page's colours as the profile editor holds them (ProfileForm's accent texts and
// ambiance key): the default mode, the ready-made accents, the colours a preview paints with,
// and when a chosen colour reads poorly under the text put on it.
//
//   if (needsContrastWarning(*brandColourValue(form.brandAccentColor))) showWarning();
#include "shared_lib/profile/ProfileForm.h"
#include "shared_lib/theme/BrandColors.h"

#include <QColor>

#include <optional>

namespace brisq::shared {

QColor defaultBrandAccent();      // #22503F, the application's own
QColor defaultNightBrandAccent(); // #E07A35, shown when no night accent is chosen

// "" gives none, a leading "#" is dropped, then exactly six hexadecimal digits give the opaque
// colour; anything else gives none.
std::optional<QColor> brandColourValue(const QString &text);

// No accent chosen and the default ambiance.
bool isDefaultBrandMode(const ProfileForm &form);
// Both chosen accents are exactly the ready-made one's day and night colours.
bool isAccentApplied(const ProfileForm &form, const BrandAccent &accent);
// Both accents set from the ready-made one; the ambiance stays.
void applyBrandAccent(ProfileForm &form, const BrandAccent &accent);
// The day accent cleared and the default ambiance; the night accent stays.
void resetBrandToDefault(ProfileForm &form);

// Text and icons on a brand colour use onBrandColor; the warning is for a colour whose contrast
// with that colour is below 4.5.
bool needsContrastWarning(const QColor &brand);

// The preview's accent: by day the accent or the default; at night the night accent, else the
// accent, else the default.
QColor previewAccent(const ProfileForm &form, bool night);
// The preview's page: the chosen ambiance by day, the fixed night ambiance at night.
const BrandAmbiance &previewAmbiance(const ProfileForm &form, bool night);

} // namespace brisq::shared
