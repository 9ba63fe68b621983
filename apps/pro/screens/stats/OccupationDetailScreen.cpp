/*
 * Shows a period's occupation. load reads it from StatsService, present stores it, and render
 * rebuilds the screen: a ruled band with the rate, an explanation, a heat-map calendar in a
 * rounded box, and a three-step legend. render also runs on each language change and keeps the
 * month the calendar was showing. The calendar's day taps go to tapDay, which shows dayText in a
 * snack bar. RuledBand, CalendarBox and Swatch only paint, with sizes and radii taken from the
 * occupation style.
 */
#include "apps/pro/screens/stats/OccupationDetailScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "apps/pro/theme/StatsDetailStyles.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "apps/pro/widgets/heatmap/HeatMapCalendar.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::OccupationStyle &s = st::occupation;
const QString kLogLabel = QStringLiteral("Erreur occupation heatmap");

// The band around the rate: a rule line above and below.
class RuledBand : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor rule = AppThemeColors::of(this).border;
        // Two one-pixel rules are painted, on the first and the last row, so the band's height
        // sets the distance between them.
        painter.fillRect(QRect(0, 0, width(), 1), rule);
        painter.fillRect(QRect(0, height() - 1, width(), 1), rule);
    }
};

// The calendar's box: surface, rule border, rounded corners.
class CalendarBox : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors.border, 1));
        painter.setBrush(colors.surface);
        // The rectangle is inset by half a pixel so the one-pixel pen falls on whole pixels and
        // the border isn't cut at the widget's edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.calendarRadius,
                                s.calendarRadius);
    }
};

// A square of the step's colour in the theme in force.
class Swatch : public QWidget {
public:
    explicit Swatch(int step)
        : m_step(step)
    {
        setFixedSize(s.swatch, s.swatch);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is looked up at each paint, so a swatch follows a switch between light and
        // dark theme.
        painter.setBrush(HeatMapCalendar::stepColor(m_step, kit::isDark()));
        painter.drawRoundedRect(rect(), s.swatchRadius, s.swatchRadius);
    }

private:
    int m_step;
};

// One legend entry: the step's swatch and its label, centred vertically on one row.
QWidget *legendItem(int step, const QString &label)
{
    auto *item = new QWidget;
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(s.swatchGap);
    row->addWidget(new Swatch(step), 0, Qt::AlignVCenter);
    row->addWidget(themedLabel(label, s.legendLabel, &AppThemeColors::textSecondary), 0,
                   Qt::AlignVCenter);
    return item;
}

} // namespace

OccupationDetailScreen::OccupationDetailScreen(StatsDetailArgs args, QWidget *parent)
    : StatsScreenFrame(std::move(args), kLogLabel, parent)
{
    setObjectName(QStringLiteral("OccupationDetailScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // The task isn't awaited; load's own checks decide whether its result is still used.
    [[maybe_unused]] QCoro::Task<void> first = load();
}

OccupationDetailScreen::OccupationDetailScreen(StatsDetailArgs args,
                                               const shared::PeriodOccupation &occupation,
                                               QWidget *parent)
    : StatsScreenFrame(std::move(args), kLogLabel, parent)
{
    setObjectName(QStringLiteral("OccupationDetailScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    // Figures given here are shown at once, with no read.
    present(occupation);
}

QCoro::Task<void> OccupationDetailScreen::load()
{
    // The screen can be destroyed during the await; the QPointer becomes null then and the result
    // is dropped.
    QPointer<OccupationDetailScreen> self(this);
    // Each load gets a token. If another load starts before this one returns, current(loading) is
    // false and the older result is discarded.
    const quint64 loading = beginLoad();
    // Forecast periods read the forecast kind and all others the results kind.
    const shared::stats::PeriodKind kind =
        args().isForecast ? shared::stats::PeriodKind::Forecast : shared::stats::PeriodKind::Results;
    const backend::Outcome<shared::PeriodOccupation> read =
        co_await backend::outcomeOf(shared::StatsService::instance().occupation(
            args().proId, args().range, args().employeeId, kind));
    if (!self || !current(loading))
        co_return;
    // A failed read goes to loadFailed without calling present, so m_occupation keeps what it held
    // before.
    if (!read.ok()) {
        loadFailed(read.error());
        co_return;
    }
    present(read.value());
}

void OccupationDetailScreen::present(const shared::PeriodOccupation &occupation)
{
    m_occupation = occupation;
    m_loaded = true;
    render();
}

QString OccupationDetailScreen::rateText() const
{
    return AppLocalizationsX::formatPercent(m_occupation.figures.rate);
}

QString OccupationDetailScreen::dayText(QDate day) const
{
    // A day missing from byDay counts as 0 minutes.
    const int minutes = m_occupation.figures.byDay.value(day, 0);
    // The minutes are also given in hours with one decimal: 150 minutes gives 2.5.
    return AppLocalizationsX::formatDate(day, QStringLiteral("dd MMMM yyyy")) +
           QStringLiteral(" — ") + QString::number(minutes) + statstext::busyMinutesText() +
           AppLocalizationsX::formatDecimal(minutes / 60.0, 1) + QStringLiteral("h)");
}

void OccupationDetailScreen::tapDay(QDate day)
{
    // The snack bar shows the day's text for s.snackMs milliseconds.
    ui::SnackBar bar;
    bar.text = dayText(day);
    bar.durationMs = s.snackMs;
    ui::Presenter(this).showSnackBar(bar);
}

void OccupationDetailScreen::render()
{
    setTitle(statstext::occupationTitle());
    if (!m_loaded)
        return;
    setTruncated(m_occupation.truncated);
    // On a re-render the calendar keeps the month it was showing. The first time it opens on the
    // month of the range's end.
    const QDate shownMonth = m_calendar ? m_calendar->month() : args().range.end.date();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(st::statsScreen.listPadding);
    column->setSpacing(0);

    auto *band = new RuledBand;
    auto *bandRows = new QVBoxLayout(band);
    bandRows->setContentsMargins(0, s.bandPadding, 0, s.bandPadding);
    bandRows->setSpacing(s.bandGap);
    bandRows->addWidget(themedLabel(statstext::globalOccupationText().toUpper(), s.bandLabel,
                                    &AppThemeColors::textSecondary));
    QLabel *rate = themedLabel(rateText(), s.rate, &AppThemeColors::ink);
    rate->setObjectName(QStringLiteral("occupationRate"));
    bandRows->addWidget(rate);
    column->addWidget(band);

    column->addSpacing(s.sectionGap);
    column->addWidget(new SectionRule(statstext::calendarHeatmapHeading()));
    column->addSpacing(s.explanationGap);
    QLabel *explanation =
        themedLabel(statstext::heatmapHint(), s.explanation, &AppThemeColors::textSecondary);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    column->addSpacing(s.calendarGap);

    auto *box = new CalendarBox;
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(s.calendarPadding, s.calendarPadding, s.calendarPadding,
                                  s.calendarPadding);
    // Each render makes a new calendar and stores it in m_calendar, so calendar() returns the one
    // on screen, and its dayTapped is connected again.
    m_calendar = new HeatMapCalendar;
    m_calendar->setObjectName(QStringLiteral("occupationCalendar"));
    m_calendar->setValues(m_occupation.figures.byDay);
    m_calendar->setMonth(shownMonth);
    connect(m_calendar, &HeatMapCalendar::dayTapped, this, &OccupationDetailScreen::tapDay);
    boxLayout->addWidget(m_calendar);
    column->addWidget(box);

    column->addSpacing(s.legendGap);
    column->addWidget(themedLabel(statstext::legendHeading(), s.legendTitle, &AppThemeColors::ink));
    column->addSpacing(s.legendTitleGap);
    auto *legend = new QWidget;
    auto *flow = new FlowLayout(s.legendSpacing, s.legendLineSpacing, legend);
    // The legend shows steps 0, 2 and 4 of HeatMapCalendar::stepColor, the same colours the
    // swatches paint.
    flow->addWidget(legendItem(0, statstext::lightlyBusyLabel()));
    flow->addWidget(legendItem(2, statstext::moderatelyBusyLabel()));
    flow->addWidget(legendItem(4, statstext::veryBusyLabel()));
    column->addWidget(legend);
    showContent(content);
}

} // namespace brisq::app
