/*
 * Shows one statistics bucket: its title in capitals, its total, and a scrolling list of days with
 * their revenue, each followed by a divider. The constructor builds everything once from the
 * values it is given, and paintEvent only fills the background with the theme's surface.
 */
#include "apps/pro/screens/stats/BucketSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/common/RuleLine.h"
#include "apps/pro/widgets/common/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// A row of the day list: the day on the left, its total on the right.
class DayRow : public QWidget {
public:
    // Built without a parent; adding it to the list's layout gives it one.
    DayRow(const QString &name, const QString &total)
    {
        const st::BucketSheetStyle &style = st::bucketSheet;
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, style.rowPadding, 0, style.rowPadding);
        // The day name takes the stretch, which pushes the total to the right edge.
        layout->addWidget(themedLabel(name, style.dayName, &AppThemeColors::textPrimary), 1);
        layout->addWidget(themedLabel(total, style.dayTotal, &AppThemeColors::textPrimary));
    }

};

} // namespace

BucketSheet::BucketSheet(const QString &title, double total,
                         const QList<shared::stats::DayTotal> &days, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statsBucketSheet"));
    const st::BucketSheetStyle &style = st::bucketSheet;
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // One row and one divider per day, in the order given; with no days the list holds only the
    // stretch.
    for (const shared::stats::DayTotal &day : days) {
        rows->addWidget(new DayRow(
            AppLocalizationsX::formatDate(day.day, QStringLiteral("EEEE dd MMMM")),
            statsformat::full(day.revenue)));
        rows->addWidget(new RuleLine(&AppThemeColors::divider));
    }
    // The stretch keeps a few days at the top instead of spreading them over the height.
    rows->addStretch();
    auto *scroller = new QScrollArea;
    scroller->setWidget(list);
    // The list follows the viewport's width, so the totals line up at its right edge.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Transparent, so the surface painted by the sheet shows through the scroll area and its
    // viewport.
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(style.padding);
    layout->setSpacing(0);
    QLabel *titleLabel = themedLabel(title.toUpper(), style.title, &AppThemeColors::textSecondary);
    titleLabel->setObjectName(QStringLiteral("statsBucketTitle"));
    layout->addWidget(titleLabel);
    layout->addSpacing(style.totalGap);
    QLabel *totalLabel =
        themedLabel(statsformat::full(total), style.total, &AppThemeColors::textPrimary);
    totalLabel->setObjectName(QStringLiteral("statsBucketTotal"));
    layout->addWidget(totalLabel);
    layout->addSpacing(style.totalGap);
    layout->addWidget(new RuleLine(&AppThemeColors::divider));
    // The day list takes all remaining height; the title and total stay fixed above it.
    layout->addWidget(scroller, 1);
}

void BucketSheet::paintEvent(QPaintEvent *)
{
    // The whole rectangle is filled on each paint, as the sheet draws its own background.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).surface);
}

} // namespace brisq::app
