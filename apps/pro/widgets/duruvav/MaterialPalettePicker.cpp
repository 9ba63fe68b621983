#include "apps/pro/widgets/duruvav/MaterialPalettePicker.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/theme/BrandColors.h"
#include "shared_lib/theme/ColorCodes.h"
#include "shared_lib/theme/MaterialPalette.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace brisq::app {

MaterialPalettePicker::MaterialPalettePicker(QWidget *parent, const st::ColorPickerStyle &style)
    : QWidget(parent)
    , m_style(&style)
{
    setFixedHeight(style.paletteHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize MaterialPalettePicker::sizeHint() const
{
    return QSize(m_style->paletteHeight, m_style->paletteHeight);
}

void MaterialPalettePicker::setColor(const QColor &color)
{
    m_color = color;
    const QList<shared::MaterialSwatch> &swatches = shared::materialSwatches();
    for (int i = 0; i < swatches.size(); ++i) {
        if (swatches[i].shades.contains(color.rgba()))
            m_swatch = i;
    }
    update();
}

QRectF MaterialPalettePicker::chipRect(int swatch) const
{
    const int size = m_style->primarySize;
    const int step = size + m_style->primaryGap;
    const int perRow = std::max(1, (width() + m_style->primaryGap) / step);
    return QRectF((swatch % perRow) * step, (swatch / perRow) * step, size, size);
}

double MaterialPalettePicker::shadesTop() const
{
    const int last = int(shared::materialSwatches().size()) - 1;
    return chipRect(last).bottom() + m_style->primaryGap + m_style->shadeRowGap;
}

QRectF MaterialPalettePicker::shadeRect(int shade) const
{
    const int count = int(shared::materialShadeLabels().size());
    const double top = shadesTop();
    const double gap = m_style->shadeRowGap;
    const double rowHeight = (height() - top - gap * (count - 1)) / count;
    return QRectF(0, top + shade * (rowHeight + gap), width(), rowHeight);
}

void MaterialPalettePicker::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<shared::MaterialSwatch> &swatches = shared::materialSwatches();
    for (int i = 0; i < swatches.size(); ++i) {
        const QRectF chip = chipRect(i);
        painter.setPen(i == m_swatch ? QPen(colors.ink, m_style->selectedRing) : Qt::NoPen);
        painter.setBrush(QColor::fromRgba(swatches[i].primary()));
        const double inset = i == m_swatch ? m_style->selectedRing / 2 : 0;
        painter.drawEllipse(chip.adjusted(inset, inset, -inset, -inset));
    }
    const shared::MaterialSwatch &swatch = swatches[m_swatch];
    painter.setFont(m_style->shadeLabel.font());
    for (int i = 0; i < swatch.shades.size(); ++i) {
        const QRectF row = shadeRect(i);
        const QColor shade = QColor::fromRgba(swatch.shades[i]);
        const bool selected = shade.rgba() == m_color.rgba();
        painter.setPen(selected ? QPen(colors.ink, m_style->selectedRing) : Qt::NoPen);
        painter.setBrush(shade);
        const double inset = selected ? m_style->selectedRing / 2 : 0;
        painter.drawRoundedRect(row.adjusted(inset, inset, -inset, -inset), m_style->shadeRadius,
                                m_style->shadeRadius);
        const QColor ink = shared::onBrandColor(shade);
        painter.setPen(ink);
        const QRectF text = row.adjusted(m_style->sideMargin / 2.0, 0, -m_style->sideMargin / 2.0, 0);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shared::materialShadeLabels()[i]);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignRight, shared::hexCode(shade));
        if (selected) {
            const double check = m_style->checkSize;
            paintKitIcon(painter, KitIcon::Check,
                         QRectF(row.center().x() - check / 2, row.center().y() - check / 2, check, check),
                         ink);
        }
    }
}

void MaterialPalettePicker::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    const QList<shared::MaterialSwatch> &swatches = shared::materialSwatches();
    for (int i = 0; i < swatches.size(); ++i) {
        if (chipRect(i).contains(point)) {
            m_swatch = i;
            update();
            return;
        }
    }
    for (int i = 0; i < swatches[m_swatch].shades.size(); ++i) {
        if (shadeRect(i).contains(point)) {
            m_color = QColor::fromRgba(swatches[m_swatch].shades[i]);
            update();
            Q_EMIT colorPicked(m_color);
            return;
        }
    }
}

} // namespace brisq::app
