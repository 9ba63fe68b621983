/*
 * Paints a card's background decoration. paintShareDecoration picks one branch by comparing the
 * style identifier with the known decoration names, and each branch draws fixed shapes through
 * small helpers. Shape boxes are Placements that boxOf resolves against the card size, so a shape
 * anchored to the right or bottom edge keeps its distance from that edge in every format. Colours
 * are the skin's accent or secondary colour, at either a fixed opacity or a multiple of the skin's
 * intensity.
 */
#include "apps/pro/widgets/share_card/ShareDecorations.h"

#include "apps/pro/widgets/share_card/CardTypography.h"
#include "apps/pro/widgets/share_card/ShareCardContent.h"
#include "shared_lib/theme/BrandColors.h"
#include "shared_lib/theme/HslColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <optional>

namespace brisq::app {

namespace {

using shared::ShareSkin;
using shared::withOpacity;

// The drawings' data: sizes and offsets in the card's logical pixels, measured from the
// card's edges (negative offsets reach past them), opacities as given or as multiples of the
// skin's intensity.

// A shape's box: a square of `size` placed from the left or right edge and from the top or
// bottom edge.
struct Placement {
    double size;
    std::optional<double> left, top, right, bottom;
};

// Uses left when it is set, else right; top when set, else bottom. Each Placement must set one of
// each pair. Example: size 280 with top -90 and right -70 on a 400-wide card gives x = 400 + 70 -
// 280 = 190 and y = -90, so the disc overhangs both the top and the right edge.
QRectF boxOf(const Placement &place, QSizeF card)
{
    const double x = place.left ? *place.left : card.width() - *place.right - place.size;
    const double y = place.top ? *place.top : card.height() - *place.bottom - place.size;
    return QRectF(x, y, place.size, place.size);
}

void disc(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(box);
}

// A circle outline drawn inside its box, as a bordered box draws its border.
void ring(QPainter &painter, const QRectF &box, double width, const QColor &color)
{
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    // A pen stroke is centred on the outline, so shrinking the box by half the width keeps the
    // whole stroke inside the box. A 1.5-wide ring in a 340 box has its outer edge exactly on the
    // box.
    const double half = width / 2;
    painter.drawEllipse(box.adjusted(half, half, -half, -half));
}

void glyph(QPainter &painter, const CardTypography &type, char32_t codePoint,
           const Placement &place, QSizeF card, double turn, const QColor &color)
{
    const QRectF box = boxOf(place, card);
    painter.save();
    painter.translate(box.center());
    // turn is in radians and rotate takes degrees, so 0.5 becomes about 28.6 degrees. The rotation
    // happens about the box centre because translate has moved the origin there.
    painter.rotate(turn * 180.0 / std::numbers::pi);
    painter.setFont(type.iconFont(place.size));
    painter.setPen(color);
    // The text box is centred on the translated origin, so AlignCenter puts the glyph at the box
    // centre after the rotation.
    painter.drawText(QRectF(-place.size / 2, -place.size / 2, place.size, place.size),
                     Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    painter.restore();
}

// Discs of radius 1.6 every 30 pixels, from 30 in, over the whole card.
void dotGrid(QPainter &painter, QSizeF card, const QColor &color)
{
    constexpr double kStep = 30;
    constexpr double kRadius = 1.6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Starts one step in and stops strictly before the edge, so no dot sits on the border. A
    // 400-wide card gets dots at x = 30, 60 … 390, which is 13 columns.
    for (double x = kStep; x < card.width(); x += kStep) {
        for (double y = kStep; y < card.height(); y += kStep)
            painter.drawEllipse(QPointF(x, y), kRadius, kRadius);
    }
}

// Three filled sine bands along the bottom of the card, each a little lower, flatter and more
// opaque than the one before.
void waves(QPainter &painter, QSizeF card, const QColor &color)
{
    const double width = card.width();
    const double height = card.height();
    // 1.6 periods of the sine fit across the card, whatever its width.
    const double wavelength = width / 1.6;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // Band i starts at 70%, 80% and 90% of the height, with amplitude 28, 22 and 16 pixels.
        const double base = (0.7 + 0.1 * i) * height;
        const double amplitude = 28 - 6 * i;
        QPainterPath path(QPointF(0, base));
        // The curve is sampled every 2 pixels. The last sample can fall short of the right edge;
        // the line to the bottom-right corner closes that gap.
        for (double x = 0; x <= width; x += 2)
            path.lineTo(x, base + amplitude * std::sin(2 * std::numbers::pi * x / wavelength));
        path.lineTo(width, height);
        path.lineTo(0, height);
        path.closeSubpath();
        // The opacity passed is the colour's own alpha times 0.55, 0.77 or 0.99. An alpha of 0.2
        // gives 0.11, 0.154 and 0.198.
        painter.setBrush(withOpacity(color, color.alphaF() * (0.55 + 0.22 * i)));
        painter.drawPath(path);
    }
}

struct Dot {
    double x, y, diameter; // x and y as fractions of the card's width and height
};
// Nine dots. Their positions scale with the card, but their diameters stay fixed in pixels.
constexpr Dot kDots[] = {{0.14, 0.09, 14}, {0.83, 0.15, 22}, {0.66, 0.29, 10},
                         {0.27, 0.43, 18}, {0.90, 0.53, 13}, {0.11, 0.63, 24},
                         {0.52, 0.72, 12}, {0.78, 0.83, 20}, {0.34, 0.90, 15}};

} // namespace

void paintShareDecoration(QPainter &painter, const QString &style, const ShareSkin &skin,
                          const shared::ShareFormat &format, const CardTypography &type)
{
    namespace decoration = shared::decoration;
    const QSizeF card(format.width, format.height);
    const QColor &a = skin.accent;
    const QColor &s = skin.secondary;
    const double i = skin.intensity;
    const auto at = [](const QColor &color, double opacity) { return withOpacity(color, opacity); };

    // Saving here also undoes the antialiasing hint, pen and brush at the end, so the caller's
    // painter state comes back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The identifier is compared with each name in turn; one that matches none falls through every
    // branch.
    if (style == decoration::circles) {
        disc(painter, boxOf({280, {}, -90, -70, {}}, card), at(s, i));
        disc(painter, boxOf({320, -90, {}, {}, -110}, card), at(a, 1.4 * i));
        disc(painter, boxOf({100, {}, 340, -30, {}}, card), at(s, 0.5 * i));
    } else if (style == decoration::glow) {
        disc(painter, boxOf({360, -120, -140, {}, {}}, card), at(a, 1.1 * i));
        disc(painter, boxOf({380, {}, {}, -110, -160}, card), at(a, 0.8 * i));
    } else if (style == decoration::ring) {
        ring(painter, boxOf({340, {}, -130, -110, {}}, card), 1.5, at(a, 0.35));
        ring(painter, boxOf({230, -70, {}, {}, -90}, card), 1.2, at(s, 1.6 * i));
    } else if (style == decoration::frame) {
        constexpr double kInset = 18, kRadius = 20, kWidth = 1.2;
        painter.setPen(QPen(at(a, 0.4), kWidth));
        painter.setBrush(Qt::NoBrush);
        // Insetting by 18 plus half the pen width keeps the stroke's outer edge 18 pixels inside
        // the card. Taking the same half off the radius keeps the outer corner radius at 20.
        const double edge = kInset + kWidth / 2;
        painter.drawRoundedRect(QRectF(QPointF(0, 0), card).adjusted(edge, edge, -edge, -edge),
                                kRadius - kWidth / 2, kRadius - kWidth / 2);
    } else if (style == decoration::grid) {
        dotGrid(painter, card, at(s, 1.1 * i));
    } else if (style == decoration::mesh) {
        disc(painter, boxOf({300, -90, -110, {}, {}}, card), at(a, 0.24));
        disc(painter, boxOf({320, {}, {}, -80, -130}, card), at(shared::shiftHue(a, 55), 0.2));
        disc(painter, boxOf({260, {}, 300, -120, {}}, card), at(shared::shiftHue(a, -60), 0.16));
    } else if (style == decoration::waves) {
        waves(painter, card, at(a, 2 * i));
    } else if (style == decoration::dots) {
        const QColor even = at(a, 2.2 * i);
        const QColor odd = at(s, 2.2 * i);
        int index = 0;
        // Dots at even indices (0, 2, 4, 6, 8) take the accent colour; the other four take the
        // secondary colour.
        for (const Dot &dot : kDots) {
            // dot.x and dot.y place the box's top-left corner, not the dot's centre.
            disc(painter, QRectF(dot.x * card.width(), dot.y * card.height(), dot.diameter, dot.diameter),
                 index++ % 2 == 0 ? even : odd);
        }
    } else if (style == decoration::gradient) {
        // Centred at (-0.9, -0.9) of the card (-1 … 1 on each axis), radius 1.3 × its
        // shorter side.
        const QPointF centre(0.05 * card.width(), 0.05 * card.height());
        QRadialGradient light(centre, 1.3 * std::min(card.width(), card.height()));
        light.setColorAt(0, at(a, 0.3));
        light.setColorAt(1, at(a, 0));
        // Fills the whole card. The gradient fades from accent at 0.3 opacity to fully
        // transparent, so nothing shows beyond the radius.
        painter.fillRect(QRectF(QPointF(0, 0), card), light);
    } else if (style == decoration::leaf) {
        glyph(painter, type, share_glyph::leaf, {230, {}, -34, -24, {}}, card, 0.5, at(a, 1.7 * i));
        glyph(painter, type, share_glyph::leaf, {180, -30, {}, {}, -42}, card, -0.7, at(s, i));
    } else if (style == decoration::flower) {
        glyph(painter, type, share_glyph::flower, {230, -34, -46, {}, {}}, card, 0, at(a, 1.6 * i));
        glyph(painter, type, share_glyph::blossom, {200, {}, {}, -34, -50}, card, 0, at(s, 0.9 * i));
    }
    painter.restore();
}

} // namespace brisq::app
