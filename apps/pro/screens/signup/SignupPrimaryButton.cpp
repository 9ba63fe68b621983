/*
 * A kit button drawn by hand: a 54-pixel box with 6 extra pixels below for a layered shadow, a sky
 * fill, a hover or press overlay, a centred label with an optional mirrored arrow, and a focus
 * ring. setLoading shows a child SunLoader centred in the box and hides the label. While loading,
 * mouse and key presses are swallowed before they reach KitButton. A disabled button is painted at
 * reduced opacity.
 */
#include "apps/pro/screens/signup/SignupPrimaryButton.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/widgets/SunLoader.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace brisq::app {

namespace {
constexpr int kHeight = 54;
constexpr int kShadow = 6; // room under the box for the soft shadow
constexpr qreal kRadius = 8;
constexpr int kIconSize = 18;
} // namespace

SignupPrimaryButton::SignupPrimaryButton(const QString &label, bool trailingArrow, QWidget *parent)
    : KitButton(parent)
    , m_arrow(trailingArrow)
{
    setText(label);
    setAccessibleName(label);
    // The fixed height is the box plus the shadow room, 60 pixels, so the shadow never falls
    // outside the widget.
    setFixedHeight(kHeight + kShadow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A 20-pixel spinner in the on-sky colour, hidden until setLoading(true). Its colour is
    // refreshed on theme changes.
    m_spinner = new shared::SunLoader(AppThemeColors::of(this).onSky, 20, this);
    m_spinner->hide();
    kit::onThemeChanged(this, [this]() { m_spinner->setColor(AppThemeColors::of(this).onSky); });
}

void SignupPrimaryButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    m_spinner->setVisible(loading);
    // Screen readers get "busy" while loading; the description is cleared afterwards.
    setAccessibleDescription(loading ? QStringLiteral("busy") : QString());
    update();
}

QSize SignupPrimaryButton::sizeHint() const
{
    // Uses the same font and arrow width as paintEvent, plus 48 pixels of padding. A 100-pixel
    // label with the arrow gives ceil(128) + 48 = 176 wide by 60 high.
    const QFontMetricsF fm(kit::bodyFont(15, 600));
    const double iconWidth = m_arrow ? kIconSize + 10 : 0;
    return {qCeil(fm.horizontalAdvance(text()) + iconWidth) + 48, kHeight + kShadow};
}

void SignupPrimaryButton::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    // The spinner is centred in the 54-pixel box, not the full 60-pixel height: (54 − 20) / 2 = 17
    // from the top.
    m_spinner->move((width() - 20) / 2, (kHeight - 20) / 2);
}

void SignupPrimaryButton::mousePressEvent(QMouseEvent *event)
{
    // The press is accepted and dropped, so KitButton never sees it and the button cannot go down
    // while loading.
    if (m_loading) {
        event->accept();
        return;
    }
    KitButton::mousePressEvent(event);
}

void SignupPrimaryButton::keyPressEvent(QKeyEvent *event)
{
    // Key presses are blocked the same way, so the keyboard cannot trigger the button while it is
    // loading.
    if (m_loading) {
        event->accept();
        return;
    }
    KitButton::keyPressEvent(event);
}

void SignupPrimaryButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), kHeight);
    // The reduced opacity applies to everything painted after it: shadow, fill, label and focus
    // ring.
    if (!isEnabled())
        p.setOpacity(0.45);

    // A soft shadow: a few widening, fading rounded boxes under the button.
    p.setPen(Qt::NoPen);
    // Six translucent layers, each shifted down i pixels and narrowed by 2 + i/2 on each side.
    // Where the layers overlap, the shadow gets darker. The last layer, i = 6, reaches y = 60, the
    // widget's bottom.
    for (int i = 1; i <= kShadow; ++i) {
        p.setBrush(kit::withAlpha(c.textPrimary, 0.035));
        p.drawRoundedRect(box.adjusted(2 + i * 0.5, i, -2 - i * 0.5, i), kRadius, kRadius);
    }
    kit::paintSkyFill(p, box, kRadius);
    // The hover or press overlay is drawn only when the button is usable: 0.18 alpha while
    // pressed, 0.1 while hovered.
    if ((isHovered() || isDown()) && isEnabled() && !m_loading) {
        p.setBrush(kit::withAlpha(c.onSky, isDown() ? 0.18 : 0.1));
        p.drawRoundedRect(box, kRadius, kRadius);
    }
    if (!m_loading) {
        const QFont font = kit::bodyFont(15, 600);
        p.setFont(font);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
        const double iconWidth = m_arrow ? kIconSize + 10 : 0;
        // The start x centres the label and arrow together. With a 300-pixel width, a 100-pixel
        // label and a 28-pixel arrow, x = 150 − 64 = 86.
        const double x = box.center().x() - (textWidth + iconWidth) / 2;
        p.setPen(c.onSky);
        p.drawText(QRectF(x, 0, textWidth + 1, kHeight), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_arrow) {
            // The kit's back arrow, mirrored.
            const QRectF icon(x + textWidth + 10, (kHeight - kIconSize) / 2.0, kIconSize,
                              kIconSize);
            p.save();
            // The icon is moved to the origin and scaled by −1 horizontally, which mirrors the
            // back arrow about its own centre so it points forward.
            p.translate(icon.center());
            p.scale(-1, 1);
            paintKitIcon(p, KitIcon::ArrowBack, icon.translated(-icon.center()), c.onSky);
            p.restore();
        }
    }
    // The focus ring follows the box, not the shadow area.
    if (hasFocus())
        kit::paintFocusRing(p, box, kRadius);
}

} // namespace brisq::app
