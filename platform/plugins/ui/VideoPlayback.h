#pragma once

#include <QObject>
#include <QUrl>
#include <QWidget>

namespace brisq::platform {

// A widget that plays one video, muted and looping. It announces ready() once the first frame
// is shown, or failed() (once) when the video cannot play; after a failure it has released its
// player and shows nothing, so the caller keeps whatever it showed instead.
class VideoView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool isReady() const = 0;
    virtual bool hasFailed() const = 0;

Q_SIGNALS:
    void ready();
    void failed(const QString &reason);
};

// Video playback: makes views that play a video (a file or a resource) muted and looping.
class VideoPlayback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual VideoView *createView(const QUrl &source, QWidget *parent) = 0;
};

} // namespace brisq::platform
