#pragma once

#include "platform/plugins/VideoPlayback.h"

namespace brisq::platform {

// Video playback through QtMultimedia: a QMediaPlayer with its audio output muted, looping
// without end, drawn into a QVideoWidget. Without a multimedia backend (or with a file it
// cannot decode) the view fails quietly.
class MultimediaVideoPlayback : public VideoPlayback {
    Q_OBJECT
public:
    explicit MultimediaVideoPlayback(QObject *parent = nullptr);

    VideoView *createView(const QUrl &source, QWidget *parent) override;
};

} // namespace brisq::platform
