#pragma once

#include "apps/pro/screens/profile/BorderedButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QString>

namespace brisq::app::profile {

// A card that leads somewhere: its icon, title and subtitle; a click runs its action (the
// desktop page's shortcut cards, the editor's gallery entry).
class EntryCard : public BorderedButton {
    Q_OBJECT
public:
    EntryCard(const Glyph &icon, const QString &title, const QString &subtitle,
              QWidget *parent = nullptr);

protected:
    void paintMarks(QPainter &painter, const AppThemeColors &colors) override;

private:
    Glyph m_icon;
};

} // namespace brisq::app::profile
