/*
 * Paints the splash screen from scratch on each paint. It draws a cached ink ground with a warm
 * glow below the bottom edge, then the sun glow, the rotating sun mark, the name wiped in from
 * below and the "PRO" label row. A progress bar follows unless a bottom widget takes its place.
 * Each animated value comes from the time elapsed since the intro start, which is set on first
 * show or by setIntroStart and read from the shared animation clock the widget attaches to. The
 * ground pixmap and the coloured mark image are rebuilt only when the size or device pixel ratio
 * changes.
 */
#include "apps/pro/screens/splash/SplashBackdrop.h"

#include "apps/pro/screens/splash/ClockAnimation.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "platform/ui/AnimationClock.h"
#include "shared_lib/theme/AppFonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>

namespace brisq::app {

namespace {

const QColor kInk(0x1B, 0x19, 0x17);
const QColor kSunGold(0xFF, 0xC9, 0x3C);
const QColor kSunOrange(0xF0, 0x7A, 0x1E);
const QColor kSunRed(0xC4, 0x34, 0x1A);
const QColor kNameColour(0xFF, 0xFD, 0xF9);
const QColor kRuleColour(0xED, 0xE7, 0xDA);

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

constexpr double kNameSize = 48;
constexpr double kLabelSize = 10.5;
constexpr double kNameToLabel = 14;
constexpr double kRuleWidth = 30;
constexpr double kLabelPadding = 12;
constexpr double kGapAboveBottomWidget = 28;

} // namespace

SplashBackdrop::SplashBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashBackdrop"));
    // paintGround covers every pixel with the opaque pixmap, so Qt can skip clearing the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ui::AnimationClock::instance()->attach(this);
}

void SplashBackdrop::setBottomWidget(QWidget *widget)
{
    // Passing the same widget again does nothing. A replaced widget is only hidden, not deleted or
    // reparented.
    if (m_bottom == widget)
        return;
    if (m_bottom)
        m_bottom->hide();
    m_bottom = widget;
    if (widget) {
        // setParent hides a widget, so show() has to follow it.
        widget->setParent(this);
        placeBottomWidget();
        widget->show();
    }
    // Repaints because the progress bar and the lift of the centred group depend on whether a
    // bottom widget exists.
    update();
}

void SplashBackdrop::setExitAnimation(ClockAnimation *exit)
{
    // Not owned. A null pointer makes the exit term 0 in paintSunMark.
    m_exit = exit;
}

void SplashBackdrop::setIntroStart(qint64 clockMs)
{
    m_introStart = clockMs;
    update();
}

splash::IntroValues SplashBackdrop::introValues() const
{
    // Before any start, the values are those of time 0.
    if (!m_introStart)
        return splash::introValuesAt(0);
    return splash::introValuesAt(ui::AnimationClock::instance()->now() - *m_introStart);
}

void SplashBackdrop::showEvent(QShowEvent *event)
{
    // Only the first show starts the intro. Later shows, or a start already given by
    // setIntroStart, keep the existing start.
    if (!m_introStart)
        m_introStart = ui::AnimationClock::instance()->now();
    QWidget::showEvent(event);
}

void SplashBackdrop::resizeEvent(QResizeEvent *event)
{
    // Drops the cached ground so the next paint rebuilds it at the new size.
    m_ground = QPixmap();
    placeBottomWidget();
    QWidget::resizeEvent(event);
}

void SplashBackdrop::placeBottomWidget()
{
    if (!m_bottom)
        return;
    // As wide as the widget allows within the side margins, centred, on the bottom margin.
    const int available = std::max(0, width() - 2 * kSideMargin);
    // Example: with width 400 and a maximum width of 300, w is the smaller of 400 − 2·kSideMargin
    // (floored at 0) and 300.
    const int w = std::min(available, m_bottom->maximumWidth());
    const int h =
        m_bottom->hasHeightForWidth() ? m_bottom->heightForWidth(w) : m_bottom->sizeHint().height();
    // The widget's bottom edge sits kBottomMargin above the window's bottom.
    m_bottom->setGeometry((width() - w) / 2, height() - kBottomMargin - h, w, h);
}

void SplashBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintGround(painter);

    const qint64 now = ui::AnimationClock::instance()->now();
    // Without a start, elapsed stays 0, matching introValues().
    const qint64 elapsed = m_introStart ? now - *m_introStart : 0;
    const splash::IntroValues values = splash::introValuesAt(elapsed);
    // The whole group rises by the lift computed from the bottom widget's top.
    const QPointF centre(width() / 2.0, height() / 2.0 - liftAboveBottomWidget());
    paintSunGlow(painter, centre, values.glow);
    paintSunMark(painter, centre, values.mark, elapsed);
    paintWordmark(painter, centre.y() + kMarkSize / 2.0 + kMarkToWordmark, values.reveal,
                  values.label);
    if (!m_bottom)
        paintProgress(painter, values.progress);
}

double SplashBackdrop::liftAboveBottomWidget() const
{
    // On a short window a bottom widget taller than the progress bar would cover the
    // wordmark: the centred group then rises just enough to keep a gap above it.
    if (!m_bottom)
        return 0.0;
    const QFont labelFont = shared::AppFonts::mono(kSunOrange, kLabelSize).applyTo(font());
    const double groupBottom = height() / 2.0 + kMarkSize / 2.0 + kMarkToWordmark + kNameSize +
                               kNameToLabel + QFontMetricsF(labelFont).height();
    // Example: if the group would end at 480 and the widget's top is at 450, overlap is 480 + 28 −
    // 450 = 58 pixels of lift. A negative overlap is clamped to no lift.
    const double overlap = groupBottom + kGapAboveBottomWidget - m_bottom->geometry().top();
    const double room = height() / 2.0 - kMarkSize / 2.0; // never above the top edge
    return std::clamp(overlap, 0.0, std::max(0.0, room));
}

void SplashBackdrop::paintGround(QPainter &painter)
{
    const qreal ratio = devicePixelRatioF();
    // Rebuilt after a resize, which nulls the pixmap, or when the device pixel ratio changes, for
    // instance on another screen.
    if (m_ground.isNull() || m_ground.devicePixelRatio() != ratio) {
        // Sized in physical pixels, then tagged with the ratio so it draws at logical size.
        m_ground = QPixmap(size() * ratio);
        m_ground.setDevicePixelRatio(ratio);
        m_ground.fill(kInk);
        QPainter p(&m_ground);
        p.setRenderHint(QPainter::Antialiasing);
        // A unit circle stretched to an ellipse centred just below the bottom edge.
        QRadialGradient glow(QPointF(0, 0), 1.0);
        glow.setColorAt(0.0, withAlpha(kSunOrange, 0.38));
        glow.setColorAt(0.42, withAlpha(kSunRed, 0.12));
        glow.setColorAt(0.74, withAlpha(kInk, 0.0));
        QBrush brush(glow);
        // Translate then scale maps the unit-radius gradient to an ellipse. Example: in a 400×800
        // window it is centred at (200, 832) with radii 384 and 368, and it is fully transparent
        // from 0.74 of those radii. The max(1, …) keeps the transform from collapsing on an empty
        // size.
        brush.setTransform(
            QTransform::fromTranslate(width() / 2.0, height() * 1.04)
                .scale(std::max(1.0, width() * 0.96), std::max(1.0, height() * 0.46)));
        p.fillRect(QRectF(0, 0, width(), height()), brush);
    }
    painter.drawPixmap(0, 0, m_ground);
}

void SplashBackdrop::paintSunGlow(QPainter &painter, const QPointF &centre, double glow)
{
    const double opacity = std::clamp(splash::sunGlowOpacity(glow), 0.0, 1.0);
    // Nothing is painted while the glow is fully transparent.
    if (opacity <= 0.0)
        return;
    const double radius = kGlowSize / 2.0;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0.0, withAlpha(kSunGold, 0.35));
    gradient.setColorAt(0.4, withAlpha(kSunOrange, 0.12));
    gradient.setColorAt(0.68, withAlpha(kSunOrange, 0.0));
    painter.save();
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

const QImage &SplashBackdrop::sunMarkImage(qreal ratio)
{
    // The mark drawn once in white, then coloured through its shape by the sun gradient.
    if (m_markImage.isNull() || m_markImage.devicePixelRatio() != ratio) {
        // Rounded up so a fractional physical size doesn't cut off the mark's edge.
        const int side = qCeil(kMarkSize * ratio);
        m_markImage = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        m_markImage.setDevicePixelRatio(ratio);
        m_markImage.fill(Qt::transparent);
        QPainter p(&m_markImage);
        const QRectF box(0, 0, kMarkSize, kMarkSize);
        DuruvavSunMark::paint(p, box, Qt::white, {Qt::white}, {});
        // SourceIn keeps the white mark's alpha and takes the colour from the gradient, so only
        // the mark's shape is coloured.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient sun(box.topLeft(), box.bottomLeft());
        sun.setColorAt(0.0, kSunGold);
        sun.setColorAt(0.45, kSunOrange);
        sun.setColorAt(1.0, kSunRed);
        p.fillRect(box, sun);
    }
    return m_markImage;
}

void SplashBackdrop::paintSunMark(QPainter &painter, const QPointF &centre, double mark,
                                  qint64 elapsed)
{
    if (mark <= 0.0)
        return;
    // Without an exit animation, the mark's scale uses exit 0.
    const double exit = m_exit ? m_exit->value() : 0.0;
    const QImage &image = sunMarkImage(devicePixelRatioF());
    painter.save();
    painter.setOpacity(std::clamp(mark, 0.0, 1.0));
    // Translate, scale, then rotate: the drop, scaling and rotation all act around the mark's
    // centre.
    painter.translate(centre.x(), centre.y() + splash::sunMarkDrop(mark));
    const double scale = splash::sunMarkScale(mark, exit);
    painter.scale(scale, scale);
    painter.rotate(splash::sunMarkAngle(elapsed));
    painter.drawImage(QRectF(-kMarkSize / 2.0, -kMarkSize / 2.0, kMarkSize, kMarkSize), image);
    painter.restore();
}

void SplashBackdrop::paintWordmark(QPainter &painter, double top, double reveal, double label)
{
    if (reveal > 0.0) {
        const QFont nameFont = shared::AppFonts::serif(kNameColour, kNameSize, 1.0).applyTo(font());
        const QFontMetricsF metrics(nameFont);
        // Line height 1.0: the glyphs' own height is centred on a 48-pixel line.
        const double baseline =
            top + (kNameSize - (metrics.ascent() + metrics.descent())) / 2.0 + metrics.ascent();
        const QString name = QStringLiteral("Brisqueval");
        const double x = (width() - metrics.horizontalAdvance(name)) / 2.0;
        painter.save();
        // The clip grows upward from the line's bottom. Example: reveal 0.25 shows only the bottom
        // 12 of the 48 pixels.
        const double shown = kNameSize * std::clamp(reveal, 0.0, 1.0);
        painter.setClipRect(QRectF(0, top + kNameSize - shown, width(), shown));
        painter.setFont(nameFont);
        painter.setPen(kNameColour);
        painter.drawText(QPointF(x, baseline), name);
        painter.restore();
    }
    if (label <= 0.0)
        return;
    const QFont labelFont =
        shared::AppFonts::mono(kSunOrange, kLabelSize, 0.34 * kLabelSize).applyTo(font());
    const QFontMetricsF metrics(labelFont);
    const QString text = QStringLiteral("PRO");
    const double textWidth = metrics.horizontalAdvance(text);
    // Row is rule, padding, text, padding, rule. Example: a text 20 wide gives 2·30 + 2·12 + 20 =
    // 104.
    const double rowWidth = 2 * kRuleWidth + 2 * kLabelPadding + textWidth;
    const double rowTop = top + kNameSize + kNameToLabel;
    const double rowHeight = metrics.height();
    const double middle = rowTop + rowHeight / 2.0;
    double x = (width() - rowWidth) / 2.0;
    painter.save();
    painter.setOpacity(std::clamp(label, 0.0, 1.0));
    const QColor rule = withAlpha(kRuleColour, 0.4);
    // A 1-pixel line centred on the middle of the text row, on both sides of the label.
    painter.fillRect(QRectF(x, middle - 0.5, kRuleWidth, 1), rule);
    x += kRuleWidth + kLabelPadding;
    painter.setFont(labelFont);
    painter.setPen(kSunOrange);
    painter.drawText(QPointF(x, rowTop + metrics.ascent()), text);
    x += textWidth + kLabelPadding;
    painter.fillRect(QRectF(x, middle - 0.5, kRuleWidth, 1), rule);
    painter.restore();
}

void SplashBackdrop::paintProgress(QPainter &painter, double progress)
{
    // Never wider than the window minus its side margins, and never negative on a very narrow
    // window.
    const double barWidth = std::min<double>(kBarWidth, std::max(0, width() - 2 * kSideMargin));
    const QRectF track((width() - barWidth) / 2.0, height() - kBottomMargin - kBarHeight, barWidth,
                       kBarHeight);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(kRuleColour, 0.24));
    painter.drawRoundedRect(track, 2, 2);
    // Example: progress 0.5 fills half the track. The fill is skipped at 0 so no empty rounded
    // rectangle is drawn.
    const double filled = barWidth * std::clamp(progress, 0.0, 1.0);
    if (filled > 0.0) {
        painter.setBrush(kSunOrange);
        painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(filled, kBarHeight)), 2, 2);
    }
    painter.restore();
}

} // namespace brisq::app
