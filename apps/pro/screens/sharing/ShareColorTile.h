#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace brisq::app {

class DuruvavButton;

// A colour of the image to pick: a 36 × 36 swatch with a thin border, the colour's label and
// under it the colour code ("#1A2B3C") or, while the colour is worked out by itself, the
// sub-label ("Automatique"). A tile that can go back to the automatic colour shows a reset
// button while its colour is chosen. clicked() opens the picker; reset() is the reset button.
class ShareColorTile : public QWidget {
    Q_OBJECT
public:
    // resetTip: the reset button's tooltip; empty for a tile that has no automatic colour.
    ShareColorTile(const QString &label, const QString &resetTip, QWidget *parent = nullptr);

    // The colour shown; `automatic`: shows the sub-label and hides the reset button.
    void setColor(const QColor &color, bool automatic);
    QColor color() const { return m_color; }
    bool isAutomatic() const { return m_automatic; }
    KitButton *pickButton() const { return m_pick; }
    DuruvavButton *resetButton() const { return m_reset; }

Q_SIGNALS:
    void clicked();
    void reset();

private:
    class Face;
    QString m_label;
    QColor m_color;
    bool m_automatic = false;
    KitButton *m_pick;
    DuruvavButton *m_reset = nullptr;
};

} // namespace brisq::app
