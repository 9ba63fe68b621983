/*
 * Draws and animates an on/off switch whose knob slides between its two ends. A tap goes to flip,
 * which sets the new value, then emits valueChanged and calls the change action; setValue from
 * code only starts the slide. setValue notes where the knob is and when the slide began, and
 * attaches the widget to the shared animation clock. Each paint asks knobPosition where the knob
 * is by now, and the paint that finds it at rest detaches the widget again. An m_startedAt of -1
 * means no slide is running.
 */
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/AnimationClock.h"

#include <QPainter>

namespace brisq::app {

DuruvavToggle::DuruvavToggle(bool value, std::function<void(bool)> onChanged, QWidget *parent,
                             const st::ToggleStyle &style)
    : KitButton(parent)
    , m_style(&style)
    , m_value(value)
    , m_from(value ? 1 : 0)
{
    // Not checkable: the value lives in m_value and changes only through flip and setValue, never
    // through Qt's checked state.
    setCheckable(false);
    setFixedSize(sizeHint());
    setOnChanged(std::move(onChanged));
    connect(this, &QAbstractButton::clicked, this, &DuruvavToggle::flip);
}

QSize DuruvavToggle::sizeHint() const
{
    return QSizeF(m_style->trackWidth, m_style->trackHeight).toSize();
}

void DuruvavToggle::setOnChanged(std::function<void(bool)> onChanged)
{
    m_onChanged = std::move(onChanged);
    // An empty change action disables the switch, and flip then ignores clicks.
    setEnabled(bool(m_onChanged));
}

void DuruvavToggle::setValue(bool value)
{
    if (value == m_value)
        return;
    // The slide starts from wherever the knob is now, so a second tap in mid-slide turns it back
    // smoothly.
    m_from = knobPosition();
    m_value = value;
    m_startedAt = ui::AnimationClock::instance()->now();
    ui::AnimationClock::instance()->attach(this);
    setAccessibleDescription(QString());
    update();
}

void DuruvavToggle::flip()
{
    if (!isEnabled())
        return;
    const bool next = !m_value;
    setValue(next);
    Q_EMIT valueChanged(next);
    if (m_onChanged)
        m_onChanged(next);
}

double DuruvavToggle::knobPosition() const
{
    const double target = m_value ? 1 : 0;
    if (m_startedAt < 0)
        return target;
    // t is the elapsed share of the 160 ms slide: 80 ms in gives 0.5.
    const double t = double(ui::AnimationClock::instance()->now() - m_startedAt) / kAnimationMs;
    if (t >= 1)
        return target;
    // Smoothstep easing, 3t² − 2t³: t = 0.25 gives 0.156, t = 0.5 gives 0.5. A clock reading
    // before the start counts as 0.
    const double eased = t < 0 ? 0 : t * t * (3 - 2 * t);
    return m_from + (target - m_from) * eased;
}

void DuruvavToggle::paintSwitch(QPainter &p, const QRectF &box, double position, bool enabled,
                                const st::ToggleStyle &style)
{
    const auto &c = AppThemeColors::of();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        p.setOpacity(0.5);
    const QRectF track(box.left(), box.center().y() - style.trackHeight / 2, style.trackWidth,
                       style.trackHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(c.border);
    p.drawRoundedRect(track, style.trackRadius, style.trackRadius);
    if (position > 0) {
        p.save();
        // The sky fill fades in with the position, so half-way through the slide it shows at half
        // opacity over the border-coloured track.
        p.setOpacity(p.opacity() * position);
        kit::paintSkyFill(p, track, style.trackRadius);
        p.restore();
    }
    // With a 40-wide track, a 17 knob and an inset of 3, the knob travels 17 pixels.
    const double travel = style.trackWidth - 2 * style.knobInset - style.knob;
    const double x = track.left() + style.knobInset + position * travel;
    const QRectF knob(x, track.top() + style.knobInset, style.knob, style.knob);
    // The dark theme's surface is nearly the colour of its off track: there the off knob takes
    // the muted text colour, and turns to surface as it slides on (over the gold it reads).
    if (kit::isDark() && position < 1) {
        p.setBrush(c.textSecondary);
        p.drawEllipse(knob);
        // The surface knob drawn next fades in over the muted one as the position grows.
        p.setOpacity(p.opacity() * position);
    }
    p.setBrush(c.surface);
    p.drawEllipse(knob);
    p.restore();
}

void DuruvavToggle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double position = knobPosition();
    // Once the knob reaches its target, the slide ends and the clock stops driving repaints.
    if (m_startedAt >= 0 && position == (m_value ? 1 : 0)) {
        m_startedAt = -1;
        ui::AnimationClock::instance()->detach(this);
    }
    paintSwitch(p, QRectF(rect()), position, isEnabled(), *m_style);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), m_style->focusRadius);
}

} // namespace brisq::app
