#pragma once

#include <QAbstractButton>

namespace brisq::app {

// The base of the kit's tappable widgets: a button for the keyboard (Tab focus, Space and
// Enter click) and for accessibility, with the pointing-hand cursor, that repaints itself when
// the pointer enters or leaves and when it is pressed. Subclasses paint everything, reading
// isHovered(), isDown(), hasFocus() and isEnabled().
class KitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitButton(QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_hovered = false;
};

} // namespace brisq::app
