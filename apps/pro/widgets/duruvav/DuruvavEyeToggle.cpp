#include "apps/pro/widgets/duruvav/DuruvavEyeToggle.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

DuruvavEyeToggle::DuruvavEyeToggle(bool obscured, QWidget *parent)
    : KitButton(parent)
    , m_obscured(obscured)
{
    setFixedSize(24, 24);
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
    setAccessibleName(m_obscured ? pickText(QStringLiteral("Afficher le mot de passe"),
                                            QStringLiteral("Mostrar la contraseña"))
                                 : pickText(QStringLiteral("Masquer le mot de passe"),
                                            QStringLiteral("Ocultar la contraseña")));
    setToolTip(accessibleName());
}

void DuruvavEyeToggle::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    if (isHovered())
        p.setOpacity(0.8);
    paintKitIcon(p, m_obscured ? KitIcon::Eye : KitIcon::EyeOff, QRectF(3.5, 3.5, 17, 17),
                 c.textSecondary);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), 4);
}

} // namespace brisq::app
