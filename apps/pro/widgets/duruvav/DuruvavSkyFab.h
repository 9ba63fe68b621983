#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

namespace brisq::app {

// The kit's floating action button: round (56), or extended with its label. Light theme: the
// theme's floating-button colours (sky, onSky); dark theme: the sky fill with onSky.
class DuruvavSkyFab : public KitButton {
    Q_OBJECT
public:
    DuruvavSkyFab(Glyph icon, const QString &label = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_icon;
};

} // namespace brisq::app
