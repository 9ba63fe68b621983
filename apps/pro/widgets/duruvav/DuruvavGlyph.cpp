#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"

#include <QPainter>

namespace brisq::app {

DuruvavGlyph::DuruvavGlyph(Glyph glyph, int size, KitColor color, QWidget *parent)
    : QWidget(parent)
    , m_glyph(std::move(glyph))
    , m_color(color)
{
    setFixedSize(size, size);
}

void DuruvavGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_glyph.paint(p, QRectF(rect()), m_color.resolve(AppThemeColors::of(this)));
}

} // namespace brisq::app
