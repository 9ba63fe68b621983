#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QList>
#include <QWidget>

namespace brisq::app {

// One tab of the compact tab bar.
struct DuruvavNavTab {
    QString label;
    Glyph icon;
    Glyph selectedIcon; // the outline icon when empty
};

// A tab of the bar: a button marked checked while selected, painted in the accent colour
// when selected and in the secondary text colour otherwise.
class DuruvavNavTabButton : public KitButton {
    Q_OBJECT
public:
    DuruvavNavTabButton(const st::NavBarStyle &style, DuruvavNavTab tab, QWidget *parent = nullptr);
    void setTab(DuruvavNavTab tab);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::NavBarStyle &m_style;
    DuruvavNavTab m_tab;
    bool m_selected = false;
};

// The workspace's tab bar for narrow windows: equal tabs in a row on the surface colour, a
// one-pixel rule in the border colour along its top. tapped() reports the tab's index.
class DuruvavNavBar : public QWidget {
    Q_OBJECT
public:
    explicit DuruvavNavBar(const QList<DuruvavNavTab> &tabs, QWidget *parent = nullptr,
                           const st::NavBarStyle &style = st::navBar);

    // New labels and icons for the same number of tabs.
    void setTabs(const QList<DuruvavNavTab> &tabs);
    void setSelected(int index);
    DuruvavNavTabButton *tab(int index) const;

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::NavBarStyle &m_style;
    QList<DuruvavNavTabButton *> m_tabs;
};

} // namespace brisq::app
