/*
 * Shows the activity dashboard: an `ActivityDashboard` model holds the figures per mode and
 * period, and every `changed` signal calls `render`. `render` keys the desktop header, the top of
 * the scrolled page and the body separately, and rebuilds only the parts whose keys moved. The
 * charts, review card, segment and loyalty blocks are made once the role is known and are parked
 * hidden under the screen between pages. Pages build in results mode then place them. The first
 * read starts on the first show, unless `present` fed a snapshot first. The user's period, mode,
 * staff and refresh choices go to the model, whose `changed` signal redraws the page.
 */
#include "apps/pro/screens/dashboard/ActivityScreen.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/dashboard/DashboardCards.h"
#include "apps/pro/screens/dashboard/DashboardNavigation.h"
#include "apps/pro/screens/dashboard/DashboardPlaceholder.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DashboardStyles.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/common/ScrollerBackground.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/DashboardFigures.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <utility>

namespace brisq::app {

namespace {

namespace key = shared::stats::key;
using shared::stats::DashboardFigures;
using dashtext::Info;
const st::DashboardStyle &s = st::dashboard;

QString localeCode()
{
    // Keeps only the language part of the locale name: "fr_FR" gives "fr".
    return AppLanguage::instance()->locale().name().left(2);
}

QString modeValue(ActivityScreen::Mode mode)
{
    // These strings are the ids of the mode controls' choices. The `changed` handlers map the
    // results id to `Results` and any other id to `Forecast`.
    return mode == ActivityScreen::Mode::Results ? QStringLiteral("resultsMode") : QStringLiteral("forecastMode");
}

QList<DuruvavChoice> modeChoices()
{
    return {{modeValue(ActivityScreen::Mode::Results), dashtext::modeLabel(ActivityScreen::Mode::Results)},
            {modeValue(ActivityScreen::Mode::Forecast), dashtext::modeLabel(ActivityScreen::Mode::Forecast)}};
}

// Null entries are skipped, so callers can pass the blocks `shownIn` leaves out.
QWidget *column(const QList<QWidget *> &widgets, int spacing)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets) {
        if (widget)
            layout->addWidget(widget);
    }
    return box;
}

// Widgets side by side, each taking its share of the width.
QWidget *row(const QList<QPair<QWidget *, int>> &parts, int spacing)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // A null widget becomes a bare stretch with the same share. In `{{trends, 3}, {nullptr, 2}}`
    // the trends card still takes three fifths of the width.
    for (const auto &[widget, stretch] : parts) {
        if (widget)
            layout->addWidget(widget, stretch);
        else
            layout->addStretch(stretch);
    }
    return box;
}

KitColor deltaColorOf(std::optional<double> delta)
{
    // No delta gives a default colour. A delta of exactly 0 counts as growth and gets the success
    // colour.
    if (!delta)
        return {};
    return *delta >= 0 ? KitColor(&AppThemeColors::success) : KitColor(&AppThemeColors::danger);
}

} // namespace

ActivityScreen::ActivityScreen(QWidget *parent)
    : QWidget(parent)
    , m_dashboard(new shared::stats::ActivityDashboard(localeCode(), this))
    , m_column(new QVBoxLayout(this))
    , m_scroller(new QScrollArea)
{
    setObjectName(QStringLiteral("ActivityScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The scroller's content widget holds `m_inner`. The scroller and its content live as long as
    // the screen, so the scroll position survives every redraw.
    auto *content = new QWidget;
    m_inner = new QVBoxLayout(content);
    m_inner->setSpacing(0);
    // This stretch is added first. Parts are later inserted at index 0 (top) and 1 (body), so it
    // always stays last and pushes the page up. For example, [stretch] becomes [top, stretch],
    // then [top, body, stretch].
    m_inner->addStretch();
    m_scroller->setObjectName(QStringLiteral("dashboardScroller"));
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setWidget(content);
    showThroughScroller(m_scroller);
    m_column->addWidget(m_scroller, 1);
    // Every change in the model, whether loading, failure, new figures, mode or staff, goes
    // through `render`.
    connect(m_dashboard, &shared::stats::ActivityDashboard::changed, this, &ActivityScreen::render);
    AppLocalizationsX::onLanguageChanged(this, [this] {
        // The figures' weekday names follow at the next load; every text is drawn again now.
        m_dashboard->setLocale(localeCode());
        // Dropping the shown keys makes the next `render` treat every part as changed, so all
        // texts are rebuilt in the new language.
        m_shownKeys.reset();
        render();
    });
}

void ActivityScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The read starts only once. `present` sets `m_started` as well, so a screen fed a snapshot
    // never starts its own read.
    if (m_started)
        return;
    m_started = true;
    // The task is not awaited. Its outcome reaches the screen through the model's `changed`
    // signal.
    [[maybe_unused]] QCoro::Task<void> first = m_dashboard->start();
}

void ActivityScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize only redraws when it crosses between the narrow and desktop layouts, since `render`
    // records which layout it drew.
    if (DuruvavLayout::isDesktopOf(this) != m_desktop)
        render();
}

void ActivityScreen::present(const shared::stats::DashboardSnapshot &snapshot,
                             RevenueChartWidget *revenue, BookingTrendWidget *bookings,
                             blocks::ReviewCardBlock *reviewCard,
                             blocks::LoyaltyBlock *loyaltyBlock,
                             blocks::ClientSegmentsBlock *segmentsBlock)
{
    // Marks the screen as started, so the later show does not start a read over the given
    // snapshot.
    m_started = true;
    delete m_revenueChart;
    delete m_bookingChart;
    delete m_reviewCard;
    delete m_segments;
    delete m_loyaltyBlock;
    m_revenueChart = revenue;
    m_bookingChart = bookings;
    m_reviewCard = reviewCard;
    m_segments = segmentsBlock;
    m_loyaltyBlock = loyaltyBlock;
    // Parks the adopted blocks hidden under the screen before the model's new state lays out a
    // page that places them.
    keepEmbedded(Blocks::All);
    m_dashboard->present(snapshot);
}

blocks::ReviewCardBlock *ActivityScreen::reviewCard() const
{
    return m_reviewCard;
}

blocks::ClientSegmentsBlock *ActivityScreen::segmentsBlock() const
{
    return m_segments;
}

blocks::LoyaltyBlock *ActivityScreen::loyaltyBlock() const
{
    return m_loyaltyBlock;
}

RevenueChartWidget *ActivityScreen::revenueChart() const
{
    return m_revenueChart;
}

bool ActivityScreen::showsLoader() const
{
    // Compares the body's object name with the placeholder's. `body` returns the placeholder
    // itself during loading.
    return m_body && m_body->objectName() == QStringLiteral("dashboardPlaceholder");
}

bool ActivityScreen::showsError() const
{
    // Searches inside the body, because `body` wraps the error view in a margin box.
    return m_body && m_body->findChild<LoadErrorView *>(QStringLiteral("dashboardError"));
}

bool ActivityScreen::showsFigures() const
{
    return m_body && m_body->objectName() == QStringLiteral("dashboardFigures");
}

dashboard::DashboardTarget ActivityScreen::target() const
{
    // What the detail screens opened from the cards receive. Before the role is known, the viewer
    // is a default `RoleInfo`.
    dashboard::DashboardTarget t;
    t.period = m_dashboard->current().period;
    t.viewer = m_dashboard->role().value_or(shared::RoleInfo{});
    t.employeeId = m_dashboard->staffArgument();
    t.forecast = m_dashboard->mode() == Mode::Forecast;
    return t;
}

void ActivityScreen::choosePeriod(int index)
{
    // The custom period goes through the two date pickers first. Every other index is selected at
    // once. Neither task is awaited.
    if (index == shared::stats::customPeriod) {
        [[maybe_unused]] QCoro::Task<void> picked = pickCustomPeriod();
        return;
    }
    [[maybe_unused]] QCoro::Task<void> loading = m_dashboard->selectPeriod(index);
}

void ActivityScreen::chooseMode(Mode mode)
{
    m_dashboard->setMode(mode);
}

void ActivityScreen::chooseStaff(std::optional<QString> selected)
{
    [[maybe_unused]] QCoro::Task<void> loading = m_dashboard->setStaffFilter(std::move(selected));
}

void ActivityScreen::refresh()
{
    [[maybe_unused]] QCoro::Task<void> loading = m_dashboard->refresh();
}

QCoro::Task<void> ActivityScreen::pickCustomPeriod()
{
    // The screen can be destroyed while a picker is open, so `self` is checked after each await.
    QPointer<ActivityScreen> self(this);
    const shared::DateTimeRange current = m_dashboard->current().period;
    const QDate today = m_dashboard->salonNow().date();
    const QDate first(2020, 1, 1);
    // Both pickers share this upper bound: 730 days after the salon's today.
    const QDate last = today.addDays(730);
    const std::optional<QDate> start = co_await pickDate(this, current.start.date(), first, last);
    if (!self || !start)
        co_return;
    // The end picker opens on the later of the chosen start and the current end, and cannot go
    // before the start, so the range is never reversed.
    const std::optional<QDate> end = co_await pickDate(this, std::max(*start, current.end.date()), *start, last);
    if (!self || !end)
        co_return;
    // The salon's midnights; the end stands for its whole day.
    const QDateTime zoneOf = m_dashboard->salonNow();
    // Both bounds use the salon's time zone, taken from its current time, not the device's.
    const shared::DateTimeRange range{QDateTime(*start, QTime(0, 0), zoneOf.timeZone()),
                                      QDateTime(*end, QTime(0, 0), zoneOf.timeZone())};
    co_await m_dashboard->selectCustomPeriod(range);
}

void ActivityScreen::ensureEmbedded()
{
    // The blocks need the owner's id from the role, so nothing is made until the role has been
    // read.
    if (!m_dashboard->role())
        return;
    const shared::stats::DashboardModeState &results = m_dashboard->state(Mode::Results);
    // The blocks always follow the results state's period, whatever mode is shown, since pages
    // place them only in results mode.
    const TrendInputs trend{m_dashboard->role()->ownerId, m_dashboard->staffArgument(),
                            results.period, m_dashboard->refreshTick()};
    const blocks::ReviewCard review{trend.proId, trend.employeeId, trend.range, trend.refreshTick};
    showTrends();
    // `navigation::embed` makes a block once. Later calls only pass new inputs to the same block,
    // so its widget and reads are kept.
    if (!m_reviewCard)
        m_reviewCard = navigation::embed(review);
    else
        m_reviewCard->setInputs(review);
    const blocks::ClientSegments segmentArgs{trend.proId, trend.employeeId, trend.range,
                                             trend.refreshTick, 0};
    if (!m_segments) {
        m_segments = navigation::embed(segmentArgs);
        // Read now, beside the figures, rather than when the page first shows it.
        if (m_segments) {
            [[maybe_unused]] QCoro::Task<void> first = m_segments->load();
        }
    } else {
        // An existing segments block gets the new arguments and is not loaded here.
        m_segments->setArgs(segmentArgs);
    }
    // Loyalty cards are the salon's: the staff filter does not narrow the block. The programme's
    // settings are the owner's: only the owner is led to them, or asked to switch it on.
    const bool owner = m_dashboard->role()->isOwner;
    const blocks::Loyalty loyaltyInputs{trend.proId, trend.range, owner, trend.refreshTick, owner};
    if (!m_loyaltyBlock)
        m_loyaltyBlock = navigation::embed(loyaltyInputs);
    else
        m_loyaltyBlock->setInputs(loyaltyInputs);
    // Parks only the blocks that are still without a parent, such as ones made just now. Blocks
    // already in a page stay there.
    keepEmbedded(Blocks::New);
}

// The trend charts are drawn from the rows the results figures were made of, once per load
// that read them; they read nothing themselves.
void ActivityScreen::showTrends()
{
    const shared::stats::DashboardRows &rows = m_dashboard->state(Mode::Results).rows;
    // A stamp of 0 means the results rows have not been read yet. A stamp equal to `m_trendStamp`
    // means these rows are already drawn.
    if (rows.stamp == 0 || rows.stamp == m_trendStamp)
        return;
    m_trendStamp = rows.stamp;
    const TrendInputs inputs{m_dashboard->role()->ownerId, rows.employeeId, rows.period,
                             m_dashboard->refreshTick()};
    const shared::PeriodAppointments &read = rows.appointments;
    // Both trends come from the same appointment rows, bucketed over the rows' period in the zone
    // they were read in. The `truncated` flag passes through to the trend.
    const shared::stats::RevenueTrend revenue =
        shared::stats::revenueTrendOf(read.rows, rows.period, read.zone, read.truncated);
    const shared::stats::BookingTrend bookings =
        shared::stats::bookingTrendOf(read.rows, rows.period, read.zone, read.truncated);
    if (!m_revenueChart) {
        m_revenueChart = new RevenueChartWidget(inputs, revenue);
    } else {
        m_revenueChart->setShownInputs(inputs);
        m_revenueChart->showTrend(revenue);
    }
    if (!m_bookingChart) {
        m_bookingChart = new BookingTrendWidget(inputs, bookings);
    } else {
        m_bookingChart->setShownInputs(inputs);
        m_bookingChart->showTrend(bookings);
    }
}

// In the order of `PartKeys::embedded`'s bits.
std::array<QWidget *, 5> ActivityScreen::embeddedBlocks() const
{
    // The order sets the bits in `partKeys`: revenue 1, bookings 2, review 4, segments 8, loyalty
    // 16.
    return {m_revenueChart, m_bookingChart, m_reviewCard, m_segments, m_loyaltyBlock};
}

// The embedded blocks load themselves: they outlive the page rebuilt around them, kept hidden
// by the screen until a page places them. `Blocks::New` takes only blocks just made: blocks the
// shown page holds stay there, since not every change redraws the page. `Blocks::All` also takes
// them out of the page about to go.
void ActivityScreen::keepEmbedded(Blocks which)
{
    for (QWidget *block : embeddedBlocks()) {
        if (!block)
            continue;
        // `New` takes blocks without a parent. `All` also takes blocks held by a page, which are
        // any blocks not parented directly to the screen.
        const bool take = which == Blocks::New ? !block->parentWidget() : block->parentWidget() != this;
        if (take) {
            // Hidden while parked, so a parked block never draws over the screen.
            block->hide();
            block->setParent(this);
        }
    }
}

// The page is drawn in three parts, each redrawn only when what it shows changed: the
// desktop header, the top of the scrolled page (the narrow header, the staff filter) and the
// body (loader, error or figures). The scroller and its content stay, so the scroll position
// and the embedded blocks survive every change.
ActivityScreen::PartKeys ActivityScreen::partKeys() const
{
    const shared::stats::DashboardModeState &state = m_dashboard->current();
    PartKeys keys;
    keys.desktop = m_desktop;
    keys.mode = m_dashboard->mode();
    keys.periodIndex = state.periodIndex;
    keys.range = dashtext::rangeLabel(state.period);
    // Non-owners get an empty staff list, so staff changes never redraw their top part.
    keys.staff = m_dashboard->isOwner() ? m_dashboard->staff() : QList<shared::stats::DashboardStaffChoice>();
    keys.staffFilter = m_dashboard->staffFilter();
    keys.loading = state.loading;
    keys.shownStamp = state.shownStamp;
    // A block that exists sets its bit, so revenue and segments alone give 1 | 8 = 9. A new block
    // changes `embedded`, and that rebuilds the body.
    int bit = 1;
    for (const QWidget *block : embeddedBlocks()) {
        if (block)
            keys.embedded |= bit;
        bit <<= 1;
    }
    return keys;
}

void ActivityScreen::render()
{
    // Set first, because `partKeys`, `top`, `body` and the headers all read it.
    m_desktop = DuruvavLayout::isDesktopOf(this);
    // The blocks that read on their own get their inputs as soon as the dashboard has them,
    // so their reads run beside the figures' instead of after them.
    if (m_dashboard->role())
        ensureEmbedded();
    // Computed after `ensureEmbedded`, so blocks made in this pass already count in `embedded`.
    const PartKeys keys = partKeys();
    // Stores the new keys and returns the previous ones, which the comparisons below use.
    const std::optional<PartKeys> shown = std::exchange(m_shownKeys, keys);
    // With no previous keys, as on the first pass or after a language change, every part counts as
    // changed.
    const bool layoutChanged = !shown || shown->desktop != keys.desktop;
    const bool headerChanged = layoutChanged || shown->mode != keys.mode ||
                               shown->periodIndex != keys.periodIndex || shown->range != keys.range;
    const bool topChanged = headerChanged || shown->staff != keys.staff ||
                            shown->staffFilter != keys.staffFilter;
    // The period is not part of the body's key. A new period changes `loading` and then
    // `shownStamp`, and those rebuild the body.
    const bool bodyChanged = layoutChanged || shown->mode != keys.mode ||
                             shown->loading != keys.loading || shown->shownStamp != keys.shownStamp ||
                             shown->embedded != keys.embedded;
    if (layoutChanged)
        m_inner->setContentsMargins(m_desktop ? s.desktopPadding : s.mobilePadding);
    // The narrow layout has no desktop header: a null replacement removes it, and `top` draws the
    // narrow header instead.
    if (headerChanged)
        replacePart(m_header, m_desktop ? desktopHeader() : nullptr, m_column, 0);
    if (topChanged)
        replacePart(m_top, top(), m_inner, 0);
    if (bodyChanged) {
        // Out of the page about to go, before the new one takes them.
        keepEmbedded(Blocks::All);
        replacePart(m_body, body(), m_inner, 1);
    }
    // A rebuilt part joins the end of the focus chain, so the order is set again after any
    // rebuild.
    if (headerChanged || topChanged || bodyChanged)
        keepTabOrder();
}

// A part drawn again joins the end of the window's focus chain, so Tab would reach it last:
// the chain follows the page again, the screen's widgets right after the screen, the header
// first, then the scroller, the top and the body, each part's own widgets in their order.
void ActivityScreen::keepTabOrder()
{
    QWidgetList page;
    QSet<QWidget *> taken;
    // Adds the part once. With `withInside`, it walks the focus chain from the part and appends
    // each descendant, in chain order, that was not taken yet.
    const auto take = [&](QWidget *part, bool withInside) {
        if (!part)
            return;
        if (!taken.contains(part)) {
            taken.insert(part);
            page.append(part);
        }
        if (!withInside)
            return;
        for (QWidget *w = part->nextInFocusChain(); w != part; w = w->nextInFocusChain()) {
            if (part->isAncestorOf(w) && !taken.contains(w)) {
                taken.insert(w);
                page.append(w);
            }
        }
    };
    take(m_header, true);
    // The scroller is taken alone here, so it comes right after the header.
    take(m_scroller, false);
    take(m_top, true);
    take(m_body, true);
    // Taken again with its inside: the top and body widgets are already taken, so only the
    // scroller's remaining descendants follow the body.
    take(m_scroller, true);
    // The chain starts right after the screen itself.
    QWidget *previous = this;
    for (QWidget *next : std::as_const(page)) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// `part` leaves at once (out of the widget tree, deleted later: a tap inside it may be what
// is running) and `replacement` (none: nothing) takes its place in `layout` at `index`.
void ActivityScreen::replacePart(QPointer<QWidget> &part, QWidget *replacement,
                                 QBoxLayout *layout, int index)
{
    if (part) {
        // The part leaves the layout, is hidden and loses its parent at once, so it stops drawing
        // and taking focus now. `deleteLater` waits until any handler inside it has returned.
        layout->removeWidget(part);
        part->hide();
        part->setParent(nullptr);
        part->deleteLater();
    }
    part = replacement;
    if (!part)
        return;
    // Index 0 in `m_column` puts the header above the scroller. In `m_inner`, 0 and 1 keep the top
    // before the body and both before the stretch.
    layout->insertWidget(index, part);
    // Shown now, not at the layout's next pass, so the page never lacks its content.
    if (isVisible())
        part->show();
}

QWidget *ActivityScreen::top()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Narrow layout: header, a gap, then the filter and another gap, or a single gap when there is
    // no filter. Desktop layout: only the filter with `filterGap` after it, or an empty box when
    // there is no filter.
    if (!m_desktop)
        column->addWidget(mobileHeader());
    if (QWidget *filter = staffFilter()) {
        if (!m_desktop)
            column->addSpacing(s.inSection);
        column->addWidget(filter);
        column->addSpacing(m_desktop ? s.filterGap : s.inSection);
    } else if (!m_desktop) {
        column->addSpacing(s.inSection);
    }
    return box;
}

QWidget *ActivityScreen::mobileHeader()
{
    const Mode mode = m_dashboard->mode();
    auto *title = themedLabel(dashtext::title(), s.title, &AppThemeColors::textPrimary);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    auto *modes = new DuruvavSegmented(modeChoices(), modeValue(mode));
    modes->setObjectName(QStringLiteral("dashboardModes"));
    OnboardingAnchors::attach(OnboardingAnchor::ActivityForecast, modes);
    // Any value other than the results id selects forecast.
    connect(modes, &DuruvavChoiceRow::changed, this, [this](const QString &value) {
        chooseMode(value == modeValue(Mode::Results) ? Mode::Results : Mode::Forecast);
    });

    auto *pills = new QWidget;
    pills->setObjectName(QStringLiteral("dashboardPeriodPills"));
    auto *pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(s.pillGap);
    const QStringList labels = dashtext::periodLabels();
    // The pill's index is the period index passed to `choosePeriod`. The pill is marked when it
    // equals the current `periodIndex`.
    for (int i = 0; i < labels.size(); ++i) {
        auto *pill = new DuruvavPill(labels.at(i), i == m_dashboard->current().periodIndex);
        connect(pill, &QAbstractButton::clicked, this, [this, i] { choosePeriod(i); });
        pillRow->addWidget(pill);
    }
    pillRow->addStretch();
    // The pills scroll sideways inside a fixed-height area with both bars hidden.
    auto *pillScroller = new QScrollArea;
    pillScroller->setWidget(pills);
    pillScroller->setWidgetResizable(true);
    pillScroller->setFrameShape(QFrame::NoFrame);
    pillScroller->setFixedHeight(s.pillsHeight);
    pillScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showThroughScroller(pillScroller);
    auto *range = new ElidedLabel;
    range->setObjectName(QStringLiteral("dashboardRange"));
    range->setText(dashtext::rangeLabel(m_dashboard->current().period));
    range->setFont(s.range.font());
    // The range label is capped in width and elides, so a long range cannot squeeze the pills.
    range->setMaximumWidth(s.rangeWidthMobile);

    // The pills take all spare width. The range label keeps its own width.
    auto *periods = row({{pillScroller, 1}, {range, 0}}, s.inSection);
    auto *titleRow = row({{title, 1}, {new RefreshButton([this] { refresh(); }), 0}}, s.inSection);
    return column({titleRow, modes, periods}, s.inSection);
}

QWidget *ActivityScreen::desktopHeader()
{
    const Mode mode = m_dashboard->mode();
    auto *tabs = new DuruvavTabs(modeChoices(), modeValue(mode));
    tabs->setObjectName(QStringLiteral("dashboardModes"));
    OnboardingAnchors::attach(OnboardingAnchor::ActivityForecast, tabs);
    connect(tabs, &DuruvavChoiceRow::changed, this, [this](const QString &value) {
        chooseMode(value == modeValue(Mode::Results) ? Mode::Results : Mode::Forecast);
    });
    QList<DuruvavChoice> periods;
    const QStringList labels = dashtext::periodLabels();
    for (int i = 0; i < labels.size(); ++i)
        periods.append({QString::number(i), labels.at(i)});
    auto *selector = new DuruvavSegmented(periods, QString::number(m_dashboard->current().periodIndex));
    selector->setObjectName(QStringLiteral("dashboardPeriodPills"));
    connect(selector, &DuruvavChoiceRow::changed, this,
            [this](const QString &value) { choosePeriod(value.toInt()); });
    auto *range = new ElidedLabel;
    range->setObjectName(QStringLiteral("dashboardRange"));
    range->setText(dashtext::rangeLabel(m_dashboard->current().period));
    range->setFont(s.range.font());
    range->setMaximumWidth(s.rangeWidthDesktop);

    DuruvavDesktopHeader::Options options;
    options.title = dashtext::title();
    options.beside = tabs;
    // Shown in this order: the period selector, the range and the refresh button.
    options.actions = {selector, range, new RefreshButton([this] { refresh(); })};
    auto *header = new DuruvavDesktopHeader(options);
    header->setObjectName(QStringLiteral("dashboardHeader"));
    return header;
}

QWidget *ActivityScreen::staffFilter()
{
    // Only owners with a non-empty staff list get the filter. Everyone else gets no widget, and
    // `top` leaves its place out.
    if (!m_dashboard->isOwner() || m_dashboard->staff().isEmpty())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardStaffFilter"));
    auto *pills = new QHBoxLayout(box);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->setSpacing(s.pillGap);
    for (const shared::stats::DashboardStaffChoice &choice : m_dashboard->staff()) {
        // A choice without an id reads as everyone and the `me` id reads as me, whatever the name
        // says. Other choices show the full name, or the unknown-member text when the name is
        // empty.
        QString label = choice.fullName.isEmpty() ? dashtext::unknownMember() : choice.fullName;
        if (!choice.id)
            label = dashtext::everyone();
        else if (*choice.id == shared::stats::staff::me)
            label = dashtext::me();
        // Both ids are optional, so the everyone pill is marked while no filter is set.
        auto *pill = new DuruvavPill(label, choice.id == m_dashboard->staffFilter());
        const std::optional<QString> id = choice.id;
        connect(pill, &QAbstractButton::clicked, this, [this, id] { chooseStaff(id); });
        pills->addWidget(pill);
    }
    pills->addStretch();
    return box;
}

// Loading comes first, then failure, then the figures. A failed state that is loading again shows
// the loader.
QWidget *ActivityScreen::body()
{
    const shared::stats::DashboardModeState &state = m_dashboard->current();
    if (state.loading)
        return new dashboard::DashboardPlaceholder(m_desktop);
    if (state.failed) {
        auto *error = new LoadErrorView([this] { refresh(); });
        error->setObjectName(QStringLiteral("dashboardError"));
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        // Only the narrow layout adds the top margin above the error.
        layout->setContentsMargins(0, m_desktop ? 0 : s.errorTop, 0, 0);
        layout->addWidget(error);
        return box;
    }
    QWidget *figures = m_desktop ? desktopDashboard() : mobileDashboard();
    figures->setObjectName(QStringLiteral("dashboardFigures"));
    OnboardingAnchors::attach(OnboardingAnchor::ActivityDashboard, figures);
    return figures;
}

namespace {

// The cells and cards of one state, with their taps and info dialogs wired to the screen.
struct Cards {
    ActivityScreen *screen;
    const shared::stats::ActivityDashboard *dashboard;
    dashboard::DashboardTarget target;
    // Also decides whether `cell` wires `onInfo`. The cards built through `info` always get it.
    bool withInfo; // the narrow layout's cells carry an info icon
    ActivityScreen::Mode mode;
    DashboardFigures f;

    bool results() const { return mode == ActivityScreen::Mode::Results; }

    // Guarded by `QPointer`, so a tap after the screen is gone does nothing. The mode is fixed
    // when the card is built.
    std::function<void()> info(Info which) const
    {
        QPointer<ActivityScreen> s(screen);
        const ActivityScreen::Mode m = mode;
        return [s, which, m] {
            if (s)
                dashboard::showInfoDialog(s, which, m);
        };
    }
    // The target is copied when the card is built, so a tap opens the period, staff and mode the
    // card showed, even if the model has moved on.
    std::function<void()> open(void (*opener)(QWidget *, const dashboard::DashboardTarget &)) const
    {
        QPointer<ActivityScreen> s(screen);
        const dashboard::DashboardTarget t = target;
        return [s, opener, t] {
            if (s)
                opener(s, t);
        };
    }
    DuruvavStatCell *cell(const char *name, QString label, QString value, Info which,
                          std::function<void()> onTap, std::optional<double> delta = std::nullopt,
                          QString unit = {}) const
    {
        DuruvavStatCell::Options o;
        o.label = std::move(label);
        o.value = std::move(value);
        o.unit = std::move(unit);
        // The caption and its colour come from the same delta. No delta means no caption and the
        // default colour.
        o.caption = shared::stats::deltaLabelOf(delta);
        o.captionColor = deltaColorOf(delta);
        if (withInfo)
            o.onInfo = info(which);
        o.onTap = std::move(onTap);
        auto *c = new DuruvavStatCell(o);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    }
    QWidget *revenueCell() const
    {
        return cell("dashboardRevenueCell", dashtext::revenueLabel(mode),
                    AppLocalizationsX::formatAmount(f.revenue), Info::Revenue,
                    open(&dashboard::openRevenue), dashboard->delta(key::revenue));
    }
    QWidget *basketCell() const
    {
        return cell("dashboardBasketCell", dashtext::basketLabel(), AppLocalizationsX::formatAmount(f.basket),
                    Info::Basket, open(&dashboard::openBasket), dashboard->delta(key::panierMoyen));
    }
    QWidget *promoCell() const
    {
        return cell("dashboardPromoCell", dashtext::promoLabel(), AppLocalizationsX::formatAmount(f.promo),
                    Info::Promo, open(&dashboard::openPromoAppointments),
                    dashboard->delta(key::promoSavings));
    }
    QWidget *appointmentsCell() const
    {
        return cell("dashboardAppointmentsCell", dashtext::appointmentsLabel(mode),
                    QString::number(f.appointments), Info::Appointments,
                    open(&dashboard::openAppointments), dashboard->delta(key::appointmentCount));
    }
    QWidget *clientsCell() const
    {
        return cell("dashboardClientsCell", dashtext::clientsLabel(), QString::number(f.clients),
                    Info::Clients, open(&dashboard::openClients), dashboard->delta(key::uniqueClients));
    }
    QWidget *cancellationCell() const
    {
        DuruvavStatCell *c =
            cell("dashboardCancellationCell", dashtext::cancellationLabel(),
                 AppLocalizationsX::formatPercentFigure(f.cancellationRate), Info::Cancellation,
                 open(&dashboard::openCancelled), std::nullopt, QStringLiteral("%"));
        // Replaces the missing delta caption with the cancellation count in the danger colour,
        // only when there is at least one cancellation.
        if (f.cancellations > 0)
            c->setCaption(dashtext::cancellationCaption(f.cancellations), &AppThemeColors::danger);
        return c;
    }
    QWidget *noShowCell() const
    {
        DuruvavStatCell *c = cell("dashboardNoShowCell", dashtext::noShowLabel(), QString::number(f.noShows),
                                  Info::NoShow, open(&dashboard::openNoShows));
        // The no-show cell shows the count as its value and the rate as its caption.
        c->setCaption(AppLocalizationsX::formatPercent(f.noShowRate));
        return c;
    }
    QWidget *hero() const
    {
        return dashboard::heroRevenueCard(mode, f.revenue, dashboard->delta(key::revenue),
                                          info(Info::Revenue), open(&dashboard::openRevenue));
    }
    QWidget *occupation() const
    {
        return dashboard::occupationCard(f.occupation, dashboard->delta(key::tauxOccupation),
                                         info(Info::Occupation), open(&dashboard::openOccupation));
    }
    QWidget *loyalty() const
    {
        return dashboard::loyaltyCard(mode, f, info(Info::Loyalty),
                                      open(&dashboard::openLoyaltyAppointments));
    }
    QWidget *trends() const
    {
        QPointer<ActivityScreen> s(screen);
        const dashboard::DashboardTarget t = target;
        // Returns one tap closure per ranking figure, each guarded by the screen pointer and
        // holding the copied target.
        const auto ranking = [s, t](to::StatsFigure r) {
            return [s, t, r] {
                if (s)
                    dashboard::openRanking(s, t, r);
            };
        };
        return dashboard::trendsCard(mode, f, ranking(to::StatsFigure::TopServices),
                                     ranking(to::StatsFigure::BusiestHours),
                                     ranking(to::StatsFigure::BusiestDays));
    }
};

Cards cardsOf(ActivityScreen *screen, const shared::stats::ActivityDashboard *dashboard,
              const dashboard::DashboardTarget &target, bool withInfo)
{
    // The figures come from the current state, read for the current mode.
    return {screen, dashboard, target, withInfo, dashboard->mode(),
            shared::stats::dashboardFiguresOf(dashboard->current().figures, dashboard->mode())};
}

// An embedded block in results mode only: shown there, left out otherwise.
QWidget *shownIn(bool results, QWidget *block)
{
    // Outside results mode, a block is left out, so `column` skips it and `row` puts a stretch in
    // its place. The block stays parked and hidden.
    if (!block || !results)
        return nullptr;
    // Shown here, because parking hid it.
    block->show();
    return block;
}

} // namespace

QWidget *ActivityScreen::mobileDashboard()
{
    const Cards c = cardsOf(this, m_dashboard, target(), true);
    const bool results = c.results();
    const auto show = [results](QWidget *block) { return shownIn(results, block); };
    QList<QWidget *> sections;
    // The banner comes first, above every section.
    if (c.f.truncated)
        sections.append(dashboard::truncatedBanner());
    sections.append(column({new SectionRule(dashtext::financesSection()), c.hero(), show(m_revenueChart),
                            new DuruvavStrip({c.basketCell(), c.promoCell()})},
                           s.inSection));
    // The no-show cell is shown only in results mode.
    QList<QWidget *> activity{c.appointmentsCell(), c.cancellationCell()};
    if (results)
        activity.append(c.noShowCell());
    sections.append(column({new SectionRule(dashtext::activitySection()), new DuruvavStrip(activity),
                            c.occupation(), show(m_bookingChart)},
                           s.inSection));
    sections.append(column({new SectionRule(dashtext::clientsSection()), new DuruvavStrip({c.clientsCell()}),
                            show(m_segments)},
                           s.inSection));
    sections.append(column({new SectionRule(dashtext::loyaltySection()), c.loyalty(), show(m_loyaltyBlock)},
                           s.inSection));
    sections.append(column({c.trends(), show(m_reviewCard)}, s.inSection));
    return column(sections, s.betweenSections);
}

QWidget *ActivityScreen::desktopDashboard()
{
    const Cards c = cardsOf(this, m_dashboard, target(), false);
    const bool results = c.results();
    const auto show = [results](QWidget *block) { return shownIn(results, block); };
    QList<QWidget *> groups;
    if (c.f.truncated)
        groups.append(dashboard::truncatedBanner());
    // The first desktop row splits 3:2: revenue, appointments and clients on the left, basket and
    // promo on the right.
    groups.append(row({{new DuruvavStrip({c.revenueCell(), c.appointmentsCell(), c.clientsCell()}), 3},
                       {new DuruvavStrip({c.basketCell(), c.promoCell()}), 2}},
                      s.desktopGap));
    QList<QWidget *> losses{c.cancellationCell()};
    if (results)
        losses.append(c.noShowCell());
    QWidget *left = column({show(m_revenueChart), show(m_bookingChart), new DuruvavStrip(losses)}, s.desktopGap);
    QWidget *right = column({c.occupation(), c.loyalty()}, s.desktopGap);
    // An expanding spacer holds the occupation and loyalty cards at the top of the right column
    // when the left column is taller.
    right->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    groups.append(row({{left, 3}, {right, 2}}, s.desktopGap));
    // In forecast mode the segments block is null, so a stretch of 2 keeps the trends card at
    // three fifths of the width.
    groups.append(row({{c.trends(), 3}, {show(m_segments), 2}}, s.desktopGap));
    // The loyalty and review row exists only in results mode. Otherwise both of its blocks would
    // be left out.
    if (results)
        groups.append(row({{show(m_loyaltyBlock), 1}, {show(m_reviewCard), 1}}, s.desktopGap));
    return column(groups, s.betweenSections);
}

void ActivityScreen::paintEvent(QPaintEvent *)
{
    // The colour is read from the theme on every paint, so a theme change shows at the next
    // repaint.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
