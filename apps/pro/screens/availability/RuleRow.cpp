/*
 * A card-shaped row that is also a button: a title and an optional subtitle stacked on the left,
 * and a close-icon delete button on the right when a delete callback is given. A row with that
 * button takes no focus and keeps its plain fill on hover and press. A row without it acts as one
 * tappable shortcut, with a pointing cursor and a highlight while hovered or pressed. paintEvent
 * draws the rounded card through paintCard.
 */
#include "apps/pro/screens/availability/RuleRow.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brisq::app::availability {

RuleRow::RuleRow(const QString &title, const QString &subtitle, std::function<void()> onDelete,
                 QWidget *parent)
    : KitButton(parent)
    , m_title(new QLabel(title, this))
    , m_subtitle(new QLabel(subtitle, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(st::availability.panelPadding);
    row->setSpacing(st::availability.tileGap);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_title->setFont(st::font::bodyStrong.font());
    m_title->setWordWrap(true);
    m_subtitle->setFont(st::font::bodySmall.font());
    m_subtitle->setWordWrap(true);
    // An empty subtitle is hidden, so the title stands alone without a blank line under it.
    m_subtitle->setVisible(!subtitle.isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    setAccessibleName(title);
    // With a callback, the bin's click runs it; the row itself drops its focus and its tap cursor,
    // and the callback is moved into the connection.
    if (onDelete) {
        m_delete = new DuruvavButton(st::iconButton, KitIcon::Close, QString(), this);
        m_delete->setObjectName(QStringLiteral("deleteRule"));
        m_delete->setToolTip(common::deleteLabel());
        m_delete->setAccessibleName(m_delete->toolTip());
        connect(m_delete, &QAbstractButton::clicked, this, std::move(onDelete));
        row->addWidget(m_delete);
        setFocusPolicy(Qt::NoFocus);
    } else {
        setCursor(Qt::PointingHandCursor);
    }
    setThemedTextColor(m_title, &AppThemeColors::textPrimary);
    setThemedTextColor(m_subtitle, &AppThemeColors::textSecondary);
}

QString RuleRow::title() const
{
    return m_title->text();
}

QString RuleRow::subtitle() const
{
    return m_subtitle->text();
}

void RuleRow::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    // Only rows without a bin change their fill on hover or press; a row with a bin always paints
    // the plain surface.
    paintCard(this, !m_delete && (isHovered() || isDown()) ? c.surfaceVariant : c.surface);
}

} // namespace brisq::app::availability
