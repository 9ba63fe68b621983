#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

namespace brisq::app {

// The kit's floating action button (st::fab): round (56), or extended with its label. Light theme:
// the theme's floating-button colours (sky, onSky); dark theme: the sky fill with onSky.
class DuruvavSkyFab : public KitButton {
    Q_OBJECT
public:
    DuruvavSkyFab(Glyph icon, const QString &label = {}, QWidget *parent = nullptr,
                  const st::FabStyle &style = st::fab);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::FabStyle *m_style;
    Glyph m_icon;
};

} // namespace brisq::app
