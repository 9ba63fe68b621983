/*
 * Supplies the fixed light and dark colour sets expanded from the BRISQ_THEME_COLORS list, the
 * colours currently in force, and a channel-wise blend between two sets for theme transitions.
 */
#include "apps/pro/theme/AppThemeColors.h"

#include "apps/pro/providers/ThemeProvider.h"

namespace brisq::app {

namespace {
QColor mix(const QColor &a, const QColor &b, double t)
{
    // Each channel moves linearly from a to b, rounded and clamped; with t = 0.5, red 0 and 255
    // give 128 (127.5 rounded).
    auto channel = [t](int x, int y) { return qBound(0, qRound(x + (y - x) * t), 255); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}
} // namespace

const AppThemeColors &AppThemeColors::light()
{
#define BRISQ_THEME_LIGHT(name, light, dark) QColor(QRgb(light)),
    // Aggregate initialisation relies on the macro listing the colours in the same order as the
    // struct declares its fields.
    static const AppThemeColors colors{BRISQ_THEME_COLORS(BRISQ_THEME_LIGHT)};
#undef BRISQ_THEME_LIGHT
    return colors;
}

const AppThemeColors &AppThemeColors::dark()
{
#define BRISQ_THEME_DARK(name, light, dark) QColor(QRgb(dark)),
    static const AppThemeColors colors{BRISQ_THEME_COLORS(BRISQ_THEME_DARK)};
#undef BRISQ_THEME_DARK
    return colors;
}

const AppThemeColors &AppThemeColors::of(const QWidget *)
{
    const ThemeProvider *provider = ThemeProvider::instance();
    return provider ? provider->colors() : light();
}

AppThemeColors AppThemeColors::lerp(const AppThemeColors *other, double t) const
{
    if (!other)
        return *this;
    AppThemeColors out;
#define BRISQ_THEME_LERP(name, light, dark) out.name = mix(name, other->name, t);
    BRISQ_THEME_COLORS(BRISQ_THEME_LERP)
#undef BRISQ_THEME_LERP
    return out;
}

} // namespace brisq::app
