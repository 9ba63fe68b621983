/*
 * Draws a rating as five stars side by side. starFillsOf turns the rating into one fill per star.
 * The paint pass then draws an outline for every star and lays the filled glyph over it, clipped
 * to the left half for a half star.
 */
#include "apps/pro/screens/reviews/ReviewStars.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QPainter>

namespace brisq::app::reviews {

namespace {
constexpr int kStarGap = 2;
}

std::array<StarFill, 5> starFillsOf(double rating)
{
    std::array<StarFill, 5> fills{};
    // A rating of 3.6 gives stars 1 to 3 full, star 4 half (because 3.6 ≥ 3.5) and star 5 empty;
    // any rating below 0.5 leaves all five empty.
    for (int n = 1; n <= 5; ++n)
        fills[n - 1] = rating >= n         ? StarFill::Full
                       : rating >= n - 0.5 ? StarFill::Half
                                           : StarFill::Empty;
    return fills;
}

ReviewStars::ReviewStars(double rating, int size, QWidget *parent)
    : QWidget(parent)
    , m_rating(rating)
    , m_size(size)
{
    setFixedSize(sizeHint());
}

QSize ReviewStars::sizeHint() const
{
    // A size of 16 gives a width of 5 × 16 + 4 × 2 = 88.
    return {5 * m_size + 4 * kStarGap, m_size};
}

void ReviewStars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold = AppThemeColors::of(this).gold;
    const std::array<StarFill, 5> stars = fills();
    for (int i = 0; i < 5; ++i) {
        const QRectF box(i * (m_size + kStarGap), 0, m_size, m_size);
        paintKitIcon(p, KitIcon::Star, box, gold);
        if (stars[i] == StarFill::Empty)
            continue;
        p.save();
        if (stars[i] == StarFill::Half)
            p.setClipRect(QRectF(box.left(), box.top(), box.width() / 2, box.height()));
        paintKitIcon(p, KitIcon::StarFilled, box, gold);
        p.restore();
    }
}

} // namespace brisq::app::reviews
