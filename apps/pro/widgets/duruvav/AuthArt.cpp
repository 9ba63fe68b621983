#include "apps/pro/widgets/duruvav/AuthArt.h"

#include <QIconEngine>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace brisq::app::auth {

namespace {

// An icon painted in black on a 24-unit grid at any size; Glyph tints it when it draws.
class VectorIconEngine : public QIconEngine {
public:
    explicit VectorIconEngine(std::function<void(QPainter &)> draw)
        : m_draw(std::move(draw))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        m_draw(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap out(size);
        out.fill(Qt::transparent);
        QPainter p(&out);
        paint(&p, QRect(QPoint(), size), mode, state);
        return out;
    }

    QIconEngine *clone() const override { return new VectorIconEngine(m_draw); }

private:
    std::function<void(QPainter &)> m_draw;
};

QPen stroke(qreal width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

Glyph vectorGlyph(std::function<void(QPainter &)> draw)
{
    return Glyph::picture(QIcon(new VectorIconEngine(std::move(draw))));
}

} // namespace

Glyph arrowForwardGlyph()
{
    return vectorGlyph([](QPainter &p) {
        p.setPen(stroke(2));
        p.drawLine(QPointF(4.5, 12), QPointF(19, 12));
        QPainterPath head;
        head.moveTo(13, 6);
        head.lineTo(19, 12);
        head.lineTo(13, 18);
        p.drawPath(head);
    });
}

Glyph personAddGlyph()
{
    return vectorGlyph([](QPainter &p) {
        p.setPen(stroke(1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9.5, 8), 3.6, 3.6);
        QPainterPath body;
        body.moveTo(2.8, 19.5);
        body.cubicTo(3.4, 15.6, 6.2, 13.8, 9.5, 13.8);
        body.cubicTo(12.8, 13.8, 15.6, 15.6, 16.2, 19.5);
        p.drawPath(body);
        p.drawLine(QPointF(19, 7), QPointF(19, 13));
        p.drawLine(QPointF(16, 10), QPointF(22, 10));
    });
}

Glyph filledSunGlyph()
{
    return vectorGlyph([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(12, 12), 4.8, 4.8);
        p.setPen(stroke(2));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45.0);
            p.drawLine(QPointF(0, -7.6), QPointF(0, -10.2));
            p.restore();
        }
    });
}

void paintSoftShadow(QPainter &painter, const QRectF &box, qreal radius, const QColor &color,
                     int blur, QPointF offset)
{
    if (blur <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Each ring adds a share of the colour's alpha, so the shadow is densest near the box.
    const double step = color.alphaF() / blur;
    for (int i = blur; i >= 1; --i) {
        QColor layer = color;
        layer.setAlphaF(float(step * (1.0 - double(i - 1) / blur)));
        painter.setBrush(layer);
        const QRectF ring = box.translated(offset).adjusted(-i, -i, i, i);
        painter.drawRoundedRect(ring, radius + i, radius + i);
    }
    painter.restore();
}

} // namespace brisq::app::auth
