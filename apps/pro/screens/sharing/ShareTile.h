#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class QPainter;

namespace brisq::app {

// A tile of the customisation sheet: a picture painted by its owner over the tile's rounded
// box (a template's gradient, a decoration's miniature, a font's sample, a format's outline, a
// saved style), its label below or over it, and a thicker border with a check mark while it
// is the current choice. clicked() is a tap; a tap held longer than st::sharing.longPressMs,
// or a right click, is longPressed() when the tile takes long presses (then it does not click).
class ShareTile : public KitButton {
    Q_OBJECT
public:
    // Paints the picture into the box (tile coordinates).
    using Picture = std::function<void(QPainter &, const QRectF &)>;

    ShareTile(const QString &label, QSize size, Picture picture, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The label drawn over the picture (on its bottom edge) in that colour, instead of below.
    void setLabelOver(const QColor &ink);
    void setTakesLongPress(bool takes) { m_takesLongPress = takes; }

    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

Q_SIGNALS:
    void longPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    QSize m_size;
    Picture m_picture;
    bool m_selected = false;
    std::optional<QColor> m_labelInk;
    bool m_takesLongPress = false;
    bool m_longPressFired = false;
    QTimer m_hold;
};

} // namespace brisq::app
