#pragma once

// A rounded bar filled to a share (0 to 1, clamped) over a track, in palette roles read at
// every paint.
#include "apps/pro/theme/StatsDetailStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QWidget>

namespace brisq::app {

class ShareBar : public QWidget {
    Q_OBJECT
public:
    // track: none for the light track of the theme (a dark one in the dark theme).
    ShareBar(double share, KitColor fill, KitColor track = {}, QWidget *parent = nullptr,
             const st::ShareBarStyle &style = st::shareBar);

    double share() const { return m_share; }
    KitColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::ShareBarStyle *m_style;
    double m_share;
    KitColor m_fill;
    KitColor m_track;
};

} // namespace brisq::app
