#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

namespace brisq::app {

// The kit's button: an icon and a label centred in a rounded box, every number and colour
// role from its style (st::actionButton, st::ghostButton, st::iconButton,
// st::authSecondaryButton). Without a label the icon stands alone, centred.
//
//   auto *share = new DuruvavButton(st::ghostButton, KitIcon::Calendar, label);
//   connect(share, &QAbstractButton::clicked, this, [this] { share(); });
class DuruvavButton : public KitButton {
    Q_OBJECT
public:
    DuruvavButton(const st::ButtonStyle &style, Glyph icon, const QString &label,
                  QWidget *parent = nullptr);

    const st::ButtonStyle &style() const { return *m_style; }
    void setLabel(const QString &label);
    // Full width, or as wide as the content.
    void setFullWidth(bool fullWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::ButtonStyle *m_style;
    Glyph m_icon;
};

} // namespace brisq::app
