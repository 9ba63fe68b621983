#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace brisq::shared {

// WCAG 2.0 relative luminance of an opaque colour (0 for black, 1 for white).
double relativeLuminance(const QColor &color);

// WCAG 2.0 contrast ratio of two colours, from 1 to 21, in either order.
double contrastRatio(const QColor &a, const QColor &b);

// The colour at a given opacity (clamped to 0-1), replacing its own.
QColor withOpacity(const QColor &color, double opacity);

// The colour for text and icons on a brand colour: dark ink (#1B1917) on colours whose
// luminance is above 0.55, white otherwise.
QColor onBrandColor(const QColor &brand);

// A ready-made brand accent: one colour for day, one for night.
struct BrandAccent {
    QString key;
    QColor accent;
    QColor darkAccent;
};

// The eight accents, in the order the colour pickers offer them (computed once).
const QList<BrandAccent> &kBrandAccents();

// The backdrop of a salon's public page.
struct BrandAmbiance {
    QString key;
    QColor background;
    QColor surface;
    QColor surfaceVariant;
    QColor ink;

    QColor inkMuted() const; // ink at 60 % opacity
    QColor rule() const;     // ink at 16 % opacity
};

const QList<BrandAmbiance> &brandAmbiances(); // "creme", "ivoire", "sable", "encre"
const BrandAmbiance &kDefaultAmbiance();      // "creme"
// The fixed page backdrop of a salon seen at night, key "_night". It is not one of the four a
// salon chooses from: ambianceForKey("_night") gives "creme".
const BrandAmbiance &nightAmbiance();

// The ambiance with exactly this key; anything else (none, empty, other case) is "creme".
const BrandAmbiance &ambianceForKey(const std::optional<QString> &key);

} // namespace brisq::shared
