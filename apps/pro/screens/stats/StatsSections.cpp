/*
 * Builds the rounded sections of the no-show detail and its breakdown rows. A section paints its
 * own card in the theme's border and surface colours, and gives callers an empty vertical layout
 * to fill under its icon and title. A breakdown row is a standalone widget meant for that layout:
 * a label, a count and a percent above a ShareBar.
 */
#include "apps/pro/screens/stats/StatsSections.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/stats/ShareBar.h"
#include "apps/pro/theme/StatsDetailStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::NoShowStyle &s = st::noShow;

// Paints a kit icon in a role.
class SectionIcon : public QWidget {
public:
    explicit SectionIcon(KitIcon icon)
        : m_icon(icon)
    {
        // The widget is square, so the icon is drawn into an equal-sided rect.
        setFixedSize(s.sectionIcon, s.sectionIcon);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is read at each paint, so the icon follows the theme in force.
        paintKitIcon(painter, m_icon, rect(), AppThemeColors::of(this).textPrimary);
    }

private:
    KitIcon m_icon;
};

} // namespace

StatsSection::StatsSection(KitIcon icon, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_content(new QVBoxLayout)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(s.sectionIconGap);
    header->addWidget(new SectionIcon(icon));
    QLabel *heading = themedLabel(title, s.sectionTitle, &AppThemeColors::textPrimary);
    heading->setObjectName(QStringLiteral("statsSectionTitle"));
    // Stretch 1 gives the title all of the row that the icon leaves.
    header->addWidget(heading, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.sectionPadding, s.sectionPadding, s.sectionPadding,
                               s.sectionPadding);
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(s.sectionTitleGap);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    column->addLayout(m_content);
}

void StatsSection::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it is not clipped at the
    // widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.sectionRadius,
                            s.sectionRadius);
}

// share is in percent: a share of 25 is formatted with no decimals, and the bar is filled to 25 /
// 100 = 0.25.
QWidget *breakdownRow(const QString &label, int count, double share, KitColor color)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("statsBreakdownRow"));
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    auto *name = new ElidedLabel;
    name->setText(label);
    name->setFont(s.rowLabel.font());
    setThemedTextColor(name, &AppThemeColors::textPrimary);
    line->addWidget(name, 1);
    line->addWidget(themedLabel(QString::number(count), s.rowCount, &AppThemeColors::textPrimary));
    QLabel *percent = themedLabel(AppLocalizationsX::formatPercent(share, 0), s.rowShare,
                                  &AppThemeColors::textSecondary);
    // The fixed width keeps the percents of stacked rows in one right-aligned column.
    percent->setFixedWidth(s.shareWidth);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(percent);
    auto *column = new QVBoxLayout(row);
    // The bottom margin spaces the rows apart, since a section's content layout has zero spacing.
    column->setContentsMargins(0, 0, 0, s.rowGap);
    column->setSpacing(s.rowBarGap);
    column->addLayout(line);
    column->addWidget(new ShareBar(share / 100, color));
    return row;
}

} // namespace brisq::app
