/*
 * The trend card frame. The constructor stacks a title, a legend, a notice and a LoadStates area
 * holding the empty label and the chart, and subclasses finish with start. load bumps a generation
 * counter and awaits the subclass's fetch, which calls showSeries on success; only the latest
 * generation may show an error. m_failed and m_hasSeries decide whether a new load swaps the
 * current page for the loader or leaves the old series up.
 */
#include "apps/pro/widgets/charts/TrendCard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "platform/backend_client/common/Outcome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// A legend entry: a swatch of its status colour and its label.
class LegendEntry : public QWidget {
public:
    LegendEntry(const QString &text, QColor AppThemeColors::*role)
        : m_role(role)
    {
        const st::TrendCardStyle &style = st::trendCard;
        auto *layout = new QHBoxLayout(this);
        // The left margin leaves room for the swatch that paintEvent draws at x 0, plus the gap
        // before the label.
        layout->setContentsMargins(style.swatch + style.swatchGap, 0, 0, 0);
        layout->addWidget(themedLabel(text, style.legend, &AppThemeColors::textSecondary));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int side = st::trendCard.swatch;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is looked up through the member pointer in the widget's current palette on
        // every paint.
        painter.setBrush(AppThemeColors::of(this).*m_role);
        painter.drawRoundedRect(QRectF(0, (height() - side) / 2.0, side, side), 2, 2);
    }

private:
    QColor AppThemeColors::*m_role;
};

} // namespace

// m_empty and m_chart are parented to m_area in the initialiser list, so m_area must stay declared
// before them in the class. The retry action starts a new load without awaiting it.
TrendCard::TrendCard(TrendInputs inputs, const st::TrendChartStyle &chartStyle, int chartHeight,
                     QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_title(themedLabel(QString(), st::trendCard.title, &AppThemeColors::textSecondary, this))
    , m_legend(new QWidget(this))
    , m_notice(themedLabel(QString(), st::statsDetail.notice, &AppThemeColors::warning, this))
    , m_area(
          new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, true, this))
    , m_empty(
          themedLabel(QString(), st::statsDetail.emptyText, &AppThemeColors::textSecondary, m_area))
    , m_chart(new charts::TrendChart(chartStyle, m_area))
{
    const st::TrendCardStyle &style = st::trendCard;
    m_title->setObjectName(QStringLiteral("trendCardTitle"));
    m_notice->setObjectName(QStringLiteral("trendCardTruncated"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_area->setEmptyPage(m_empty);
    m_area->setContent(m_chart);
    m_area->setFixedHeight(chartHeight);
    // The flow layout becomes m_legend's layout, and renderTexts reaches it later through
    // m_legend->layout().
    new FlowLayout(style.legendSpacing, style.legendSpacing / 2, m_legend);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(style.padding);
    layout->setSpacing(style.titleGap);
    layout->addWidget(m_title);
    layout->addWidget(m_legend);
    layout->addWidget(m_notice);
    layout->addWidget(m_area);
}

void TrendCard::start(bool loadNow)
{
    // Kept out of the constructor because renderTexts calls the virtual title and legend, which
    // resolve to the subclass only once its constructor body runs.
    AppLocalizationsX::onLanguageChanged(this, [this] { renderTexts(); });
    if (loadNow) {
        [[maybe_unused]] QCoro::Task<void> first = load();
    }
}

void TrendCard::renderTexts()
{
    m_title->setText(title().toUpper());
    m_empty->setText(statstext::noDataOnPeriodText());
    // While hidden, the notice is left alone; showSeries sets its text whenever it becomes
    // visible.
    if (m_notice->isVisible())
        m_notice->setText(statsformat::truncatedNotice());
    const QList<LegendItem> items = legend();
    QLayout *flow = m_legend->layout();
    // Empties the flow layout, deleting the old entries, before adding one per current item; a
    // non-widget item yields a null widget, and deleting null does nothing.
    while (QLayoutItem *item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const LegendItem &item : items)
        flow->addWidget(new LegendEntry(item.label, item.role));
    m_legend->setVisible(!items.isEmpty());
}

void TrendCard::setInputs(TrendInputs inputs)
{
    // refreshTick is part of the equality, so bumping it forces a reload even for the same owner,
    // staff and period.
    if (inputs == m_inputs)
        return;
    m_inputs = std::move(inputs);
    [[maybe_unused]] QCoro::Task<void> reload = load();
}

void TrendCard::setShownInputs(TrendInputs inputs)
{
    m_inputs = std::move(inputs);
    // Bumping the generation makes any load in flight fail isLatest, so neither its series nor its
    // error is shown.
    ++m_generation;
    m_failed = false;
}

QCoro::Task<void> TrendCard::load()
{
    QPointer<TrendCard> self(this);
    const int generation = ++m_generation;
    // The loader appears only after an error or before any series; otherwise the previous chart
    // stays until the new one arrives.
    if (m_failed || !m_hasSeries) {
        m_failed = false;
        m_hasSeries = false;
        m_area->showLoading();
    }
    const backend::Outcome<void> fetched = co_await backend::outcomeOf(fetch(generation));
    // The QPointer catches a card destroyed during the await; a newer load or setShownInputs makes
    // this result stale.
    if (!self || !isLatest(generation))
        co_return;
    // Success needs nothing here, since fetch has already shown the series.
    if (!fetched.ok()) {
        // The service has logged the failure.
        m_failed = true;
        m_area->showError();
    }
}

void TrendCard::showSeries(charts::ChartData data, bool truncated)
{
    m_hasSeries = true;
    m_notice->setText(truncated ? statsformat::truncatedNotice() : QString());
    m_notice->setVisible(truncated);
    // The chart keeps its previous data; only the area's page changes.
    if (data.points.isEmpty()) {
        m_area->showEmpty();
        return;
    }
    m_chart->setData(std::move(data));
    m_area->showContent();
}

bool TrendCard::showsChart() const
{
    return m_area->showsContent();
}

bool TrendCard::showsError() const
{
    return m_area->showsError();
}

bool TrendCard::showsEmpty() const
{
    return m_area->showsEmpty();
}

bool TrendCard::showsLoader() const
{
    return m_area->showsLoading();
}

QString TrendCard::titleText() const
{
    return m_title->text();
}

void TrendCard::paintEvent(QPaintEvent *)
{
    const AppThemeColors &palette = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.surface);
    const double radius = st::trendCard.radius;
    // Inset by half a pixel so the 1-pixel border falls on pixel centres and is not clipped at the
    // widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace brisq::app
