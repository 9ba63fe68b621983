/*
 * Draws the round corner badges and assembles the photo uploader: a circular image frame, a
 * fallback icon, a camera badge and a crop badge stacked in a fixed square holder, with a caption
 * below. The camera badge, or a left release inside the frame, emits pickRequested, and the crop
 * badge emits frameRequested. setLink feeds the frame, shows the crop badge only for a non-empty
 * link and refreshes the fallback, which is refreshed again whenever the frame reports
 * loadFinished. Busy state lives on the camera badge alone.
 */
#include "apps/pro/screens/profile/PhotoUploader.h"

#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/BusyArc.h"
#include "apps/pro/widgets/common/FocusedImage.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "platform/ui/AnimationClock.h"
#include "shared_lib/theme/AppFonts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {
constexpr char32_t kCameraGlyph = 0xE412; // "photo_camera"
constexpr char32_t kCropGlyph = 0xE3BE;   // "crop"
} // namespace

PhotoBadge::PhotoBadge(Glyph glyph, QWidget *parent, Tone tone)
    : QAbstractButton(parent)
    , m_glyph(std::move(glyph))
    , m_tone(tone)
{
    // Accent badges take the badge size and veil badges the tile button size. The size is fixed,
    // so layouts cannot stretch the circle.
    const int size = tone == Tone::Accent ? st::profileMedia.badgeSize : st::profileMedia.tileButton;
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
}

void PhotoBadge::setBusy(bool busy)
{
    // Repeated calls with the same value return early, so each real change attaches the badge to,
    // or detaches it from, the animation clock exactly once.
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (busy)
        ui::AnimationClock::instance()->attach(this);
    else
        ui::AnimationClock::instance()->detach(this);
    // Exposes the busy state to accessibility and clears it again when idle.
    setAccessibleDescription(busy ? QStringLiteral("busy") : QString());
    update();
}

void PhotoBadge::paintEvent(QPaintEvent *)
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    const AppThemeColors &c = AppThemeColors::of();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = c.accent;
    QColor content = c.onAccent;
    // Veil draws a translucent black disc with white content and no outline. Accent draws the
    // accent fill ringed by a 2-pixel pen in the surface colour.
    if (m_tone == Tone::Veil) {
        fill = QColor(Qt::black);
        fill.setAlphaF(style.tileButtonOpacity);
        content = Qt::white;
        p.setPen(Qt::NoPen);
    } else {
        p.setPen(QPen(c.surface, 2));
    }
    p.setBrush(fill);
    // Inset by one pixel so the 2-pixel ring, which is centred on the ellipse edge, stays inside
    // the widget bounds.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    const QPointF centre = QRectF(rect()).center();
    // While busy, the arc replaces the glyph entirely, centred in a square whose side is
    // badgeSpinner.
    if (m_busy) {
        const double half = style.badgeSpinner / 2.0;
        paintBusyArc(p, QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)),
                     content, 2);
        return;
    }
    const double half = (m_tone == Tone::Veil ? style.tileButtonIcon : style.badgeIcon) / 2.0;
    m_glyph.paint(p, QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)), content);
}

PhotoUploader::PhotoUploader(Glyph icon, const QString &label, QWidget *parent)
    : QWidget(parent)
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    auto *holder = new QWidget(this);
    holder->setFixedSize(style.uploaderSize, style.uploaderSize);
    m_frame = new FocusedImage(FocusedImage::Shape::Circle, holder);
    m_frame->setGeometry(holder->rect());
    m_frame->setCursor(Qt::PointingHandCursor);
    // Lets a tap on the frame pick a photo without subclassing FocusedImage; see eventFilter.
    m_frame->installEventFilter(this);
    m_fallback = new DuruvavGlyph(std::move(icon), style.fallbackIcon,
                                  KitColor(&AppThemeColors::textSecondary), holder);
    m_fallback->setGeometry((style.uploaderSize - style.fallbackIcon) / 2,
                            (style.uploaderSize - style.fallbackIcon) / 2, style.fallbackIcon,
                            style.fallbackIcon);
    // Clicks pass through the icon to the frame underneath, so a tap on the icon still reaches the
    // filter.
    m_fallback->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pick = new PhotoBadge(Glyph::fontGlyph(shared::AppFonts::kIcons, kCameraGlyph), holder);
    // Pinned to the holder's bottom-right corner, while the crop badge takes the bottom-left. Both
    // use badgeSize because both keep the default Accent tone.
    m_pick->move(style.uploaderSize - style.badgeSize, style.uploaderSize - style.badgeSize);
    m_pick->setObjectName(QStringLiteral("photoPick"));
    m_crop = new PhotoBadge(Glyph::fontGlyph(shared::AppFonts::kIcons, kCropGlyph), holder);
    m_crop->move(0, style.uploaderSize - style.badgeSize);
    m_crop->setObjectName(QStringLiteral("photoFrame"));
    // Stays hidden until setLink receives a non-empty link.
    m_crop->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.uploaderGap);
    column->addWidget(holder, 0, Qt::AlignHCenter);
    QLabel *caption = themedLabel(label, st::font::smallStrong, &AppThemeColors::textPrimary, this);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption, 0, Qt::AlignHCenter);

    connect(m_pick, &QAbstractButton::clicked, this, &PhotoUploader::pickRequested);
    connect(m_crop, &QAbstractButton::clicked, this, &PhotoUploader::frameRequested);
    // Re-evaluated each time the frame reports a finished load; if hasPicture is then false, the
    // icon stays visible.
    connect(m_frame, &FocusedImage::loadFinished, this, &PhotoUploader::showFallback);
}

void PhotoUploader::setLink(const QString &link)
{
    m_frame->setLink(link);
    m_crop->setVisible(!link.isEmpty());
    // Also called at once, so an empty link shows the icon without waiting for any load signal.
    showFallback();
}

QString PhotoUploader::link() const
{
    return m_frame->link();
}

void PhotoUploader::setBusy(bool busy)
{
    m_pick->setBusy(busy);
}

bool PhotoUploader::isBusy() const
{
    return m_pick->isBusy();
}

void PhotoUploader::showFallback()
{
    m_fallback->setVisible(!m_frame->hasPicture());
}

bool PhotoUploader::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release whose position is still inside the frame picks, so pressing and
    // then dragging out before releasing does nothing. The event is not consumed and still goes on
    // to the frame.
    if (watched == m_frame && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && m_frame->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        Q_EMIT pickRequested();
    return QWidget::eventFilter(watched, event);
}

} // namespace brisq::app::profile
