#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The account row of the sidebar's footer: an initials circle, the name and the role line,
// and a chevron (st::sidebarAccount).
class DuruvavSidebarAccount : public KitButton {
    Q_OBJECT
public:
    DuruvavSidebarAccount(const QString &name, const QString &roleLine, bool selected,
                          const QString &shortcutText, QWidget *parent = nullptr,
                          const st::SidebarAccountStyle &style = st::sidebarAccount);
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::SidebarAccountStyle *m_style;
    QString m_name;
    QString m_roleLine;
    bool m_selected;
};

} // namespace brisq::app
