#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace brisq::platform {

// One video playing muted and looping in a widget of its own. It announces ready() once the
// first frame is shown, or failed() (once) when the video cannot play; after a failure it has
// released its player and its widget shows nothing, so the caller keeps whatever it showed
// instead. It belongs to its widget: deleting the widget ends the playback and this object.
class VideoView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The widget the video is drawn in, a child of the parent given to createView.
    virtual QWidget *widget() const = 0;
    virtual bool isReady() const = 0;
    virtual bool hasFailed() const = 0;

Q_SIGNALS:
    void ready();
    void failed(const QString &reason);
};

// Video playback: makes views that play a video (a file or a resource) muted and looping.
// The interface names no widget class, so the layers without Qt Widgets may hold it; only the
// implementation draws.
class VideoPlayback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual VideoView *createView(const QUrl &source, QWidget *parent) = 0;
};

} // namespace brisq::platform
