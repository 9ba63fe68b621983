#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace brisq::app {

namespace {

QPointF at(double x, double y)
{
    return {x, y};
}

void line(QPainter &p, double x1, double y1, double x2, double y2)
{
    p.drawLine(at(x1, y1), at(x2, y2));
}

void polyline(QPainter &p, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    p.drawPath(path);
}

void dot(QPainter &p, double x, double y, double r)
{
    const QPen pen = p.pen();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(pen.color());
    p.drawEllipse(at(x, y), r, r);
    p.restore();
}

void star(QPainter &p, bool filled)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? 9.5 : 4.2;
        const QPointF pt(12 + r * std::cos(a), 12.6 + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    if (filled)
        p.setBrush(p.pen().color());
    p.drawPath(path);
}

// Shapes drawn from here on are filled in the pen's colour as well.
void fillWithPen(QPainter &p)
{
    p.setBrush(p.pen().color());
}

void exclamation(QPainter &p, double top, double bottom, double dotY)
{
    line(p, 12, top, 12, bottom);
    dot(p, 12, dotY, 1.2);
}

void draw(QPainter &p, KitIcon icon)
{
    switch (icon) {
    case KitIcon::None:
        return;
    case KitIcon::Search:
        p.drawEllipse(at(10.5, 10.5), 6.5, 6.5);
        line(p, 15.3, 15.3, 20.5, 20.5);
        return;
    case KitIcon::Close:
        line(p, 6, 6, 18, 18);
        line(p, 18, 6, 6, 18);
        return;
    case KitIcon::Bell: {
        QPainterPath body;
        body.moveTo(5, 17);
        body.lineTo(6.5, 15);
        body.lineTo(6.5, 10.5);
        body.cubicTo(6.5, 7, 9, 4.5, 12, 4.5);
        body.cubicTo(15, 4.5, 17.5, 7, 17.5, 10.5);
        body.lineTo(17.5, 15);
        body.lineTo(19, 17);
        body.closeSubpath();
        p.drawPath(body);
        p.drawArc(QRectF(9.8, 17.2, 4.4, 4.4), 180 * 16, 180 * 16);
        return;
    }
    case KitIcon::SignOut:
        polyline(p, {at(10, 4), at(5, 4), at(5, 20), at(10, 20)});
        line(p, 9.5, 12, 20, 12);
        polyline(p, {at(16, 8), at(20, 12), at(16, 16)});
        return;
    case KitIcon::ChevronRight:
        polyline(p, {at(9, 5.5), at(15.5, 12), at(9, 18.5)});
        return;
    case KitIcon::ChevronDown:
        polyline(p, {at(6, 9), at(12, 15), at(18, 9)});
        return;
    case KitIcon::ArrowBack:
        line(p, 5, 12, 19, 12);
        polyline(p, {at(11, 6), at(5, 12), at(11, 18)});
        return;
    case KitIcon::Plus:
        line(p, 12, 5, 12, 19);
        line(p, 5, 12, 19, 12);
        return;
    case KitIcon::Info:
        p.drawEllipse(at(12, 12), 9, 9);
        line(p, 12, 11, 12, 16.5);
        dot(p, 12, 7.8, 1.2);
        return;
    case KitIcon::Warning: {
        QPainterPath tri;
        tri.moveTo(12, 3.8);
        tri.lineTo(21, 19.5);
        tri.lineTo(3, 19.5);
        tri.closeSubpath();
        p.drawPath(tri);
        exclamation(p, 9.5, 13.8, 16.6);
        return;
    }
    case KitIcon::WarningFilled: {
        const QPen pen = p.pen();
        p.setBrush(pen.color());
        p.setPen(Qt::NoPen);
        QPainterPath disc;
        disc.addEllipse(at(12, 12), 10, 10);
        QPainterPath mark;
        mark.addRoundedRect(QRectF(10.8, 6, 2.4, 8.2), 1.2, 1.2);
        mark.addEllipse(at(12, 17.2), 1.4, 1.4);
        p.drawPath(disc.subtracted(mark));
        return;
    }
    case KitIcon::Eye:
    case KitIcon::EyeOff: {
        QPainterPath lid;
        lid.moveTo(2.5, 12);
        lid.cubicTo(5.5, 6.5, 9, 5, 12, 5);
        lid.cubicTo(15, 5, 18.5, 6.5, 21.5, 12);
        lid.cubicTo(18.5, 17.5, 15, 19, 12, 19);
        lid.cubicTo(9, 19, 5.5, 17.5, 2.5, 12);
        p.drawPath(lid);
        p.drawEllipse(at(12, 12), 3.2, 3.2);
        if (icon == KitIcon::EyeOff)
            line(p, 4, 4, 20, 20);
        return;
    }
    case KitIcon::CloudError: {
        QPainterPath cloud;
        cloud.moveTo(7, 19);
        cloud.cubicTo(4, 19, 2.5, 17, 2.5, 14.8);
        cloud.cubicTo(2.5, 12.5, 4.3, 10.8, 6.5, 10.8);
        cloud.cubicTo(7.2, 7.5, 9.6, 5.5, 12.6, 5.5);
        cloud.cubicTo(16.2, 5.5, 18.8, 8.2, 18.9, 11.2);
        cloud.cubicTo(20.6, 11.6, 21.5, 13.2, 21.5, 15);
        cloud.cubicTo(21.5, 17.3, 19.8, 19, 17.5, 19);
        cloud.closeSubpath();
        p.drawPath(cloud);
        exclamation(p, 9.5, 13.5, 16.2);
        return;
    }
    case KitIcon::Refresh: {
        p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 300 * 16);
        const double a = 60.0 * std::numbers::pi / 180.0;
        const QPointF tip(12 + 7 * std::cos(a), 12 - 7 * std::sin(a));
        polyline(p, {tip + QPointF(-4, -0.6), tip, tip + QPointF(0.4, 4)});
        return;
    }
    case KitIcon::Person:
        p.drawEllipse(at(12, 8.5), 4, 4);
        p.drawArc(QRectF(4.5, 14, 15, 13), 0, 180 * 16);
        return;
    case KitIcon::Today:
        p.drawEllipse(at(12, 12), 4, 4);
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            line(p, 12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a), 12 + 9 * std::cos(a),
                 12 + 9 * std::sin(a));
        }
        return;
    case KitIcon::Calendar:
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
        line(p, 4, 10, 20, 10);
        line(p, 8.5, 3.5, 8.5, 7);
        line(p, 15.5, 3.5, 15.5, 7);
        return;
    case KitIcon::People:
        p.drawEllipse(at(9, 8.5), 3.5, 3.5);
        p.drawArc(QRectF(2.5, 14, 13, 12), 0, 180 * 16);
        p.drawArc(QRectF(13.5, 5, 6, 7), -90 * 16, 180 * 16);
        p.drawArc(QRectF(15, 14, 7, 12), 0, 90 * 16);
        return;
    case KitIcon::Chart:
        line(p, 4, 20, 20, 20);
        line(p, 7, 20, 7, 13);
        line(p, 12, 20, 12, 6);
        line(p, 17, 20, 17, 10);
        return;
    case KitIcon::Star:
        star(p, false);
        return;
    case KitIcon::StarFilled:
        star(p, true);
        return;
    case KitIcon::Clock:
        p.drawEllipse(at(12, 12), 8.5, 8.5);
        polyline(p, {at(12, 7), at(12, 12), at(15.5, 14)});
        return;
    case KitIcon::Block:
        p.drawEllipse(at(12, 12), 8.5, 8.5);
        line(p, 6, 6, 18, 18);
        return;
    case KitIcon::Team:
        p.drawEllipse(at(12, 7.5), 3, 3);
        p.drawArc(QRectF(6.5, 12.5, 11, 10), 0, 180 * 16);
        p.drawEllipse(at(5, 10), 2.2, 2.2);
        p.drawEllipse(at(19, 10), 2.2, 2.2);
        return;
    case KitIcon::Inbox:
        polyline(p, {at(3.5, 13), at(8, 13), at(9.5, 16), at(14.5, 16), at(16, 13), at(20.5, 13)});
        p.drawRoundedRect(QRectF(3.5, 5, 17, 14), 2, 2);
        return;
    case KitIcon::Receipt:
        polyline(p, {at(6, 3.5), at(6, 20.5), at(8.5, 19), at(11, 20.5), at(13.5, 19), at(16, 20.5),
                     at(18, 19), at(18, 3.5), at(6, 3.5)});
        line(p, 9, 8.5, 15, 8.5);
        line(p, 9, 12, 15, 12);
        line(p, 9, 15.5, 12.5, 15.5);
        return;
    case KitIcon::Cake:
        p.drawRoundedRect(QRectF(4.5, 12, 15, 8), 1.5, 1.5);
        polyline(p, {at(4.5, 16), at(8, 14.5), at(12, 16), at(16, 14.5), at(19.5, 16)});
        line(p, 12, 8, 12, 12);
        dot(p, 12, 5.5, 1.4);
        return;
    case KitIcon::Chat:
        polyline(p, {at(7, 17), at(4, 20.5), at(4, 6), at(20, 6), at(20, 17), at(7, 17)});
        line(p, 8, 10, 16, 10);
        line(p, 8, 13.5, 13, 13.5);
        return;
    case KitIcon::Swap:
        polyline(p, {at(4, 8.5), at(19, 8.5)});
        polyline(p, {at(15.5, 5), at(19, 8.5), at(15.5, 12)});
        polyline(p, {at(20, 15.5), at(5, 15.5)});
        polyline(p, {at(8.5, 12), at(5, 15.5), at(8.5, 19)});
        return;
    case KitIcon::Gift:
        p.drawRect(QRectF(4.5, 10.5, 15, 9.5));
        p.drawRect(QRectF(3.5, 7.5, 17, 3));
        line(p, 12, 7.5, 12, 20);
        polyline(p, {at(12, 7.5), at(9, 4), at(7.5, 5.5), at(9, 7.5)});
        polyline(p, {at(12, 7.5), at(15, 4), at(16.5, 5.5), at(15, 7.5)});
        return;
    case KitIcon::Trash:
        line(p, 4, 6.5, 20, 6.5);
        polyline(p, {at(9, 6.5), at(9.5, 4), at(14.5, 4), at(15, 6.5)});
        polyline(p, {at(6, 6.5), at(7, 20), at(17, 20), at(18, 6.5)});
        line(p, 10, 10, 10, 16.5);
        line(p, 14, 10, 14, 16.5);
        return;
    case KitIcon::Check:
        polyline(p, {at(4.5, 12.5), at(9.5, 17.5), at(19.5, 7)});
        return;
    case KitIcon::Edit:
        polyline(p, {at(5, 19), at(5.8, 15), at(15.5, 5.3), at(18.7, 8.5), at(9, 18.2), at(5, 19)});
        line(p, 13.5, 7.3, 16.7, 10.5);
        return;
    case KitIcon::Lock: {
        p.drawRoundedRect(QRectF(5.5, 10.5, 13, 9), 1.5, 1.5);
        QPainterPath shackle;
        shackle.moveTo(at(8.5, 10.5));
        shackle.lineTo(at(8.5, 8));
        shackle.arcTo(QRectF(8.5, 4.5, 7, 7), 180, -180);
        shackle.lineTo(at(15.5, 10.5));
        p.drawPath(shackle);
        return;
    }
    case KitIcon::TodayFilled:
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            line(p, 12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a), 12 + 9 * std::cos(a),
                 12 + 9 * std::sin(a));
        }
        fillWithPen(p);
        p.drawEllipse(at(12, 12), 4.5, 4.5);
        return;
    case KitIcon::CalendarFilled:
        line(p, 8.5, 3.5, 8.5, 7);
        line(p, 15.5, 3.5, 15.5, 7);
        fillWithPen(p);
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
        return;
    case KitIcon::PeopleFilled:
        p.drawArc(QRectF(13.5, 5, 6, 7), -90 * 16, 180 * 16);
        p.drawArc(QRectF(15, 14, 7, 12), 0, 90 * 16);
        fillWithPen(p);
        p.drawEllipse(at(9, 8.5), 3.5, 3.5);
        p.drawChord(QRectF(2.5, 14, 13, 12), 0, 180 * 16);
        return;
    case KitIcon::ChartFilled:
        line(p, 4, 20, 20, 20);
        fillWithPen(p);
        p.drawRect(QRectF(5.5, 13, 3, 7));
        p.drawRect(QRectF(10.5, 6, 3, 14));
        p.drawRect(QRectF(15.5, 10, 3, 10));
        return;
    case KitIcon::PersonFilled:
        fillWithPen(p);
        p.drawEllipse(at(12, 8.5), 4, 4);
        p.drawChord(QRectF(4.5, 14, 15, 13), 0, 180 * 16);
        return;
    }
}

} // namespace

void paintKitIcon(QPainter &painter, KitIcon icon, const QRectF &box, const QColor &color)
{
    if (icon == KitIcon::None || box.isEmpty())
        return;
    const double side = qMin(box.width(), box.height());
    const double s = side / 24.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(s, s);
    painter.setPen(QPen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter, icon);
    painter.restore();
}

Glyph Glyph::fontGlyph(const QString &family, char32_t codePoint)
{
    Glyph g;
    g.m_family = family;
    g.m_codePoint = codePoint;
    return g;
}

Glyph Glyph::picture(const QIcon &icon)
{
    Glyph g;
    g.m_icon = icon;
    return g;
}

bool Glyph::isNull() const
{
    return m_kit == KitIcon::None && m_codePoint == 0 && m_icon.isNull();
}

void Glyph::paint(QPainter &painter, const QRectF &box, const QColor &color) const
{
    if (m_kit != KitIcon::None) {
        paintKitIcon(painter, m_kit, box, color);
    } else if (m_codePoint != 0) {
        painter.save();
        QFont font(m_family);
        font.setPixelSize(qMax(1, qRound(qMin(box.width(), box.height()))));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&m_codePoint, 1));
        painter.restore();
    } else if (!m_icon.isNull()) {
        const QSize size = box.size().toSize();
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        QPixmap tinted = m_icon.pixmap(size, ratio);
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), color);
        tint.end();
        painter.drawPixmap(box.topLeft(), tinted);
    }
}

QIcon Glyph::toIcon(const QColor &color, int size) const
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint(p, QRectF(0, 0, size, size), color);
    p.end();
    return QIcon(pixmap);
}

} // namespace brisq::app
