#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The account row of the sidebar's footer: an initials circle, the name and the role line,
// and a chevron.
class DuruvavSidebarAccount : public KitButton {
    Q_OBJECT
public:
    DuruvavSidebarAccount(const QString &name, const QString &roleLine, bool selected,
                          const QString &shortcutText, QWidget *parent = nullptr);
    void setSelected(bool selected);

    QSize sizeHint() const override { return {200, 34 + 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_roleLine;
    bool m_selected;
};

} // namespace brisq::app
