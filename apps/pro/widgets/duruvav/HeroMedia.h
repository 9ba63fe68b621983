#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace brisq::app {

// The picture of the authentication hero: the still image, covering the widget, and over it
// the video, muted and looping, faded in over 420 ms once its first frame shows. The video
// plays only when its resource exists and the video plug-in is registered; when it cannot
// start, its view goes and the still image stays.
//
//   auto *media = new HeroMedia(QStringLiteral(":/images/login_hero.jpg"),
//                               QStringLiteral(":/videos/login_hero.mp4"), hero);
class HeroMedia : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kFadeMs = 420;

    HeroMedia(const QString &imageResource, const QString &videoResource,
              QWidget *parent = nullptr);
    ~HeroMedia() override;

    bool hasImage() const { return !m_image.isNull(); }
    // A video view exists (starting, or shown).
    bool hasVideo() const { return m_video != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void videoReady();
    void videoFailed();

private:
    void startVideo(const QString &videoResource);
    void onTick(qint64 now);
    void stopFade();

    QImage m_image;
    QPixmap m_scaled; // the image cropped to the widget's size
    QPointer<QWidget> m_video;
    qint64 m_fadeStart = -1;
    QMetaObject::Connection m_ticks;
};

} // namespace brisq::app
