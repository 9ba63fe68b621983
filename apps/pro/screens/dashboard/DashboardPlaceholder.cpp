/*
 * Draws a loading skeleton for the dashboard. One list of block heights, chosen by the desktop
 * flag, sets both the widget's fixed height and the rounded grey blocks painted top to bottom, so
 * the blocks always fill exactly that height.
 */
#include "apps/pro/screens/dashboard/DashboardPlaceholder.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DashboardStyles.h"

#include <QPainter>

namespace brisq::app::dashboard {

namespace {
const st::DashboardStyle &s = st::dashboard;
}

DashboardPlaceholder::DashboardPlaceholder(bool desktop, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("dashboardPlaceholder"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This runs in the constructor body, after m_desktop is set in the initialiser list, because
    // blockHeights() reads that flag.
    setFixedHeight(sizeHint().height());
}

QList<int> DashboardPlaceholder::blockHeights() const
{
    if (m_desktop)
        return {s.shimmerStrip, s.shimmerCard * 2, s.shimmerCard};
    return {s.shimmerHero, s.shimmerStrip, s.shimmerStrip, s.shimmerCard};
}

QSize DashboardPlaceholder::sizeHint() const
{
    int height = 0;
    for (int block : blockHeights())
        height += block + s.betweenSections;
    // Each block adds its height plus one gap, and the last gap is taken back off: three blocks
    // need only two gaps.
    return {200, height - s.betweenSections};
}

void DashboardPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppThemeColors::of(this).surfaceVariant);
    int top = 0;
    for (int block : blockHeights()) {
        p.drawRoundedRect(QRectF(0, top, width(), block), s.radius, s.radius);
        top += block + s.betweenSections;
    }
}

} // namespace brisq::app::dashboard
