#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QString>

class QLabel;

namespace brisq::app::profile {

// One entry of the profile's settings lists: an icon, a title, an optional subtitle and a
// chevron, with a divider below unless it is the last of its section. A click runs the entry.
class SettingRow : public KitButton {
    Q_OBJECT
public:
    SettingRow(const Glyph &icon, const QString &title, const QString &subtitle,
               QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString &subtitle);
    void setDivider(bool divider);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_icon;
    bool m_divider = true;
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace brisq::app::profile
