#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>

class QLabel;

namespace brisq::app {

// The colours of content laid on an ink panel.
struct InkPalette {
    QColor background;
    QColor hairline;
    QColor ink;
    QColor muted;
    QColor positive;
};

// The headline card (Today, statistics, loyalty, sign-up; st::inkPanel): corners 8; in the light
// theme a sunrise radial gradient from below with a warm glow in the top-left corner, in the dark
// theme the surface colour with a one-pixel border. The child sits inside the padding; with a
// tap action the whole card is clickable.
class DuruvavInkPanel : public QWidget {
    Q_OBJECT
public:
    DuruvavInkPanel(QWidget *child, QMargins padding, std::function<void()> onTap = {},
                    QWidget *parent = nullptr, const st::InkPanelStyle &style = st::inkPanel);

    static InkPalette palette();
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const st::InkPanelStyle *m_style;
    QWidget *m_child;
    std::function<void()> m_onTap;
};

// A label laid on the ink panel: the text in the font and one of the panel's colours, taken
// again on every theme change.
QLabel *inkPanelText(const QString &text, const st::FontStyle &font, QColor InkPalette::*role,
                     QWidget *parent = nullptr);

} // namespace brisq::app
