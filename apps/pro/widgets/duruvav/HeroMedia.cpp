#include "apps/pro/widgets/duruvav/HeroMedia.h"

#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/ui/VideoPlayback.h"
#include "platform/ui/AnimationClock.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QUrl>

namespace brisq::app {

namespace {
// The video plug-in of the active registry. The application module does not link the widget
// plug-ins (the host does), so the plug-in is recognised by its interface's class name and its
// view's signals are joined by name.
platform::VideoPlayback *videoPlayback()
{
    platform::PluginRegistry *registry = platform::PluginRegistry::active();
    if (!registry)
        return nullptr;
    for (const QString &key : registry->keys()) {
        QObject *plugin = registry->plugin(key);
        if (plugin && plugin->inherits("brisq::platform::VideoPlayback"))
            return static_cast<platform::VideoPlayback *>(plugin);
    }
    return nullptr;
}

QUrl resourceUrl(const QString &resource)
{
    return resource.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + resource)
                                                 : QUrl::fromLocalFile(resource);
}
} // namespace

HeroMedia::HeroMedia(const QString &imageResource, const QString &videoResource, QWidget *parent)
    : QWidget(parent)
    , m_image(imageResource)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!videoResource.isEmpty() && QFile::exists(videoResource))
        startVideo(videoResource);
}

HeroMedia::~HeroMedia()
{
    stopFade();
}

void HeroMedia::startVideo(const QString &videoResource)
{
    platform::VideoPlayback *playback = videoPlayback();
    if (!playback)
        return;
    platform::VideoView *view = playback->createView(resourceUrl(videoResource), this);
    if (!view)
        return;
    m_video = view;
    auto *opacity = new QGraphicsOpacityEffect(view);
    opacity->setOpacity(0);
    view->setGraphicsEffect(opacity);
    view->setGeometry(rect());
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(view, SIGNAL(ready()), this, SLOT(videoReady()));
    connect(view, SIGNAL(failed(QString)), this, SLOT(videoFailed()));
    view->show();
}

void HeroMedia::videoReady()
{
    if (!m_video || m_fadeStart >= 0)
        return;
    ui::AnimationClock *clock = ui::AnimationClock::instance();
    m_fadeStart = clock->now();
    m_ticks =
        connect(clock, &ui::AnimationClock::ticked, this, [this](qint64 now) { onTick(now); });
    clock->subscribe();
}

void HeroMedia::videoFailed()
{
    stopFade();
    // The view has released its player; the still image underneath stays.
    if (m_video)
        m_video->deleteLater();
    m_video = nullptr;
}

void HeroMedia::onTick(qint64 now)
{
    const double t = qBound(0.0, double(now - m_fadeStart) / kFadeMs, 1.0);
    if (m_video) {
        if (auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(m_video->graphicsEffect()))
            opacity->setOpacity(t);
        if (t >= 1.0)
            m_video->setGraphicsEffect(nullptr);
    }
    if (t >= 1.0 || !m_video)
        stopFade();
}

void HeroMedia::stopFade()
{
    if (!m_ticks)
        return;
    disconnect(m_ticks);
    m_ticks = {};
    ui::AnimationClock::instance()->unsubscribe();
}

void HeroMedia::resizeEvent(QResizeEvent *)
{
    m_scaled = QPixmap();
    if (m_video)
        m_video->setGeometry(rect());
}

void HeroMedia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        p.fillRect(rect(), QColor(0x33, 0x26, 0x23));
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != target) {
        // Cover: scaled to fill, centred, the overflow cut off.
        const QImage scaled =
            m_image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect crop(
            QPoint((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2),
            target);
        m_scaled = QPixmap::fromImage(scaled.copy(crop));
        m_scaled.setDevicePixelRatio(ratio);
    }
    p.drawPixmap(0, 0, m_scaled);
}

} // namespace brisq::app
