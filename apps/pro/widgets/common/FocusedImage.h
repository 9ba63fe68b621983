#pragma once

#include "shared_lib/theme/ImageFocus.h"

#include <QCoroTask>
#include <QImage>
#include <QWidget>

namespace brisq::app {

// A picture from a link (through the image cache) covering its box, aligned on a focus point,
// clipped to a circle or to a rectangle with softened corners. The focus starts as the link's
// own fragment; with panning on, a drag moves the visible window (dragging the picture to
// the left shows more of its right side) and a ring marks the centre. While there is no
// picture (no link, loading, or unreadable) the box shows the background only.
class FocusedImage : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Circle, Rounded };

    FocusedImage(Shape shape, QWidget *parent = nullptr);

    void setLink(const QString &link);
    QString link() const { return m_link; }
    void setAlignment(shared::ImageAlignment alignment);
    shared::ImageAlignment alignment() const { return m_alignment; }
    void setPanning(bool panning) { m_panning = panning; }
    bool hasPicture() const { return !m_picture.isNull(); }
    bool isLoading() const { return m_loading; }
    // Dims the picture (a tile being dragged elsewhere).
    void setDimmed(bool dimmed);

    // The focus after a drag of `delta` over a frame of `frame`: each coordinate less twice the
    // movement over the frame's side, clamped to −1…1.
    static shared::ImageAlignment panned(shared::ImageAlignment from, QPointF delta,
                                         QSizeF frame);

Q_SIGNALS:
    void alignmentChanged(shared::ImageAlignment alignment);
    void loadFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> load(QString link, quint64 generation);

    Shape m_shape;
    QString m_link;
    QImage m_picture;
    shared::ImageAlignment m_alignment;
    quint64 m_generation = 0;
    bool m_loading = false;
    bool m_panning = false;
    bool m_dimmed = false;
    QPointF m_lastPointer;
};

} // namespace brisq::app
