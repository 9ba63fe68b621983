#include "apps/pro/widgets/duruvav/DuruvavOrDivider.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

namespace {
constexpr int kGap = 14;
}

DuruvavOrDivider::DuruvavOrDivider(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        m_word = pickText(QStringLiteral("ou"), QStringLiteral("o"));
        updateGeometry();
        update();
    });
}

QFont DuruvavOrDivider::wordFont() const
{
    return st::font::orWord.font();
}

QSize DuruvavOrDivider::sizeHint() const
{
    const QFontMetrics fm(wordFont());
    return {fm.horizontalAdvance(m_word) + 2 * kGap + 80, fm.height() + 4};
}

QSize DuruvavOrDivider::minimumSizeHint() const
{
    return sizeHint();
}

void DuruvavOrDivider::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setFont(wordFont());
    const QFontMetricsF fm(p.font());
    const qreal wordWidth = fm.horizontalAdvance(m_word);
    const qreal mid = height() / 2.0;
    const qreal wordLeft = (width() - wordWidth) / 2;
    const QColor line = DuruvavAuthPalette::of(this).lines;
    p.fillRect(QRectF(0, mid - 0.5, wordLeft - kGap, 1), line);
    p.fillRect(
        QRectF(wordLeft + wordWidth + kGap, mid - 0.5, width() - wordLeft - wordWidth - kGap, 1),
        line);
    p.setPen(c.textDisabled);
    p.drawText(QRectF(wordLeft, 0, wordWidth + 1, height()), Qt::AlignCenter, m_word);
}

} // namespace brisq::app
