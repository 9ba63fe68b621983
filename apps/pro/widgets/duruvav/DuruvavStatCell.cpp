/*
 * Lays out and paints one stat figure: a label wrapped into at most two lines, a value and its
 * unit scaled down together to fit, and an optional caption. fitLabel() feeds both
 * heightForWidth() and painting, so the measured height and the drawn rows agree. A click on the
 * info icon, or near it, goes to onInfo before onTap, and Space, Return or Enter also fire onTap.
 * WA_Hover with event() drives the hover veil, and resizeEvent() sets the full label as a tooltip
 * whenever the label is cut.
 */
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace brisq::app {

namespace {

constexpr int kLabelMaxLines = 2;

} // namespace

DuruvavStatCell::DuruvavStatCell(Options options, QWidget *parent, const st::StatCellStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_options(std::move(options))
{
    // Without this attribute the HoverEnter and HoverLeave events that event() watches would not
    // arrive.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(m_options.label);
    setAccessibleDescription(m_options.value + m_options.unit);
    // Only tappable cells get the pointer cursor and keyboard focus, so Tab skips the other cells.
    if (m_options.onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
}

void DuruvavStatCell::setValue(const QString &value, const QString &unit)
{
    m_options.value = value;
    m_options.unit = unit;
    setAccessibleDescription(value + unit);
    // The size hint depends on the value's width, so the layout must ask again.
    updateGeometry();
    update();
}

void DuruvavStatCell::setCaption(const QString &caption, KitColor color)
{
    m_options.caption = caption;
    m_options.captionColor = color;
    // A non-empty caption adds a line to heightForWidth(), so the geometry is refreshed.
    updateGeometry();
    update();
}

QMargins DuruvavStatCell::padding() const
{
    // Flush cells drop only the horizontal padding; the vertical padding stays.
    const int h = m_options.flush ? 0 : m_style->paddingH;
    return {h, m_style->paddingV, h, m_style->paddingV};
}

QFont DuruvavStatCell::valueFont() const
{
    return m_style->value.withSize(m_options.valueSize).font();
}

QColor DuruvavStatCell::valueColor() const
{
    const auto &c = AppThemeColors::of(this);
    switch (m_options.tone) {
    case StatTone::Neutral:
        return c.textPrimary;
    case StatTone::Positive:
        return c.success;
    case StatTone::Warning:
        return c.warning;
    case StatTone::Danger:
        return c.danger;
    case StatTone::Accent:
        return c.skyText;
    }
    // Reached only for a tone value outside the enum.
    return c.textPrimary;
}

double DuruvavStatCell::valueWidth() const
{
    // The value and the unit are measured in their own fonts, and the gap is added only when there
    // is a unit.
    double w = QFontMetricsF(valueFont()).horizontalAdvance(m_options.value);
    if (!m_options.unit.isEmpty())
        w += m_style->unitGap +
             QFontMetricsF(m_style->unit.font()).horizontalAdvance(m_options.unit);
    return w;
}

double DuruvavStatCell::valueScale() const
{
    const double available = width() - padding().left() - padding().right();
    const double needed = valueWidth();
    // For example, 100 px available and 160 needed give 0.625. The floor of 0.1 keeps the value
    // from collapsing, and needed > 0 avoids dividing by zero.
    return needed > available && needed > 0 ? qMax(0.1, available / needed) : 1.0;
}

QRectF DuruvavStatCell::infoIconRect() const
{
    if (!m_options.onInfo)
        return {};
    const st::StatCellStyle &s = *m_style;
    const QFontMetricsF fm(s.label.font());
    const double available =
        width() - padding().left() - padding().right() - s.infoGap - s.infoSize;
    // Measured on the whole label as one line and capped at the space left, so after a long label
    // the icon lands at the right end of the label's space.
    const double labelWidth =
        qMin(available, fm.horizontalAdvance(kit::labelText(m_options.label)));
    return {padding().left() + labelWidth + s.infoGap,
            padding().top() + (fm.height() - s.infoSize) / 2, s.infoSize, s.infoSize};
}

DuruvavStatCell::LabelFit DuruvavStatCell::fitLabel(int width) const
{
    const st::StatCellStyle &s = *m_style;
    const double inner = width - padding().left() - padding().right();
    // Room for the info icon is taken from every line, matching labelSpace in paintEvent().
    const double space = m_options.onInfo ? inner - s.infoGap - s.infoSize : inner;
    const QFontMetricsF fm(s.label.font());
    // Words fill the first line, the rest goes on the second; nothing is left over.
    LabelFit fit;
    const QStringList words =
        kit::labelText(m_options.label).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (fit.lines.isEmpty()) {
            fit.lines << word;
            continue;
        }
        const QString longer = fit.lines.last() + QLatin1Char(' ') + word;
        // Once there are two lines, each remaining word is appended to the second line, which is
        // elided below. For example, "NET POWER TODAY" that fits only "NET POWER" becomes "NET
        // POWER" and "TODAY".
        if (fit.lines.size() == kLabelMaxLines || fm.horizontalAdvance(longer) <= space)
            fit.lines.last() = longer;
        else
            fit.lines << word;
    }
    for (QString &line : fit.lines) {
        if (fm.horizontalAdvance(line) > space) {
            // qMax keeps the elide width from going negative at tiny widths, and cut later makes
            // resizeEvent() set the tooltip.
            line = fm.elidedText(line, Qt::ElideRight, qMax(0.0, space));
            fit.cut = true;
        }
    }
    // An empty label still counts as one row, so the height keeps the label row.
    if (fit.lines.isEmpty())
        fit.lines << QString();
    return fit;
}

QStringList DuruvavStatCell::labelLines(int width) const
{
    return fitLabel(width).lines;
}

bool DuruvavStatCell::labelCut(int width) const
{
    return fitLabel(width).cut;
}

int DuruvavStatCell::heightForWidth(int width) const
{
    const st::StatCellStyle &s = *m_style;
    const QMargins pad = padding();
    const QFontMetricsF label(s.label.font());
    // Height = top padding + label rows × line height + gap + value size, plus the caption's gap
    // and line height when there is a caption, plus the bottom padding, rounded up. The value size
    // is counted unscaled.
    double h = pad.top() + labelLines(width).size() * label.height() + s.lineGap +
               m_options.valueSize;
    if (!m_options.caption.isEmpty())
        h += s.lineGap + QFontMetricsF(s.caption.font()).height();
    h += pad.bottom();
    return qCeil(h);
}

QSize DuruvavStatCell::sizeHint() const
{
    const QMargins pad = padding();
    // The value's natural width, at least minValueWidth, plus the padding; the height is then
    // measured at that width.
    const int width = qCeil(qMax(valueWidth(), m_style->minValueWidth)) + pad.left() + pad.right();
    return {width, heightForWidth(width)};
}

QSize DuruvavStatCell::minimumSizeHint() const
{
    // Allows widths below the value's natural width, which valueScale() absorbs by shrinking the
    // value.
    return {padding().left() + padding().right() + m_style->minInnerWidth, sizeHint().height()};
}

void DuruvavStatCell::paintEvent(QPaintEvent *)
{
    const st::StatCellStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (m_options.highlight) {
        // The highlight uses the tone's container colour, with surfaceVariant for Neutral.
        const QColor tint = m_options.tone == StatTone::Warning    ? c.warningContainer
                            : m_options.tone == StatTone::Danger   ? c.dangerContainer
                            : m_options.tone == StatTone::Positive ? c.successContainer
                            : m_options.tone == StatTone::Accent   ? c.skyContainer
                                                                   : c.surfaceVariant;
        p.fillRect(rect(), tint);
    }
    // The hover veil appears only on tappable cells.
    if (m_options.onTap && m_hovered)
        p.fillRect(rect(), kit::withAlpha(c.textPrimary, s.hoverOpacity));
    const QMargins pad = padding();
    const double inner = width() - pad.left() - pad.right();

    // Label row.
    p.setFont(s.label.font());
    p.setPen(c.textSecondary);
    const QFontMetricsF lm(p.font());
    // This must equal the space fitLabel() used, or the drawn rows would not fit the rectangles
    // they were measured for.
    const double labelSpace = m_options.onInfo ? inner - s.infoGap - s.infoSize : inner;
    const QStringList labelRows = labelLines(width());
    const int lines = int(labelRows.size());
    for (int i = 0; i < lines; ++i) {
        p.drawText(QRectF(pad.left(), pad.top() + i * lm.height(), labelSpace, lm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, labelRows.at(i));
    }
    if (m_options.onInfo)
        paintKitIcon(p, KitIcon::Info, infoIconRect(), c.textDisabled);

    // Value and unit on one baseline, scaled down together when they do not fit.
    const double valueTop = pad.top() + lines * lm.height() + s.lineGap;
    const double scale = valueScale();
    const QFont serif = valueFont();
    const QFontMetricsF vm(serif);
    p.save();
    // Translating and then scaling shrinks the value and the unit together about the top-left of
    // the value area.
    p.translate(pad.left(), valueTop);
    p.scale(scale, scale);
    // The baseline is a fraction of the value size in unscaled units, and the scale then applies
    // to it.
    const double baseline = m_options.valueSize * s.baseline;
    p.setFont(serif);
    p.setPen(valueColor());
    p.drawText(QPointF(0, baseline), m_options.value);
    if (!m_options.unit.isEmpty()) {
        p.setFont(s.unit.font());
        // The unit's x comes from the value's advance plus the gap, the same sum valueWidth()
        // measures.
        p.drawText(QPointF(vm.horizontalAdvance(m_options.value) + s.unitGap, baseline),
                   m_options.unit);
    }
    p.restore();

    if (!m_options.caption.isEmpty()) {
        p.setFont(s.caption.font());
        p.setPen(m_options.captionColor.isValid() ? m_options.captionColor.resolve(c)
                                                  : c.textSecondary);
        // The caption sits below the value's scaled height, so a shrunken value pulls the caption
        // up.
        const double top = valueTop + m_options.valueSize * scale + s.lineGap;
        p.drawText(QRectF(pad.left(), top, inner, height() - top), Qt::AlignLeft | Qt::AlignTop,
                   kit::elided(p, m_options.caption, inner));
    }
    if (m_options.onTap && hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), s.focusRadius);
}

void DuruvavStatCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPointF at = event->position();
        const double reach = m_style->infoReach;
        // The info target is tested first and returns, so a click on the icon never fires onTap as
        // well.
        if (m_options.onInfo &&
            infoIconRect().adjusted(-reach, -reach, reach, reach).contains(at)) {
            m_options.onInfo();
            return;
        }
        // A release outside the cell, after dragging away, does not tap.
        if (m_options.onTap && rect().contains(at.toPoint())) {
            m_options.onTap();
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void DuruvavStatCell::keyPressEvent(QKeyEvent *event)
{
    // Keys act only on tappable cells; everything else goes to the base class.
    if (m_options.onTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                            event->key() == Qt::Key_Enter)) {
        m_options.onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DuruvavStatCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An elided label is read whole in the tooltip.
    setToolTip(labelCut(width()) ? m_options.label : QString());
}

bool DuruvavStatCell::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        // The flag is set before the repaint so the veil follows the pointer at once.
        m_hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    return QWidget::event(event);
}

} // namespace brisq::app
