/*
 * Builds a clickable bordered card whose title and subtitle sit in a vertical layout, while its
 * icon is painted rather than laid out. The layout's left margin skips the icon's square and a
 * gap, and paintMarks draws the glyph into that square in the theme's accent colour.
 */
#include "apps/pro/screens/profile/EntryCard.h"

#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::profile {

EntryCard::EntryCard(const Glyph &icon, const QString &title, const QString &subtitle,
                     QWidget *parent)
    : BorderedButton(st::profileTab.cardRadius, &AppThemeColors::surfaceVariant,
                     QSizePolicy::Preferred, parent)
    , m_icon(icon)
{
    const st::ProfileTabStyle &s = st::profileTab;
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    auto *column = new QVBoxLayout(this);
    // The left margin is padding plus icon width plus gap, so the text column starts just right of
    // the square that paintMarks fills; changing this sum without the rectangle in paintMarks
    // makes text and icon overlap.
    column->setContentsMargins(s.cardPadding.left() + s.cardIcon + s.tableGap, s.cardPadding.top(),
                               s.cardPadding.right(), s.cardPadding.bottom());
    column->setSpacing(2);
    QLabel *titleLabel =
        themedLabel(title, st::font::bodyStrong, &AppThemeColors::textPrimary, this);
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    column->addWidget(noteLabel(subtitle, this));
}

void EntryCard::paintMarks(QPainter &painter, const AppThemeColors &colors)
{
    const st::ProfileTabStyle &s = st::profileTab;
    // The icon square's corner is the card padding's top-left, matching the space the layout
    // margin leaves free.
    m_icon.paint(painter, QRectF(s.cardPadding.left(), s.cardPadding.top(), s.cardIcon, s.cardIcon),
                 colors.accent);
}

} // namespace brisq::app::profile
