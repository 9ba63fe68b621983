#include "platform/plugins/ui/MultimediaVideoPlayback.h"

#include <QAudioOutput>
#include <QBoxLayout>
#include <QFile>
#include <QLibraryInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>

namespace brisq::platform {

namespace {

// Drawn in `frame`, and owned by it.
class MutedLoopingVideoView : public VideoView {
    Q_OBJECT
public:
    MutedLoopingVideoView(const QUrl &source, QWidget *frame)
        : VideoView(frame)
        , m_frame(frame)
    {
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        m_video = new QVideoWidget(frame);
        layout->addWidget(m_video);

        m_player = new QMediaPlayer(this);
        auto *audio = new QAudioOutput(m_player);
        audio->setMuted(true);
        m_player->setAudioOutput(audio);
        m_player->setVideoOutput(m_video);
        m_player->setLoops(QMediaPlayer::Infinite);

        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &text) { fail(text); });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::InvalidMedia)
                        fail(QStringLiteral("the video cannot be decoded"));
                });
        connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) {
                    if (!m_ready && frame.isValid()) {
                        m_ready = true;
                        Q_EMIT ready();
                    }
                });

        // Started from the event loop, so the caller has connected to ready() and failed()
        // before either can be announced.
        QTimer::singleShot(0, this, [this, source] { start(source); });
    }

    QWidget *widget() const override { return m_frame; }
    bool isReady() const override { return m_ready; }
    bool hasFailed() const override { return m_failed; }

private:
    void start(const QUrl &source)
    {
        if (!m_player)
            return;
        if (!m_player->isAvailable()) {
            fail(QStringLiteral("no multimedia backend"));
            return;
        }
        m_player->setSource(source); // may fail at once, releasing the player
        if (m_player)
            m_player->play();
    }

    void fail(const QString &reason)
    {
        if (m_failed)
            return;
        m_failed = true;
        m_ready = false;
        if (m_player) {
            m_player->stop();
            m_player->deleteLater();
            m_player = nullptr;
        }
        m_video->hide();
        Q_EMIT failed(reason);
    }

    QWidget *m_frame;
    QVideoWidget *m_video = nullptr;
    QMediaPlayer *m_player = nullptr;
    bool m_ready = false;
    bool m_failed = false;
};

} // namespace

MultimediaVideoPlayback::MultimediaVideoPlayback(QObject *parent)
    : VideoPlayback(parent)
{
    // Qt 6.4's GStreamer backend crashes while making a player when GStreamer's base plug-ins
    // are missing; its FFmpeg backend has no such outside dependency. Chosen before the first
    // player exists, unless the user chose a backend.
    const QString ffmpeg = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/multimedia/libffmpegmediaplugin.so");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND") && QFile::exists(ffmpeg))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

VideoView *MultimediaVideoPlayback::createView(const QUrl &source, QWidget *parent)
{
    return new MutedLoopingVideoView(source, new QWidget(parent));
}

} // namespace brisq::platform

#include "MultimediaVideoPlayback.moc"
