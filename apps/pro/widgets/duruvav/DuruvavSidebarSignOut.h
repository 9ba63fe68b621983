/*
 * Declares the sidebar's sign-out button, whose preferred size is the style's width hint by its
 * height. The style is referenced by pointer, not copied.
 */
#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The sign-out row of the sidebar's footer (st::sidebarSignOut).
class DuruvavSidebarSignOut : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavSidebarSignOut(const QString &label, QWidget *parent = nullptr,
                                   const st::SidebarSignOutStyle &style = st::sidebarSignOut);

    QSize sizeHint() const override { return {m_style->widthHint, m_style->height}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::SidebarSignOutStyle *m_style;
};

} // namespace brisq::app
