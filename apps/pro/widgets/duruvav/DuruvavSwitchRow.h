#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <functional>

class QLabel;

namespace brisq::app {

// A settings row (st::switchRow): the icon (18), the title (13.5, 600) with an optional
// subtitle under it, and a switch at the end; a tap anywhere on the row flips the value. One
// accessibility node (a checkable button named by the title). Without a change action the switch
// shows disabled.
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

    explicit DuruvavSwitchRow(Options options, QWidget *parent = nullptr,
                              const st::SwitchRowStyle &style = st::switchRow);

    bool value() const { return m_toggle->value(); }
    void setValue(bool value);
    DuruvavToggle *toggle() const { return m_toggle; }
    void setTitle(const QString &title, const QString &subtitle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::SwitchRowStyle *m_style;
    Options m_options;
    DuruvavToggle *m_toggle;
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace brisq::app
