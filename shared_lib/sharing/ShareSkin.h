#pragma once

#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareCatalogues.h"

#include <QColor>

namespace brisq::shared {

// The resolved palette of a share card. Custom colours are kept legible: the slot fill is
// stepped in lightness until its text reads (contrast 4.5) where a step allows it.
struct ShareSkin {
    QColor primary;
    QColor gradientEnd;
    QColor accent;
    QColor secondary;
    QColor text;
    bool dark = false;
    double intensity = 0; // opacity factor of the decorations
    QColor slotFill;
    QColor slotText;
    QColor slotBorder;
};

// The skin of the options on a template (normally templateFor(options.templateId)). While the
// options keep the template's own primary, the template's colours apply; any other primary
// derives them from itself and the text colour.
ShareSkin shareSkinFor(const ShareTemplate &base, const AvailabilityShareOptions &options);

// The derivations, on their own for the previews that show them. All work in HSL, clamp
// lightness and saturation to 0-1 and keep the hue.
namespace skin {
// The text colour on a grey primary (saturation below 0.08); otherwise the primary with its
// saturation clamped to 0.35-0.85 and lightness 0.68 (dark card) or 0.38 (light card).
QColor derivedAccent(const QColor &primary, const QColor &text, bool dark);
// The accent 0.18 lighter (dark card) or darker (light card), saturation × 0.9.
QColor companionOf(const QColor &accent, bool dark);
// The primary moved by the template's own lightness step from primary to gradient end, and
// by its saturation step unless the primary is grey.
QColor derivedGradientEnd(const ShareTemplate &base, const QColor &primary);
// The primary stepped in lightness (+0.16, +0.10, +0.06, -0.10, -0.16, -0.24) to the first
// fill the text reads on (4.5); failing that, the better of -0.24 and +0.24, darker on a tie.
QColor derivedSlotFill(const QColor &primary, const QColor &text);
// Relative luminance of the primary below 0.4.
bool isDark(const QColor &primary);
} // namespace skin

} // namespace brisq::shared
