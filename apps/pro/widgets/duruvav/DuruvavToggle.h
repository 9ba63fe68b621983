#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

#include <functional>

namespace brisq::app {

// The kit's switch in its style (st::toggle: a 40 × 23 track, sky fill when on, border colour
// when off, with a 17 × 17 knob in the surface colour), the knob sliding over 160 ms. A tap flips
// the value and reports the new one. Without a change action it is disabled: drawn at 50 % opacity,
// ignoring taps.
class DuruvavToggle : public KitButton {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 160;

    explicit DuruvavToggle(bool value, std::function<void(bool)> onChanged = {},
                           QWidget *parent = nullptr, const st::ToggleStyle &style = st::toggle);

    bool value() const { return m_value; }
    void setValue(bool value); // from code: no report
    void setOnChanged(std::function<void(bool)> onChanged);

    // 0 (off) … 1 (on): where the knob is now.
    double knobPosition() const;
    static void paintSwitch(QPainter &painter, const QRectF &box, double position, bool enabled,
                            const st::ToggleStyle &style = st::toggle);

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void flip();

    const st::ToggleStyle *m_style;
    bool m_value;
    std::function<void(bool)> m_onChanged;
    double m_from;
    qint64 m_startedAt = -1;
};

} // namespace brisq::app
