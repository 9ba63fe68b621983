#include "apps/pro/widgets/common/FramedAvatar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/widgets/common/NetworkImage.h"

#include <QCoroSignal>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace brisq::app {

FramedAvatar::FramedAvatar(const QString &link, int radius, const QColor &background,
                           QWidget *fallback, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_background(background)
    , m_fallback(fallback)
{
    setFixedSize(2 * radius, 2 * radius);
    if (m_fallback) {
        m_fallback->setParent(this);
        m_fallback->setGeometry(rect());
    }
    setLink(link);
}

void FramedAvatar::setLink(const QString &link)
{
    m_link = link;
    m_photo = QImage();
    setAccessibleName(QString());
    const quint64 generation = ++m_generation;
    showFallback(true);
    update();
    if (shared::ImageFocus::strip(link).isEmpty()) {
        m_loading = false;
        Q_EMIT finishedLoading();
        return;
    }
    m_loading = true;
    load(shared::ImageFocus::strip(link), generation);
}

QCoro::Task<void> FramedAvatar::load(QString link, quint64 generation)
{
    QPointer<FramedAvatar> self(this);
    const QImage image = co_await loadNetworkImage(link);
    if (!self || generation != m_generation)
        co_return; // closed, or another link asked for meanwhile
    m_loading = false;
    m_photo = image;
    if (!m_photo.isNull()) {
        setAccessibleName(common::profilePhotoLabel());
        showFallback(false);
    }
    update();
    Q_EMIT finishedLoading();
}

QCoro::Task<void> FramedAvatar::loaded()
{
    if (!m_loading)
        co_return;
    co_await qCoro(this, &FramedAvatar::finishedLoading);
}

void FramedAvatar::showFallback(bool show)
{
    if (m_fallback)
        m_fallback->setVisible(show);
}

QRectF FramedAvatar::coverSource(const QSizeF &image, const QSizeF &box,
                                 shared::ImageAlignment alignment)
{
    if (image.isEmpty() || box.isEmpty())
        return {};
    // The largest part of the image with the box's proportions.
    const double scale = qMax(box.width() / image.width(), box.height() / image.height());
    const QSizeF part(box.width() / scale, box.height() / scale);
    const double spareX = image.width() - part.width();
    const double spareY = image.height() - part.height();
    return {spareX * (alignment.x + 1) / 2, spareY * (alignment.y + 1) / 2, part.width(),
            part.height()};
}

void FramedAvatar::resizeEvent(QResizeEvent *)
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
    setMask(QRegion(rect(), QRegion::Ellipse));
}

void FramedAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.setClipPath(circle);
    p.fillRect(rect(), m_background);
    if (!m_photo.isNull())
        p.drawImage(QRectF(rect()), m_photo,
                    coverSource(m_photo.size(), size(), shared::ImageFocus::alignmentOf(m_link)));
}

} // namespace brisq::app
