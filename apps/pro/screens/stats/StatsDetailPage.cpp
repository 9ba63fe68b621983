/*
 * Implements the shared detail-screen frame. The constructor lays out the title bar with a refresh
 * button, the header band, the truncation notice, and a LoadStates body holding either the empty
 * text or a horizontally scrolling chart. load() reads the period's appointments through
 * StatsService and passes them to the subclass's present(), which fills the figure, count line and
 * chart through the setters and show methods here. refresh() sets a flag so the next load leaves
 * the chart or empty text visible until the read returns. A counter lets only the latest load
 * present its result.
 */
#include "apps/pro/screens/stats/StatsDetailPage.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/dashboard/DashboardTexts.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/screens/stats/StatsTitleBar.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/common/RuleLine.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

StatsDetailPage::StatsDetailPage(StatsDetailArgs args, QString logLabel,
                                 const st::TrendChartStyle &chartStyle, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_logLabel(std::move(logLabel))
    , m_title(themedLabel(QString(), st::font::sectionTitle, &AppThemeColors::textPrimary, this))
    , m_headerLabel(
          themedLabel(QString(), st::statsDetail.headerLabel, &AppThemeColors::textSecondary, this))
    , m_period(
          themedLabel(QString(), st::statsDetail.countLine, &AppThemeColors::textSecondary, this))
    , m_figure(themedLabel(QString(), st::statsDetail.figure, &AppThemeColors::textPrimary, this))
    , m_countLine(
          themedLabel(QString(), st::statsDetail.countLine, &AppThemeColors::textSecondary, this))
    , m_notice(themedLabel(QString(), st::statsDetail.notice, &AppThemeColors::warning, this))
    , m_body(new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, false,
                            this))
    , m_empty(
          themedLabel(QString(), st::statsDetail.emptyText, &AppThemeColors::textSecondary, m_body))
    , m_scroller(new QScrollArea(m_body))
    , m_chart(new charts::TrendChart(chartStyle))
{
    const st::StatsDetailStyle &style = st::statsDetail;
    QHBoxLayout *bar = statsui::titleBar(
        this, m_title,
        new RefreshButton([this] { [[maybe_unused]] QCoro::Task<void> again = refresh(); }));

    auto *band = new QWidget;
    auto *bandRows = new QVBoxLayout(band);
    bandRows->setContentsMargins(style.headerPadding);
    bandRows->setSpacing(0);
    bandRows->addWidget(m_headerLabel);
    // The dates the figure covers, as the dashboard names its period.
    m_period->setObjectName(QStringLiteral("statsDetailPeriod"));
    // The period label is set now and again on each language change, because rangeLabel's wording
    // follows the language.
    m_period->setText(dashtext::rangeLabel(m_args.range));
    AppLocalizationsX::onLanguageChanged(
        m_period, [this] { m_period->setText(dashtext::rangeLabel(m_args.range)); });
    bandRows->addWidget(m_period);
    bandRows->addSpacing(style.headerGap);
    bandRows->addWidget(m_figure);
    bandRows->addSpacing(style.countGap);
    bandRows->addWidget(m_countLine);
    m_figure->setObjectName(QStringLiteral("statsDetailFigure"));
    m_countLine->setObjectName(QStringLiteral("statsDetailCount"));
    // The count line stays hidden until setCountLine receives a non-empty text.
    m_countLine->hide();
    m_notice->setObjectName(QStringLiteral("statsDetailTruncated"));
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(style.barMargins);
    m_notice->hide();

    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(0, style.emptySpace, 0, style.emptySpace);
    m_empty->setObjectName(QStringLiteral("statsDetailEmpty"));
    m_chart->setObjectName(QStringLiteral("statsDetailChart"));
    m_scroller->setWidget(m_chart);
    // The scroller does not resize the chart. fitChart sizes it by hand, so it can be wider than
    // the view and scroll sideways while its height follows the viewport.
    m_scroller->setWidgetResizable(false);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Viewport resizes reach eventFilter, which refits the chart.
    m_scroller->viewport()->installEventFilter(this);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_body->setEmptyPage(m_empty);
    m_body->setContent(m_scroller);

    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(band);
    rows->addWidget(new RuleLine(&AppThemeColors::border));
    rows->addWidget(m_notice);
    auto *chartBox = new QVBoxLayout;
    chartBox->setContentsMargins(style.chartMargins);
    chartBox->addWidget(m_body, 1);
    rows->addLayout(chartBox, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(new DuruvavContent(column), 1);

    // The page starts in the loading state, with a dash as its figure.
    showLoading();
}

QCoro::Task<void> StatsDetailPage::load()
{
    QPointer<StatsDetailPage> self(this);
    // Each call takes a new number, and a read whose number no longer matches m_load is dropped.
    // For example, load 1 starts, refresh starts load 2, then load 1's answer arrives: 1 differs
    // from 2, so nothing changes.
    const quint64 loading = ++m_load;
    // The keep flag covers this one load and is cleared at once. A later retry from the error
    // block therefore shows the loader again.
    if (!m_keepShown)
        showLoading();
    m_keepShown = false;
    const backend::Outcome<shared::PeriodAppointments> read =
        co_await backend::outcomeOf(shared::StatsService::instance().readAppointments(
            m_args.proId, m_args.range, m_args.employeeId));
    // The page may be gone, or a newer load may have started, while the read was pending.
    if (!self || loading != m_load)
        co_return;
    if (!read.ok()) {
        logError(m_logLabel, read.error());
        // Subclasses get their hook before the error block replaces the body.
        readFailed();
        showError();
        co_return;
    }
    present(read.value());
}

QCoro::Task<void> StatsDetailPage::refresh()
{
    // Keeping applies only when the chart or the empty text shows. From the error or loading
    // state, load shows the loader as usual.
    m_keepShown = showsChart() || showsEmpty();
    co_await load();
}

void StatsDetailPage::setTitles(const QString &title, const QString &headerLabel)
{
    m_title->setText(title);
    m_headerLabel->setText(headerLabel.toUpper());
}

void StatsDetailPage::setFigure(const QString &figure)
{
    m_figure->setText(figure);
}

void StatsDetailPage::setCountLine(const QString &line)
{
    m_countLine->setText(line);
    m_countLine->setVisible(!line.isEmpty());
}

void StatsDetailPage::setTruncated(bool truncated)
{
    // The notice text is cleared as well as hidden when the period is not cut.
    m_notice->setText(truncated ? statsformat::truncatedNotice() : QString());
    m_notice->setVisible(truncated);
}

void StatsDetailPage::showLoading()
{
    // The figure reads as a dash until a subclass sets a new one.
    m_figure->setText(QStringLiteral("—"));
    m_body->showLoading();
}

void StatsDetailPage::showError()
{
    m_body->showError();
}

void StatsDetailPage::showEmpty(const QString &text)
{
    m_empty->setText(text);
    m_body->showEmpty();
}

void StatsDetailPage::showChart(charts::ChartData data, int contentWidth)
{
    // The width is kept so later viewport resizes can refit the chart to it.
    m_contentWidth = contentWidth;
    m_chart->setData(std::move(data));
    m_body->showContent();
    // The chart is fitted now and again on every viewport resize.
    fitChart();
}

QString StatsDetailPage::titleText() const
{
    return m_title->text();
}

QString StatsDetailPage::periodText() const
{
    return m_period->text();
}

QString StatsDetailPage::figureText() const
{
    return m_figure->text();
}

bool StatsDetailPage::showsChart() const
{
    return m_body->showsContent();
}

bool StatsDetailPage::showsError() const
{
    return m_body->showsError();
}

bool StatsDetailPage::showsEmpty() const
{
    return m_body->showsEmpty();
}

void StatsDetailPage::fitChart()
{
    const QSize view = m_scroller->viewport()->size();
    // The width is the larger of contentWidth and the viewport width, and the height is the
    // viewport's. contentWidth 900 in a 360×240 view gives 900×240 and scrolls; contentWidth 200
    // gives 360×240.
    m_chart->resize(qMax(m_contentWidth, view.width()), view.height());
}

bool StatsDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroller->viewport() && event->type() == QEvent::Resize)
        fitChart();
    // Every event is passed on; the filter only watches resizes and never consumes one.
    return QWidget::eventFilter(watched, event);
}

void StatsDetailPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
