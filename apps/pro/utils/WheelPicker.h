#pragma once

#include <QWidget>

#include <functional>

namespace brisq::app {

// A vertical wheel of numbered items, the selected one in the middle: dragged with the
// pointer, turned with the mouse wheel or the arrow keys, and always coming to rest exactly
// on an item. Not looping. Items are drawn in the serif face at 24, as two digits.
class WheelPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr double kItemExtent = 40;

    WheelPicker(int count, int initialIndex, QWidget *parent = nullptr);

    int count() const { return m_count; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    double offset() const { return m_offset; } // scroll position in pixels, 0 = first item

    // The text an item shows: its value on two digits ("07").
    void setLabel(std::function<QString(int index)> label);
    QString labelAt(int index) const;

    // Where a wheel at rest lands after being left at a scroll offset: the nearest item,
    // within the list.
    static int snapIndex(double offset, double extent, int count);

    QSize sizeHint() const override { return {60, 170}; }

Q_SIGNALS:
    void selectedChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void scrollTo(double offset);
    void settle(); // snaps the offset onto the nearest item

    int m_count;
    int m_selected = 0;
    double m_offset = 0;
    std::function<QString(int)> m_label;
    bool m_dragging = false;
    bool m_moved = false;
    double m_pressY = 0;
    double m_pressOffset = 0;
    int m_wheelRemainder = 0;
};

} // namespace brisq::app
