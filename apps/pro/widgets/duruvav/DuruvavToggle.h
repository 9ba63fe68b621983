#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <functional>

class QLabel;

namespace brisq::app {

// The kit's switch: a 40 × 23 track (sky fill when on, border colour when off) with a 17 × 17
// knob in the surface colour, sliding over 160 ms. A tap flips the value and reports the new
// one. Without a change action it is disabled: drawn at 50 % opacity, ignoring taps.
class DuruvavToggle : public KitButton {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 160;

    explicit DuruvavToggle(bool value, std::function<void(bool)> onChanged = {},
                           QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value); // from code: no report
    void setOnChanged(std::function<void(bool)> onChanged);

    // 0 (off) … 1 (on): where the knob is now.
    double knobPosition() const;
    static void paintSwitch(QPainter &painter, const QRectF &box, double position, bool enabled);

    QSize sizeHint() const override { return {40, 23}; }

Q_SIGNALS:
    void valueChanged(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void flip();

    bool m_value;
    std::function<void(bool)> m_onChanged;
    double m_from;
    qint64 m_startedAt = -1;
};

// A settings row: the icon (18), the title (13.5, 600) with an optional subtitle under it, and
// a switch at the end; a tap anywhere on the row flips the value. One accessibility node (a
// checkable button named by the title). Without a change action the switch shows disabled.
class DuruvavSwitchRow : public KitButton {
    Q_OBJECT
public:
    struct Options {
        Glyph icon;
        QString title;
        QString subtitle;
        bool value = false;
        std::function<void(bool)> onChanged;
        bool divider = false;
    };

    explicit DuruvavSwitchRow(Options options, QWidget *parent = nullptr);

    bool value() const { return m_toggle->value(); }
    void setValue(bool value);
    DuruvavToggle *toggle() const { return m_toggle; }
    void setTitle(const QString &title, const QString &subtitle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options m_options;
    DuruvavToggle *m_toggle;
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace brisq::app
