/*
 * Lays out and paints a share card from top to bottom in its format's logical units. First come a
 * diagonal gradient clipped to a rounded rectangle and a decoration. Then the header (a round mark
 * beside the title and date), an optional service pill, and a section row follow. The slot grid
 * fills what remains above the page counter and footer, which are pinned to the bottom.
 * CardPainter carries a running y: each step takes a top and returns its bottom. The bottom
 * block's height is computed first, so the grid knows its room. All text is measured and drawn
 * through one CardTypography bound to the painter's device.
 */
#include "apps/pro/widgets/share_card/ShareCardPainter.h"

#include "apps/pro/l10n/sharing/ShareCardTexts.h"
#include "apps/pro/widgets/share_card/CardTypography.h"
#include "apps/pro/widgets/share_card/ShareDecorations.h"
#include "apps/pro/widgets/share_card/SlotGridGeometry.h"
#include "shared_lib/sharing/ShareCardInitials.h"
#include "shared_lib/sharing/ShareSkin.h"
#include "shared_lib/theme/BrandColors.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace brisq::app {

namespace {

using shared::withOpacity;

// The lines of a wrapped text, at most `maxLines`, the last one cut with an ellipsis when the
// text goes on.
QStringList wrappedLines(const CardTypography &type, const st::CardTextStyle &style,
                         const QString &text, double width, int maxLines)
{
    // Laid out against the painter's device, so wrap points match the widths that CardTypography
    // measures.
    QTextLayout layout(text, type.font(style), type.device());
    QTextOption option;
    // A word longer than the width is broken anywhere rather than running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // When the last allowed line is reached, all the remaining text goes into it, elided. For
        // example, with maxLines 2 the first line wraps normally and the second holds everything
        // after it, cut with an ellipsis. With maxLines 1, the whole text is elided into one line.
        if (lines.size() == maxLines - 1) {
            lines.append(type.elided(style, text.mid(line.textStart()), width));
            break;
        }
        // Trimming drops the space left at a word break, so centring and width measurement ignore
        // it.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// Lays out and paints the content of one card; members are the card's measures.
class CardPainter {
public:
    // The content column is the format's width minus both side paddings. The section gap is the
    // short one for formats shorter than tallFrom, and the tall one otherwise.
    CardPainter(QPainter &painter, const ShareCardContent &content, const st::ShareCardStyle &style)
        : m_painter(painter)
        , m_content(content)
        , m_style(style)
        , m_options(content.options)
        , m_format(shared::shareFormatFor(content.options.format))
        , m_skin(shared::shareSkinFor(shared::templateFor(content.options.templateId),
                                      content.options))
        , m_type(content.options.fontFamily, painter.device())
        , m_left(style.sidePadding)
        , m_width(m_format.width - 2 * style.sidePadding)
        , m_gap(m_format.height < style.tallFrom ? style.sectionGap : style.sectionGapTall)
    {
    }

    void paint()
    {
        const QRectF card(0, 0, m_format.width, m_format.height);
        QPainterPath shape;
        shape.addRoundedRect(card, m_style.radius, m_style.radius);
        // Save and restore bracket the clip and render hints, so the caller's painter comes back
        // unchanged after paint().
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        // Intersecting with the rounded shape keeps the corners outside it untouched, which is
        // what leaves them transparent in the exported image.
        m_painter.setClipPath(shape, Qt::IntersectClip);
        // Runs diagonally, from the primary colour at the top-left to the gradient end at the
        // bottom-right.
        QLinearGradient background(card.topLeft(), card.bottomRight());
        background.setColorAt(0, m_skin.primary);
        background.setColorAt(1, m_skin.gradientEnd);
        m_painter.fillRect(card, background);
        // Painted before any text, so the header, pill, grid and footer lie on top of the
        // decoration.
        paintShareDecoration(m_painter, m_options.decorationStyle, m_skin, m_format, m_type);

        double y = m_format.topPadding;
        // When the pill is hidden, the header and the section row are separated by two gaps: this
        // one and the one added below.
        y = paintHeader(y) + m_gap;
        if (m_options.showServiceInfo)
            y = paintPill(y);
        y = paintSectionRow(y + m_gap) + m_style.gridTopGap;
        // The bottom block is anchored at the bottom padding, and the grid takes the height
        // between its top and gridBottomGap above that block.
        const double bottomTop = m_format.height - m_format.bottomPadding - bottomHeight();
        paintGrid(QRectF(m_left, y, m_width, bottomTop - m_style.gridBottomGap - y));
        paintBottom(bottomTop);
        m_painter.restore();
    }

private:
    // Returns the bottom of the header row.
    double paintHeader(double top)
    {
        // The text column may use whatever the mark and its gap leave of the content width.
        const double columnMax = m_width - m_style.markSize - m_style.markGap;
        QStringList titleLines;
        if (m_options.showBusinessName) {
            // Uppercased before wrapping, so the line breaks and widths are measured on the text
            // as shown.
            titleLines = wrappedLines(m_type, m_style.title, m_content.title.toUpper(), columnMax,
                                      m_style.titleMaxLines);
        }
        const st::CardTextStyle &dateStyle =
            m_options.showBusinessName ? m_style.dateUnderTitle : m_style.dateAlone;
        const QString date = m_type.elided(dateStyle, m_content.dateLabel, columnMax);

        // The column is as wide as the widest of the date and title lines, capped at columnMax.
        // The whole row (mark, gap, column) is then centred in the content width.
        double columnWidth = m_type.width(dateStyle, date);
        for (const QString &line : titleLines)
            columnWidth = std::max(columnWidth, m_type.width(m_style.title, line));
        columnWidth = std::min(columnWidth, columnMax);
        const double titleHeight = titleLines.size() * m_type.lineHeight(m_style.title);
        const double columnHeight = (m_options.showBusinessName ? titleHeight + m_style.titleGap : 0)
                                    + m_type.lineHeight(dateStyle);
        // The row is as tall as the taller of the mark and the text column, and each is centred
        // vertically in it. For example, a 60-pixel mark beside a 40-pixel column starts the text
        // 10 pixels below the top.
        const double rowHeight = std::max(m_style.markSize, columnHeight);
        const double rowLeft =
            m_left + (m_width - (m_style.markSize + m_style.markGap + columnWidth)) / 2;

        paintMark(QRectF(rowLeft, top + (rowHeight - m_style.markSize) / 2, m_style.markSize,
                         m_style.markSize));
        const double textLeft = rowLeft + m_style.markSize + m_style.markGap;
        double y = top + (rowHeight - columnHeight) / 2;
        for (const QString &line : titleLines) {
            m_type.drawLine(m_painter, m_style.title, {textLeft, y}, line, m_skin.text);
            y += m_type.lineHeight(m_style.title);
        }
        if (m_options.showBusinessName)
            y += m_style.titleGap;
        m_type.drawLine(m_painter, dateStyle, {textLeft, y}, date, m_skin.text);
        return top + rowHeight;
    }

    void paintMark(const QRectF &box)
    {
        QPainterPath circle;
        circle.addEllipse(box);
        m_painter.save();
        // The circular clip crops both the logo and the initials to the mark.
        m_painter.setClipPath(circle, Qt::IntersectClip);
        // A translucent accent fill lies under the logo or initials and shows through any
        // transparent pixels of the logo.
        m_painter.fillPath(circle, withOpacity(m_skin.accent, m_style.markFillOpacity));
        QImage logo;
        // Decoded only when the option is on and bytes are present. Bytes that fail to decode
        // leave a null image, so the initials are drawn instead.
        if (m_options.showLogo && !m_content.logo.isEmpty())
            logo = QImage::fromData(m_content.logo);
        if (!logo.isNull()) {
            // Cropped to cover the circle.
            const QSizeF scaled = QSizeF(logo.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
            m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
            m_painter.drawImage(target, logo);
        } else {
            const QString initials = shared::shareCardInitials(m_content.title);
            const double width = m_type.width(m_style.initials, initials);
            const double height = m_type.lineHeight(m_style.initials);
            m_type.drawLine(m_painter, m_style.initials,
                            box.center() - QPointF(width / 2, height / 2), initials, m_skin.text);
        }
        // The clip is restored before the border, so the ring is stroked without being cut by the
        // circle.
        m_painter.restore();
        // The pen is centred on the path, so insetting by half its width keeps the whole stroke
        // inside the box.
        const double half = m_style.markBorderWidth / 2;
        m_painter.setPen(QPen(withOpacity(m_skin.accent, m_style.markBorderOpacity),
                              m_style.markBorderWidth));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawEllipse(box.adjusted(half, half, -half, -half));
    }

    // Returns the bottom of the pill.
    double paintPill(double top)
    {
        const QMarginsF &padding = m_style.pillPadding;
        const QString provider = share_text::withProvider(m_content.providerLabel);
        // The separator is the bar plus a margin on each side.
        const double separator = 2 * m_style.barMargin + m_style.barWidth;
        // The two texts share what the row leaves them equally; each takes at most its share.
        const double share = (m_width - padding.left() - padding.right() - m_style.pillIconSize
                              - m_style.pillIconGap - separator) / 2;
        // The pill shrinks to its texts, but room a short service name leaves unused is not given
        // to the provider. For example, a 340-pixel column with paddings of 16 and 16, a 20-pixel
        // icon, an 8-pixel gap and a 17-pixel separator gives each text (340 − 32 − 20 − 8 − 17) /
        // 2 = 131.5.
        const double serviceWidth = std::min(m_type.width(m_style.service, m_content.serviceName), share);
        const double providerWidth = std::min(m_type.width(m_style.provider, provider), share);
        const double contentHeight = std::max({m_style.pillIconSize, m_type.lineHeight(m_style.service),
                                               m_type.lineHeight(m_style.provider)});
        const double width = padding.left() + m_style.pillIconSize + m_style.pillIconGap
                             + serviceWidth + separator + providerWidth + padding.right();
        // Centred horizontally, with the content row inside the vertical padding.
        const QRectF pill(m_left + (m_width - width) / 2, top, width,
                          contentHeight + padding.top() + padding.bottom());
        const QColor &ink = m_skin.text;
        const double border = m_style.pillBorderWidth;
        // The border and fill opacities come from the skin's dark flag; both are tints of the text
        // colour.
        m_painter.setPen(QPen(withOpacity(ink, m_skin.dark ? m_style.pillBorderDark : m_style.pillBorderLight),
                              border));
        m_painter.setBrush(withOpacity(ink, m_skin.dark ? m_style.pillFillDark : m_style.pillFillLight));
        // Inset by half the border, as with the mark, so the stroke stays inside the pill's
        // measured box.
        m_painter.drawRoundedRect(pill.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                                  m_style.pillRadius, m_style.pillRadius);

        const double middle = pill.center().y();
        double x = pill.left() + padding.left();
        const QRectF icon(x, middle - m_style.pillIconSize / 2, m_style.pillIconSize, m_style.pillIconSize);
        m_painter.setFont(m_type.iconFont(m_style.pillIconSize));
        m_painter.setPen(ink);
        const char32_t glyph = share_glyph::service;
        m_painter.drawText(icon, Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
        x += m_style.pillIconSize + m_style.pillIconGap;
        // Each text is centred vertically on the pill's middle by its own line height, then elided
        // to the width worked out above.
        m_type.drawLine(m_painter, m_style.service,
                        {x, middle - m_type.lineHeight(m_style.service) / 2},
                        m_type.elided(m_style.service, m_content.serviceName, serviceWidth), ink);
        // The bar sits between its two margins and is centred vertically on the same middle.
        x += serviceWidth + m_style.barMargin;
        m_painter.fillRect(QRectF(x, middle - m_style.barHeight / 2, m_style.barWidth, m_style.barHeight),
                           withOpacity(ink, m_style.barOpacity));
        x += m_style.barWidth + m_style.barMargin;
        m_type.drawLine(m_painter, m_style.provider,
                        {x, middle - m_type.lineHeight(m_style.provider) / 2},
                        m_type.elided(m_style.provider, provider, providerWidth), ink);
        return pill.bottom();
    }

    // Returns the bottom of the section row.
    double paintSectionRow(double top)
    {
        // Uppercased and then elided, so it fits between the paddings on each side.
        const QString label = share_text::sectionLabel(m_options).toUpper();
        const double labelBox = m_width - 2 * m_style.sectionLabelPadding;
        const QString shown = m_type.elided(m_style.sectionLabel, label, labelBox);
        const double labelWidth = m_type.width(m_style.sectionLabel, shown);
        const double labelHeight = m_type.lineHeight(m_style.sectionLabel);
        const double height = std::max(m_style.ruleExtent, labelHeight);
        const double middle = top + height / 2;
        // The two rules share the leftover width equally. For example, a 340-pixel column, a
        // 100-pixel label and 12-pixel paddings give (340 − 100 − 24) / 2 = 108 pixels per rule.
        const double ruleWidth = (m_width - labelWidth - 2 * m_style.sectionLabelPadding) / 2;
        const QColor rule = withOpacity(m_skin.text, m_style.ruleOpacity);
        const double ruleTop = middle - m_style.ruleThickness / 2;
        m_painter.fillRect(QRectF(m_left, ruleTop, ruleWidth, m_style.ruleThickness), rule);
        // The right rule ends flush with the content's right edge.
        m_painter.fillRect(QRectF(m_left + m_width - ruleWidth, ruleTop, ruleWidth, m_style.ruleThickness),
                           rule);
        m_type.drawLine(m_painter, m_style.sectionLabel,
                        {m_left + ruleWidth + m_style.sectionLabelPadding, middle - labelHeight / 2},
                        shown, m_skin.text);
        return top + height;
    }

    // The height of the page counter and the footer, as far as they show.
    double bottomHeight() const
    {
        // Must grow by exactly what paintBottom advances for each part; otherwise the grid would
        // overlap the bottom block or leave a gap above it.
        double height = 0;
        if (m_content.pageCount > 1)
            height += m_type.lineHeight(m_style.pageCounter) + m_style.pageCounterBottom;
        if (m_options.showDownloadText)
            height += m_type.lineHeight(m_style.footer);
        return height;
    }

    // The page counter (more than one page) and the footer line, from `top` down.
    void paintBottom(double top)
    {
        if (m_content.pageCount > 1) {
            // The 0-based index and the count are passed on as they are, and share_text formats
            // them.
            const QString text = share_text::pageCounter(m_content.pageIndex, m_content.pageCount);
            m_type.drawLine(m_painter, m_style.pageCounter,
                            {m_left + (m_width - m_type.width(m_style.pageCounter, text)) / 2, top},
                            text, m_skin.text);
            top += m_type.lineHeight(m_style.pageCounter) + m_style.pageCounterBottom;
        }
        if (!m_options.showDownloadText)
            return;
        // A short line, the text between paddings, another line.
        const QString text = share_text::footer(m_options);
        // The row is the text plus a line and a padding on each side, centred as a whole in the
        // content width.
        const double side = m_style.footerLineWidth + m_style.footerTextPadding;
        const QString shown = m_type.elided(m_style.footer, text, m_width - 2 * side);
        const double textWidth = m_type.width(m_style.footer, shown);
        const double height = m_type.lineHeight(m_style.footer);
        const double rowLeft = m_left + (m_width - textWidth - 2 * side) / 2;
        const QColor line = withOpacity(m_skin.text, m_style.footerLineOpacity);
        const double lineTop = top + (height - m_style.footerLineHeight) / 2;
        m_painter.fillRect(QRectF(rowLeft, lineTop, m_style.footerLineWidth, m_style.footerLineHeight),
                           line);
        // The right line starts one padding after the text's end, mirroring the left line.
        m_painter.fillRect(QRectF(rowLeft + side + textWidth + m_style.footerTextPadding, lineTop,
                                  m_style.footerLineWidth, m_style.footerLineHeight),
                           line);
        m_type.drawLine(m_painter, m_style.footer, {rowLeft + side, top}, shown, m_skin.text);
    }

    void paintGrid(const QRectF &area)
    {
        // The geometry lays out cells relative to the area's own origin; each cell is translated
        // onto the card below.
        const SlotGridGeometry grid =
            SlotGridGeometry::of(area.size(), int(m_content.slotLabels.size()), m_style);
        const double border = m_style.cellBorderWidth;
        const double labelHeight = m_type.lineHeight(m_style.cell);
        // Each cell takes the slot label at the same index.
        for (int i = 0; i < grid.cells.size(); ++i) {
            const QRectF cell = grid.cells[i].translated(area.topLeft());
            m_painter.setPen(QPen(m_skin.slotBorder, border));
            m_painter.setBrush(m_skin.slotFill);
            // Shrinking the radius by half the border keeps the stroke's outer edge on the full
            // cellRadius.
            m_painter.drawRoundedRect(cell.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                                      m_style.cellRadius - border / 2, m_style.cellRadius - border / 2);
            const QString label = m_content.slotLabels[i];
            const double width = m_type.width(m_style.cell, label);
            // The label is centred on the cell by its measured width and line height.
            m_type.drawLine(m_painter, m_style.cell,
                            cell.center() - QPointF(width / 2, labelHeight / 2), label,
                            m_skin.slotText);
        }
    }

    QPainter &m_painter;
    const ShareCardContent &m_content;
    const st::ShareCardStyle &m_style;
    const shared::AvailabilityShareOptions &m_options;
    const shared::ShareFormat &m_format;
    // The skin is held by value. The painter, content, style, options and format are held by
    // reference and must outlive the CardPainter, which paintShareCard guarantees by using it only
    // for one call.
    const shared::ShareSkin m_skin;
    const CardTypography m_type;
    const double m_left;
    const double m_width;
    const double m_gap;
};

} // namespace

// The card's natural size in logical pixels is just the format's width and height.
QSize shareCardSize(const shared::AvailabilityShareOptions &options)
{
    const shared::ShareFormat &format = shared::shareFormatFor(options.format);
    return QSize(format.width, format.height);
}

void paintShareCard(QPainter &painter, const ShareCardContent &content,
                    const st::ShareCardStyle &style)
{
    // A temporary painter for a single pass; nothing is kept between calls.
    CardPainter(painter, content, style).paint();
}

} // namespace brisq::app
