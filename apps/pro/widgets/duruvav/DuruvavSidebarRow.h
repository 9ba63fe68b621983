#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QString>

#include <functional>

namespace brisq::app {

// One sidebar entry.
struct DuruvavNavItem {
    QString label;
    Glyph icon;
    Glyph selectedIcon; // the outline icon when empty
    bool selected = false;
    std::function<void()> onTap;
    QString key;      // the row's object name (tours measure rows by it)
    QString shortcut; // e.g. "Ctrl+1"; the tooltip reads label · shortcut
};

// A sidebar row in its style (st::sidebarRow: padding 14 × 11, corners 6, the icon 19, the
// label 14): the selected (or hover) fill, the icon and the label; a button marked checked
// when selected.
class DuruvavSidebarRow : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavSidebarRow(DuruvavNavItem item, QWidget *parent = nullptr,
                               const st::SidebarRowStyle &style = st::sidebarRow);
    const DuruvavNavItem &item() const { return m_item; }
    void setSelected(bool selected);
    // The tooltip of a row with a shortcut: label · shortcut; none without a shortcut.
    static QString tooltipOf(const QString &label, const QString &shortcut);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::SidebarRowStyle *m_style;
    DuruvavNavItem m_item;
};

} // namespace brisq::app
