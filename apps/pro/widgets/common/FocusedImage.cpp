#include "apps/pro/widgets/common/FocusedImage.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/common/NetworkImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace brisq::app {

FocusedImage::FocusedImage(Shape shape, QWidget *parent)
    : QWidget(parent)
    , m_shape(shape)
{
}

void FocusedImage::setLink(const QString &link)
{
    m_link = link;
    m_alignment = shared::ImageFocus::alignmentOf(link);
    m_picture = QImage();
    const quint64 generation = ++m_generation;
    update();
    const QString bare = shared::ImageFocus::strip(link);
    if (bare.isEmpty()) {
        m_loading = false;
        Q_EMIT loadFinished();
        return;
    }
    m_loading = true;
    [[maybe_unused]] QCoro::Task<void> loading = load(bare, generation);
}

QCoro::Task<void> FocusedImage::load(QString link, quint64 generation)
{
    QPointer<FocusedImage> self(this);
    const QImage picture = co_await loadNetworkImage(link);
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_picture = picture;
    update();
    Q_EMIT loadFinished();
}

void FocusedImage::setAlignment(shared::ImageAlignment alignment)
{
    m_alignment = {std::clamp(alignment.x, -1.0, 1.0), std::clamp(alignment.y, -1.0, 1.0)};
    update();
}

void FocusedImage::setDimmed(bool dimmed)
{
    m_dimmed = dimmed;
    update();
}

shared::ImageAlignment FocusedImage::panned(shared::ImageAlignment from, QPointF delta,
                                            QSizeF frame)
{
    if (frame.isEmpty())
        return from;
    return {std::clamp(from.x - 2 * delta.x() / frame.width(), -1.0, 1.0),
            std::clamp(from.y - 2 * delta.y() / frame.height(), -1.0, 1.0)};
}

void FocusedImage::mousePressEvent(QMouseEvent *event)
{
    if (!m_panning) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_lastPointer = event->position();
}

void FocusedImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_panning || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF delta = event->position() - m_lastPointer;
    m_lastPointer = event->position();
    setAlignment(panned(m_alignment, delta, size()));
    Q_EMIT alignmentChanged(m_alignment);
}

void FocusedImage::paintEvent(QPaintEvent *)
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    if (m_shape == Shape::Circle)
        clip.addEllipse(QRectF(rect()));
    else
        clip.addRoundedRect(QRectF(rect()), style.imageRadius, style.imageRadius);
    p.setClipPath(clip);
    const AppThemeColors &colors = AppThemeColors::of();
    p.fillRect(rect(), colors.surfaceVariant);
    if (!m_picture.isNull()) {
        p.setOpacity(m_dimmed ? style.dimmedOpacity : 1.0);
        p.drawImage(QRectF(rect()), m_picture,
                    FramedAvatar::coverSource(m_picture.size(), size(), m_alignment));
        p.setOpacity(1.0);
    }
    if (m_panning) {
        QColor ring = Qt::white;
        ring.setAlphaF(style.ringOpacity);
        p.setPen(QPen(ring, style.ringWidth));
        p.setBrush(Qt::NoBrush);
        const QRectF centre(0, 0, style.ringSize, style.ringSize);
        p.drawEllipse(centre.translated(QRectF(rect()).center() - centre.center()));
    }
}

} // namespace brisq::app
