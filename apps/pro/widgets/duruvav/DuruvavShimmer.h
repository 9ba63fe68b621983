#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

namespace brisq::app {

// The shimmering placeholder of a list while it loads (st::shimmer): tiles of an avatar
// circle and two text bars in a bordered box, swept by a highlight on the animation clock.
// It only ticks while shown; lower than its tiles, it shows the first ones (one at least).
class DuruvavShimmer : public QWidget {
    Q_OBJECT
public:
    explicit DuruvavShimmer(QWidget *parent = nullptr,
                            const st::ShimmerStyle &style = st::shimmer);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    const st::ShimmerStyle *m_style;
};

} // namespace brisq::app
