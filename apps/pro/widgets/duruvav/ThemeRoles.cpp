#include "apps/pro/widgets/duruvav/ThemeRoles.h"

namespace brisq::app {

ThemeRoles ThemeRoles::from(const AppThemeColors &c)
{
    ThemeRoles r;
    r.ink = c.textPrimary;
    r.muted = c.textSecondary;
    r.faint = c.textDisabled;
    r.rule = c.border;
    r.softLine = c.divider;
    r.surface = c.surface;
    r.background = c.background;
    r.accent = c.accent;
    r.accentWash = c.accentWash;
    r.gold = c.gold;
    r.secondary = c.accent;
    r.success = c.success;
    r.warning = c.warning;
    r.danger = c.danger;
    r.error = c.danger;
    r.positive = c.success;
    r.negative = c.danger;
    r.rating = c.gold;
    r.slate = c.info;
    r.thirdAlert = c.sky;
    r.paleGreenTint = c.successContainer;
    r.raisedSurface = c.surfaceVariant;
    r.badges[0] = {c.successContainer, c.success};
    r.badges[1] = {c.warningContainer, c.warning};
    r.badges[2] = {c.infoContainer, c.info};
    return r;
}

ThemeRoles ThemeRoles::of(const QWidget *widget)
{
    return from(AppThemeColors::of(widget));
}

} // namespace brisq::app
