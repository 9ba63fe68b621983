#include "apps/pro/widgets/duruvav/DuruvavEyeToggle.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

DuruvavEyeToggle::DuruvavEyeToggle(bool obscured, QWidget *parent, const st::EyeToggleStyle &style)
    : KitButton(parent)
    , m_style(&style)
    , m_obscured(obscured)
{
    setFixedSize(sizeHint());
    AppLocalizationsX::onLanguageChanged(this, [this]() { applyTexts(); });
}

void DuruvavEyeToggle::setObscured(bool obscured)
{
    m_obscured = obscured;
    applyTexts();
    update();
}

void DuruvavEyeToggle::applyTexts()
{
    setAccessibleName(m_obscured ? widgettext::showPasswordLabel()
                                 : widgettext::hidePasswordLabel());
    setToolTip(accessibleName());
}

void DuruvavEyeToggle::paintEvent(QPaintEvent *)
{
    const st::EyeToggleStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    if (isHovered())
        p.setOpacity(s.hoverOpacity);
    paintKitIcon(p, m_obscured ? KitIcon::Eye : KitIcon::EyeOff,
                 QRectF(s.iconInset, s.iconInset, s.iconSize, s.iconSize), c.textSecondary);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), s.focusRadius);
}

} // namespace brisq::app
