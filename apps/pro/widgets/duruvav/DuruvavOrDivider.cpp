#include "apps/pro/widgets/duruvav/DuruvavOrDivider.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

DuruvavOrDivider::DuruvavOrDivider(QWidget *parent, const st::OrDividerStyle &style)
    : QWidget(parent)
    , m_style(&style)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        m_word = widgettext::orWord();
        updateGeometry();
        update();
    });
}

QSize DuruvavOrDivider::sizeHint() const
{
    const st::OrDividerStyle &s = *m_style;
    const QFontMetrics fm(s.font.font());
    return {fm.horizontalAdvance(m_word) + 2 * (s.gap + s.minLineWidth),
            fm.height() + 2 * s.paddingV};
}

QSize DuruvavOrDivider::minimumSizeHint() const
{
    return sizeHint();
}

void DuruvavOrDivider::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    const int gap = m_style->gap;
    QPainter p(this);
    p.setFont(m_style->font.font());
    const QFontMetricsF fm(p.font());
    const qreal wordWidth = fm.horizontalAdvance(m_word);
    const qreal mid = height() / 2.0;
    const qreal wordLeft = (width() - wordWidth) / 2;
    const QColor line = DuruvavAuthPalette::of(this).lines;
    p.fillRect(QRectF(0, mid - 0.5, wordLeft - gap, 1), line);
    p.fillRect(
        QRectF(wordLeft + wordWidth + gap, mid - 0.5, width() - wordLeft - wordWidth - gap, 1),
        line);
    p.setPen(c.textDisabled);
    p.drawText(QRectF(wordLeft, 0, wordWidth + 1, height()), Qt::AlignCenter, m_word);
}

} // namespace brisq::app
