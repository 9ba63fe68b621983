/*
 * Renders the services table from a ServicesBlock. The table is rebuilt whenever the block emits
 * rendered, when the language changes, or when a resize crosses the wide threshold. render clears
 * the column, then adds a header, a load-error view if loading failed, and either a loader, an
 * empty note or one ServiceRow per service map. Each row lays out elided cells in fixed-width
 * columns, with the group column only in the wide layout. A click passes a copy of the service map
 * to the block's openForm, and the static isWideWidth and depositText hold the width and deposit
 * rules.
 */
#include "apps/pro/screens/profile/DesktopServicesTable.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/navigation/Block.h"
#include "apps/pro/screens/profile/BorderedButton.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

namespace key = shared::tables::services::legacy;
namespace deposit = shared::tables::services::prepayment_type;
const st::ProfileTabStyle &s = st::profileTab;
// These are the minutes shown when a service's duration cannot be read as an integer.
constexpr int kDefaultDuration = 30;

// color points to a member of AppThemeColors so the colour can be read from the current theme each
// time it changes. A width of 0 leaves the width free, which the stretching name column uses.
QLabel *cell(const QString &text, const st::FontStyle &font, QColor AppThemeColors::*color,
             Qt::Alignment alignment, int width, QWidget *parent)
{
    auto *label = new ElidedLabel(parent);
    label->setText(text);
    label->setFont(font.font());
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The stylesheet is reapplied on each theme change rather than set once, so the text colour
    // follows the theme without a rebuild.
    kit::onThemeChanged(label, [label, color] {
        label->setStyleSheet(QStringLiteral("color: %1;").arg((AppThemeColors::of(label).*color).name()));
    });
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

// A service's row: its icon on the left; a click opens the service form.
class ServiceRow : public BorderedButton {
public:
    explicit ServiceRow(QWidget *parent)
        : BorderedButton(s.rowRadius, &AppThemeColors::surfaceVariant, QSizePolicy::Fixed, parent)
    {
    }

protected:
    void paintMarks(QPainter &p, const AppThemeColors &c) override
    {
        // The icon is painted rather than laid out; serviceRow widens the left margin by
        // s.cardIcon + s.tableGap to leave room for it.
        paintKitIcon(p, KitIcon::Clock,
                     QRectF(s.rowPadding.left(), (height() - s.cardIcon) / 2.0, s.cardIcon, s.cardIcon),
                     c.textSecondary);
    }
};

} // namespace

DesktopServicesTable::DesktopServicesTable(blocks::ServicesBlock *section, QWidget *parent)
    : QWidget(parent)
    , m_section(section)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("desktopServicesTable"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(s.rowGap);
    // Every rendered signal rebuilds the table from the block's current list.
    connect(m_section, &blocks::ServicesBlock::rendered, this, &DesktopServicesTable::render);
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    render();
}

bool DesktopServicesTable::isWideWidth(int width)
{
    return width >= s.wideTableFrom;
}

int DesktopServicesTable::groupCellCount() const
{
    // Cells of a layout made again are hidden at once and deleted later: they do not count.
    int count = 0;
    // The header's group cell carries the same object name, so it is counted along with the row
    // cells.
    for (const QLabel *cell : findChildren<QLabel *>(QStringLiteral("groupCell")))
        count += cell->isVisibleTo(this) ? 1 : 0;
    return count;
}

int DesktopServicesTable::rowCount() const
{
    int count = 0;
    // Only visible rows are counted, for the same reason as in groupCellCount.
    for (const KitButton *row : findChildren<KitButton *>(QStringLiteral("desktopServiceRow")))
        count += row->isVisibleTo(this) ? 1 : 0;
    return count;
}

QString DesktopServicesTable::depositText(const QVariantMap &service)
{
    // When prepayment is disabled, a dash is shown whatever the other keys hold.
    if (!service.value(key::prepaymentEnabled).toBool())
        return QStringLiteral("—");
    if (service.value(key::prepaymentType).toString() == deposit::percentage)
        return QString::number(service.value(key::prepaymentPercent).toDouble(), 'f', 0) +
               QStringLiteral(" %");
    // Any other prepayment type, including an empty one, is formatted as a fixed amount.
    return AppLocalizationsX::formatAmount(service.value(key::prepaymentAmount).toDouble());
}

void DesktopServicesTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing the wide threshold rebuilds; a resize within one layout keeps the existing
    // widgets.
    if (isWideWidth(width()) != m_wide)
        render();
}

void DesktopServicesTable::render()
{
    // m_wide is set first so the header and every row use the same layout.
    m_wide = isWideWidth(width());
    clearLayout(m_column);
    m_column->addWidget(headerRow());
    // The error view goes above the list, so a failed reload still shows any services the block
    // kept beneath it.
    if (m_section->loadFailed()) {
        auto *failed = new LoadErrorView([this] { m_section->retryLoad(); }, true, this);
        failed->setObjectName(QStringLiteral("desktopServicesLoadError"));
        m_column->addWidget(failed);
    }
    const QVariantList &list = m_section->services();
    // With an empty list, a loader shows while loading, the empty note shows only when nothing is
    // loading and nothing failed, and after a failure only the error view remains.
    if (list.isEmpty()) {
        if (m_section->isLoading())
            m_column->addWidget(new AppLoader(this));
        else if (!m_section->loadFailed())
            m_column->addWidget(noteLabel(common::noServiceDefinedText(), this));
        return;
    }
    for (const QVariant &service : list)
        m_column->addWidget(serviceRow(service.toMap()));
}

QWidget *DesktopServicesTable::headerRow()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("desktopServicesHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(s.rowPadding.left(), 0, s.rowPadding.right(), 0);
    row->setSpacing(s.tableGap);
    // Header labels are picked by language and uppercased; a width of 0 lets the "Service" column
    // stretch.
    const auto label = [header](const char *french, const char *spanish, Qt::Alignment alignment,
                                int width) {
        return cell(pickText(QString::fromUtf8(french), QString::fromUtf8(spanish)).toUpper(),
                    st::font::label, &AppThemeColors::textSecondary, alignment, width, header);
    };
    row->addWidget(label("Service", "Servicio", Qt::AlignLeft, 0), 1);
    if (m_wide) {
        // The header cell is named like the row cells so groupCellCount includes it.
        QLabel *group = label("Groupe", "Grupo", Qt::AlignLeft, s.groupColumn);
        group->setObjectName(QStringLiteral("groupCell"));
        row->addWidget(group);
    }
    row->addWidget(label("Durée", "Duración", Qt::AlignRight, s.durationColumn));
    row->addWidget(label("Prix", "Precio", Qt::AlignRight, s.priceColumn));
    row->addWidget(label("Acompte", "Depósito", Qt::AlignRight, s.depositColumn));
    return header;
}

QWidget *DesktopServicesTable::serviceRow(const QVariantMap &service)
{
    auto *button = new ServiceRow(this);
    button->setObjectName(QStringLiteral("desktopServiceRow"));
    auto *row = new QHBoxLayout(button);
    // The left margin leaves room for the clock icon that paintMarks draws.
    row->setContentsMargins(s.rowPadding.left() + s.cardIcon + s.tableGap, s.rowPadding.top(),
                            s.rowPadding.right(), s.rowPadding.bottom());
    row->setSpacing(s.tableGap);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(cell(services::serviceNameText(service), st::font::bodyStrong,
                          &AppThemeColors::textPrimary, Qt::AlignLeft, 0, button));
    const QString description = service.value(key::description).toString();
    if (!description.isEmpty())
        names->addWidget(cell(description, st::font::captionRegular, &AppThemeColors::textSecondary,
                              Qt::AlignLeft, 0, button));
    row->addLayout(names, 1);
    if (m_wide) {
        QLabel *group = cell(service.value(key::group).toString(), st::font::bodySmall,
                             &AppThemeColors::textSecondary, Qt::AlignLeft, s.groupColumn, button);
        group->setObjectName(QStringLiteral("groupCell"));
        row->addWidget(group);
    }
    bool ok = false;
    // A missing or non-numeric duration leaves ok false, and the row falls back to 30 minutes.
    const int minutes = service.value(key::duration).toInt(&ok);
    row->addWidget(cell(formatDurationShort(ok ? minutes : kDefaultDuration), st::font::bodySmall,
                        &AppThemeColors::textPrimary, Qt::AlignRight, s.durationColumn, button));
    row->addWidget(cell(services::servicePriceText(service), st::font::brand,
                        &AppThemeColors::textPrimary, Qt::AlignRight, s.priceColumn, button));
    auto *depositSlot = new QWidget(button);
    depositSlot->setFixedWidth(s.depositColumn);
    auto *depositRow = new QHBoxLayout(depositSlot);
    depositRow->setContentsMargins(0, 0, 0, 0);
    depositRow->addStretch(1);
    const QString depositLabel = depositText(service);
    // The choice between badge and plain text uses the same prepaymentEnabled flag as depositText,
    // so the dash is never shown inside a badge.
    if (service.value(key::prepaymentEnabled).toBool())
        depositRow->addWidget(new DuruvavBadge(depositLabel, &AppThemeColors::onAccentContainer,
                                               &AppThemeColors::accentContainer, true, depositSlot));
    else
        depositRow->addWidget(cell(depositLabel, st::font::bodySmall, &AppThemeColors::textSecondary,
                                   Qt::AlignRight, 0, depositSlot));
    row->addWidget(depositSlot);
    // The map is copied into the lambda, so a click opens the service as it was when the row was
    // built.
    const QVariantMap opened = service;
    connect(button, &QAbstractButton::clicked, this, [this, opened] { m_section->openForm(opened); });
    return button;
}

} // namespace brisq::app::profile
