/*
 * Holds the fixed catalogues of share formats, templates, fonts and decorations as function-local
 * statics built on first use, so every caller gets references into the same lists. The two lookups
 * scan their catalogue in order and fall back to its first entry. That makes the catalogue order
 * part of their contract.
 */
#include "shared_lib/sharing/ShareCatalogues.h"

namespace brisq::shared {

const QList<ShareFormat> &shareFormats()
{
    // Each entry is id, width, height, slots per page, top padding, bottom padding, then the
    // French and Spanish labels. Moving an entry to the front changes what shareFormatFor returns
    // for an unknown id.
    static const QList<ShareFormat> formats{
        {QStringLiteral("tall"), 420, 840, 15, 52, 36, {QStringLiteral("Grand"), QStringLiteral("Grande")}},
        {QStringLiteral("story"), 420, 747, 12, 52, 36, {QStringLiteral("Story"), QStringLiteral("Story")}},
        {QStringLiteral("post"), 420, 525, 9, 34, 26, {QStringLiteral("Post"), QStringLiteral("Post")}},
        {QStringLiteral("square"), 420, 420, 6, 28, 22,
         {QStringLiteral("Carré"), QStringLiteral("Cuadrado")}},
    };
    return formats;
}

const ShareFormat &shareFormatFor(const QString &id)
{
    for (const ShareFormat &format : shareFormats()) {
        if (format.id == id)
            return format;
    }
    // An unknown or empty identifier gets the first entry; the static list is never empty, so
    // first() always has an element to return.
    return shareFormats().first();
}

const QList<ShareTemplate> &shareTemplates()
{
    // Fields in declaration order: id, labels, then primary, text, gradient end and accent as
    // opaque ARGB, then decoration intensity and the slot fill and border opacities. "light"
    // carries much larger intensity and slot opacities than the others.
    static const QList<ShareTemplate> templates{
        {QStringLiteral("charcoal"), {QStringLiteral("Charbon"), QStringLiteral("Carbón")},
         0xFF2C2C2C, 0xFFFFFFFF, 0xFF080808, 0xFF6B8F71, 0.07, 0.12, 0.2},
        {QStringLiteral("sage"), {QStringLiteral("Sauge"), QStringLiteral("Salvia")},
         0xFF4A7A52, 0xFFFFFFFF, 0xFF1B3C22, 0xFFD9982F, 0.07, 0.18, 0.28},
        {QStringLiteral("ocean"), {QStringLiteral("Océan"), QStringLiteral("Océano")},
         0xFF1E3A8A, 0xFFFFFFFF, 0xFF060E2A, 0xFF38BDF8, 0.07, 0.16, 0.25},
        {QStringLiteral("light"), {QStringLiteral("Clair"), QStringLiteral("Claro")},
         0xFFF5F4F0, 0xFF1A1A1A, 0xFFDDDAD2, 0xFF4A7A52, 0.2, 0.6, 0.3},
        {QStringLiteral("ember"), {QStringLiteral("Ember"), QStringLiteral("Ember")},
         0xFF7C2D12, 0xFFFFFFFF, 0xFF200800, 0xFFF97316, 0.07, 0.14, 0.22},
    };
    return templates;
}

const ShareTemplate &templateFor(const QString &id)
{
    for (const ShareTemplate &candidate : shareTemplates()) {
        if (candidate.id == id)
            return candidate;
    }
    // Same fallback rule as shareFormatFor: any id not in the list resolves to the first template.
    return shareTemplates().first();
}

const QStringList &shareFontIds()
{
    static const QStringList ids{share_font::sans, share_font::serif, share_font::mono};
    return ids;
}

QString shareFontLabel(const QString &id)
{
    if (id == share_font::sans)
        return QStringLiteral("Sans");
    if (id == share_font::serif)
        return QStringLiteral("Serif");
    if (id == share_font::mono)
        return QStringLiteral("Mono");
    // An unknown identifier is returned unchanged and serves as its own label.
    return id;
}

const QStringList &shareDecorationIds()
{
    // "none" is listed first, so a picker built from this list starts on no decoration.
    static const QStringList ids{decoration::none,   decoration::circles, decoration::glow,
                                 decoration::ring,   decoration::frame,   decoration::grid,
                                 decoration::mesh,   decoration::waves,   decoration::dots,
                                 decoration::gradient, decoration::leaf,  decoration::flower};
    return ids;
}

} // namespace brisq::shared
