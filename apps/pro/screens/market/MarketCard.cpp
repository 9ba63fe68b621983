#include "apps/pro/screens/market/MarketCard.h"

#include "apps/pro/screens/market/MarketGlyphs.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/config/MarketConfig.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr double kPadding = 16;
constexpr double kFlagSize = 32;
constexpr double kCheckSize = 22;
constexpr double kRadius = 8;

QFont flagFont()
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(int(kFlagSize * 0.8));
    return font;
}
} // namespace

QString flagEmoji(QStringView countryCode)
{
    QString flag;
    for (const QChar letter : countryCode) {
        const char16_t upper = letter.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            continue;
        const char32_t symbol = U'\U0001F1E6' + char32_t(upper - u'A');
        flag += QString::fromUcs4(&symbol, 1);
    }
    return flag;
}

QString countryCodeOf(const shared::MarketConfig &market)
{
    return QLocale::territoryToCode(market.territory);
}

MarketCard::MarketCard(const shared::MarketConfig &market, bool selected, bool tappable,
                       QWidget *parent)
    : KitButton(parent)
    , m_market(&market)
    , m_selected(selected)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!tappable) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::ArrowCursor);
    }
    applyName();
}

void MarketCard::setMarket(const shared::MarketConfig &market)
{
    m_market = &market;
    applyName();
    update();
}

void MarketCard::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void MarketCard::applyName()
{
    setAccessibleName(m_market->countryName.toString());
}

QSize MarketCard::sizeHint() const
{
    return {360, int(kPadding * 2 + 40)};
}

void MarketCard::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const double borderWidth = m_selected ? 1.5 : 1;
    const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                               -borderWidth / 2);
    QColor fill = m_selected ? c.accentWash : c.surface;
    if (!m_selected && (isHovered() || isDown()))
        fill = c.surfaceVariant;
    p.setPen(QPen(m_selected ? c.accent : c.border, borderWidth));
    p.setBrush(fill);
    p.drawRoundedRect(box, kRadius, kRadius);

    const double midY = box.center().y();
    const QRectF flagBox(kPadding, midY - kFlagSize / 2, kFlagSize, kFlagSize);
    p.setFont(flagFont());
    p.setPen(c.textPrimary);
    p.drawText(flagBox, Qt::AlignCenter, flagEmoji(countryCodeOf(*m_market)));

    const double textLeft = flagBox.right() + 14;
    const double textRight = width() - kPadding - (m_selected ? kCheckSize + 12 : 0);
    const QFont nameFont = st::font::cardTitle.font();
    const QFont detailFont = st::font::bodySmall.font();
    const double nameHeight = QFontMetricsF(nameFont).height();
    const double detailHeight = QFontMetricsF(detailFont).height();
    const double top = midY - (nameHeight + 2 + detailHeight) / 2;

    p.setFont(nameFont);
    p.setPen(c.textPrimary);
    p.drawText(QRectF(textLeft, top, textRight - textLeft, nameHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               kit::elided(p, m_market->countryName.toString(), textRight - textLeft));
    p.setFont(detailFont);
    p.setPen(c.textSecondary);
    const QString detail = m_market->currencyCode.toString() + QStringLiteral(" · ") +
                           m_market->paymentMethodLabel.toString();
    p.drawText(QRectF(textLeft, top + nameHeight + 2, textRight - textLeft, detailHeight),
               Qt::AlignLeft | Qt::AlignVCenter, kit::elided(p, detail, textRight - textLeft));

    if (m_selected) {
        const QRectF checkBox(width() - kPadding - kCheckSize, midY - kCheckSize / 2, kCheckSize,
                              kCheckSize);
        paintCheckBadge(p, checkBox, c.accent, c.onAccent);
    }
    if (hasFocus())
        kit::paintFocusRing(p, box, kRadius);
}

} // namespace brisq::app
