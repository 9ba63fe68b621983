/*
 * Builds one row of the services list from a stored service map: a drag handle, the name over a
 * "duration · price" line, an optional description note, then edit and delete icon buttons, all on
 * a card painted in the theme's surface colour. The handle and both buttons are only exposed
 * through accessors, so the list that owns the tile connects them and reads the handle for
 * dragging.
 */
#include "apps/pro/screens/services/ServiceTile.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/screens/services/ReorderableColumn.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

namespace key = shared::tables::services::legacy;

constexpr int kIconSize = 18;

// The button is created with no text, so the tooltip doubles as its accessible name. The icon is
// set through kit::onThemeChanged from a theme colour member pointer, so it is re-tinted from
// whichever theme is current, e.g. Trash in the danger colour.
QPushButton *iconButton(KitIcon icon, QColor AppThemeColors::*color, const QString &tip,
                        QWidget *parent)
{
    QPushButton *button = variantButton(QString(), ButtonVariant::Text, parent);
    kit::onThemeChanged(button, [button, icon, color] {
        button->setIcon(Glyph(icon).toIcon(AppThemeColors::of(button).*color, kIconSize));
    });
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace

ServiceTile::ServiceTile(const QVariantMap &service, QWidget *parent)
    : QWidget(parent)
    , m_handle(new DragHandle(this))
    , m_edit(iconButton(KitIcon::Edit, &AppThemeColors::textSecondary, common::editLabel(), this))
    , m_delete(iconButton(KitIcon::Trash, &AppThemeColors::danger, common::deleteLabel(), this))
{
    // The object name carries the service id, e.g. "serviceTile_" plus the id, so one tile can be
    // found per service.
    setObjectName(QStringLiteral("serviceTile_") + service.value(key::id).toString());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(st::services.tilePadding);
    row->addWidget(m_handle);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(st::switchRow.lineGap);
    QLabel *name =
        themedLabel(serviceNameText(service), st::font::switchTitle, &AppThemeColors::ink, this);
    name->setObjectName(QStringLiteral("serviceTileName"));
    // A zero minimum width and an Ignored horizontal policy let a long name shrink with the row
    // instead of widening it and pushing the buttons out of view.
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    // A duration that is missing or not stored as a number reads as 0 minutes.
    const int minutes = int(shared::detail::storedNumber(service.value(key::duration)).value_or(0));
    QLabel *details = themedLabel(formatDurationShort(minutes) + QStringLiteral(" · ") +
                                      servicePriceText(service),
                                  st::font::switchSubtitle, &AppThemeColors::textSecondary, this);
    details->setObjectName(QStringLiteral("serviceTileDetails"));
    texts->addWidget(details);
    const QString description =
        shared::detail::storedText(service.value(key::description)).value_or(QString());
    if (!description.isEmpty()) {
        QLabel *about = noteLabel(description, this);
        texts->addWidget(about);
    }
    // Stretch 1 gives the text column all spare width, which keeps the two buttons at the right
    // edge.
    row->addLayout(texts, 1);
    row->addWidget(m_edit);
    row->addWidget(m_delete);
}

void ServiceTile::paintEvent(QPaintEvent *)
{
    paintCard(this, AppThemeColors::of(this).surface);
}

} // namespace brisq::app::services
