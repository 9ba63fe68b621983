#pragma once

#include <QTimer>
#include <QWidget>

class QMimeData;

namespace brisq::app {
class FocusedImage;
}

namespace brisq::app::profile {

class PhotoBadge;

// One picture of the gallery sheet: a square showing it aligned on its focus, a crop button and
// a bin button on its upper corners. Held still for a moment it lifts, and then dragged onto
// another tile it asks to move there; a press released or moved away before it lifts drags
// nothing. A tile under a dragged one shows a highlighted border.
class GalleryTile : public QWidget {
    Q_OBJECT
public:
    GalleryTile(const QString &link, int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    FocusedImage *image() const { return m_image; }
    PhotoBadge *frameButton() const { return m_frame; }
    PhotoBadge *deleteButton() const { return m_delete; }
    void setActionsEnabled(bool enabled);
    // Held long enough: the next move drags it.
    bool isLifted() const { return m_lifted; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

    // The index a drag of the gallery carries, or -1 for any other drag.
    static int draggedIndex(const QMimeData *data);

Q_SIGNALS:
    void frameRequested(int index);
    void deleteRequested(int index);
    void moveRequested(int from, int to);
    // A lifted tile starts to be dragged.
    void dragStarted(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void lift();
    void letGo();
    void startDrag();

    int m_index;
    FocusedImage *m_image;
    PhotoBadge *m_frame;
    PhotoBadge *m_delete;
    QPoint m_pressedAt;
    QTimer m_hold;
    bool m_lifted = false;
    bool m_hovered = false;
};

} // namespace brisq::app::profile
