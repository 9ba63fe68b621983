#pragma once

#include <QColor>

class QWidget;

namespace brisq::app {

// The 33 named colours of the theme: name, light value, dark value. All opaque.
#define BRISQ_THEME_COLORS(X)                                                                      \
    X(background, 0xF2EFE9, 0x14130F)                                                              \
    X(surface, 0xFFFDF9, 0x1C1B17)                                                                 \
    X(surfaceVariant, 0xEDE7DC, 0x2A2822)                                                          \
    X(surfaceSunken, 0xE8E4DC, 0x100F0C)                                                           \
    X(ink, 0x1B1917, 0xEDE7DA)                                                                     \
    X(onInk, 0xF2EFE9, 0x14130F)                                                                   \
    X(inkContainer, 0xEDE7DC, 0x2A2822)                                                            \
    X(accent, 0x22503F, 0xE0B45F)                                                                  \
    X(onAccent, 0xFFFFFF, 0x14130F)                                                                \
    X(accentContainer, 0xE2E9E2, 0x3A2E14)                                                         \
    X(onAccentContainer, 0x153228, 0xE0B45F)                                                       \
    X(accentDeep, 0x153228, 0xE0B45F)                                                              \
    X(accentStrong, 0x22503F, 0xE0B45F)                                                            \
    X(accentWash, 0xE2E9E2, 0x2E2411)                                                              \
    X(textPrimary, 0x1B1917, 0xEDE7DA)                                                             \
    X(textSecondary, 0x6E675E, 0x948C7E)                                                           \
    X(textDisabled, 0xA39B8F, 0x6A6357)                                                            \
    X(border, 0xDFD8CC, 0x2E2C25)                                                                  \
    X(divider, 0xEDE7DC, 0x262420)                                                                 \
    X(sky, 0x9E5313, 0xE0B45F)                                                                     \
    X(skyContainer, 0xFBEEE2, 0x3A2E14)                                                            \
    X(skyText, 0x9E5313, 0xE0B45F)                                                                 \
    X(onSky, 0xFFFDF9, 0x14130F)                                                                   \
    X(gold, 0xC08A2C, 0xE0B45F)                                                                    \
    X(goldContainer, 0xF6EBD4, 0x2E2411)                                                           \
    X(success, 0x22503F, 0x8FC0A9)                                                                 \
    X(successContainer, 0xE2E9E2, 0x17301C)                                                        \
    X(warning, 0x8A5F14, 0xE0B45F)                                                                 \
    X(warningContainer, 0xF6EBD4, 0x2E2411)                                                        \
    X(danger, 0xA8412C, 0xD9705A)                                                                  \
    X(dangerContainer, 0xF6E2DC, 0x2E1712)                                                         \
    X(info, 0x2F4858, 0x93AFBE)                                                                    \
    X(infoContainer, 0xE5EAEC, 0x1A2228)

// The palette every screen reads by role. Screens never hard-code these values:
//
//   const auto &c = AppThemeColors::of(this);
//   painter.fillRect(rect(), c.surface);
struct AppThemeColors {
#define BRISQ_THEME_FIELD(name, light, dark) QColor name;
    BRISQ_THEME_COLORS(BRISQ_THEME_FIELD)
#undef BRISQ_THEME_FIELD

    static const AppThemeColors &light();
    static const AppThemeColors &dark();

    // The palette in force (the theme holder's); the light one when there is no holder.
    // The widget is accepted for symmetry with the places that read it; every widget of the
    // application shares one theme.
    static const AppThemeColors &of(const QWidget *widget = nullptr);

    // Colour-by-colour interpolation towards other (t = 0 gives this palette); without other,
    // this palette.
    AppThemeColors lerp(const AppThemeColors *other, double t) const;

    static constexpr int kCount = 33;
    bool operator==(const AppThemeColors &) const = default;
};

} // namespace brisq::app
