/*
 * Shows the lost appointments of a period in two tabs, cancelled and no-show, each with its count.
 * reload() reads both lists from PeriodListService at once and drops any result that is not from
 * the latest call. On success, present() stores the lists, rebuilds the tabs for the new counts,
 * and render() fills the ListBody for the selected tab. The first read waits for the first show,
 * unless rows were presented before it. The tab choice survives reloads and tab rebuilds.
 */
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"

#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/utils/PeriodBounds.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/ListBody.h"
#include "apps/pro/widgets/common/ListLine.h"
#include "apps/pro/widgets/common/ListPageBar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/today/PeriodLists.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::PeriodListStyle &s = st::periodList;
const QString kCancelledTab = QStringLiteral("cancelledTab");
const QString kNoShowTab = QStringLiteral("noShowTab");

} // namespace

CancelledAppointmentsScreen::CancelledAppointmentsScreen(LostListArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_tabsBox(new QVBoxLayout)
    , m_body(new ListBody([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }))
{
    setObjectName(QStringLiteral("CancelledAppointmentsScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(listPageBar(this, todaytext::lostTitle(), [this] {
        // The bar's refresh keeps the current lines on screen while it reads.
        [[maybe_unused]] QCoro::Task<void> again = refresh();
    }));
    m_tabsBox->setContentsMargins(s.padding.left(), 0, s.padding.right(), 0);
    auto *tabsRow = new QWidget;
    tabsRow->setLayout(m_tabsBox);
    column->addWidget(new DuruvavContent(tabsRow));
    column->addWidget(m_body, 1);
    // The tabs exist from the start with counts of zero; present() rebuilds them with the real
    // counts.
    rebuildTabs();
    m_body->showLoading();
}

QStringList CancelledAppointmentsScreen::tabLabels() const
{
    return {todaytext::cancelledTab(int(m_cancelled.size())),
            todaytext::noShowTab(int(m_noShows.size()))};
}

void CancelledAppointmentsScreen::rebuildTabs()
{
    const QStringList labels = tabLabels();
    // A new tab row is built rather than relabelling the old one; m_showNoShows carries the
    // selection over.
    auto *tabs = new DuruvavTabs({{kCancelledTab, labels.at(0)}, {kNoShowTab, labels.at(1)}},
                                 m_showNoShows ? kNoShowTab : kCancelledTab);
    tabs->setObjectName(QStringLiteral("lostTabs"));
    connect(tabs, &DuruvavChoiceRow::changed, this,
            [this](const QString &value) { selectTab(value == kNoShowTab); });
    if (m_tabs) {
        // The new row takes the old one's place in the layout; the old one is hidden, then deleted
        // on a later pass of the event loop.
        m_tabsBox->replaceWidget(m_tabs, tabs);
        m_tabs->hide();
        m_tabs->deleteLater();
    } else {
        m_tabsBox->addWidget(tabs);
    }
    m_tabs = tabs;
}

void CancelledAppointmentsScreen::selectTab(bool noShows)
{
    m_showNoShows = noShows;
    m_tabs->setSelected(noShows ? kNoShowTab : kCancelledTab);
    // While loading or after a failure, the body keeps its state; the chosen tab applies at the
    // next present().
    if (!m_body->showsLoading() && !m_body->showsError())
        render();
}

void CancelledAppointmentsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show reads; reload() and present() also set m_started, so a screen that is
    // already filled does not read again.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = load();
}

QCoro::Task<void> CancelledAppointmentsScreen::load()
{
    co_await reload(false);
}

QCoro::Task<void> CancelledAppointmentsScreen::refresh()
{
    // The lines stay up when the body shows the empty text or the lines; from the loader or the
    // error block, the loader shows again.
    co_await reload(m_body->showsRows());
}

QCoro::Task<void> CancelledAppointmentsScreen::reload(bool keepShown)
{
    // The screen may be deleted while the reads are awaited, so the guard is checked before any
    // member is touched.
    QPointer<CancelledAppointmentsScreen> self(this);
    m_started = true;
    // Each reload takes a new number, and a result from an older reload is dropped. Example: a
    // refresh (2) starts during the first load (1), so load 1's result finds m_generation at 2 and
    // is ignored.
    const quint64 generation = ++m_generation;
    if (!keepShown)
        m_body->showLoading();
    const shared::PeriodBoundsText period = periodBoundsOf(m_args.range);
    const std::optional<QString> employeeId =
        shared::employeeIdOfFilter(m_args.employeeFilter, m_args.viewer.userId);
    shared::PeriodListService &lists = shared::PeriodListService::instance();
    // Both reads run together.
    QCoro::Task<backend::Outcome<QVariantList>> cancelled = backend::outcomeOf(
        lists.appointments(m_args.viewer.ownerId, shared::ListedStatus::Cancelled, period, employeeId));
    QCoro::Task<backend::Outcome<QVariantList>> noShows = backend::outcomeOf(
        lists.appointments(m_args.viewer.ownerId, shared::ListedStatus::NoShow, period, employeeId));
    const backend::Outcome<QVariantList> cancelledRead = co_await std::move(cancelled);
    const backend::Outcome<QVariantList> noShowsRead = co_await std::move(noShows);
    if (!self || generation != m_generation)
        co_return;
    // Either failure fails the whole screen. The logged error is the cancelled read's if it
    // failed, otherwise the no-show read's.
    if (!cancelledRead.ok() || !noShowsRead.ok()) {
        logError(QStringLiteral("Erreur annulés/no-shows"),
                 cancelledRead.ok() ? noShowsRead.error() : cancelledRead.error());
        m_body->showError();
        co_return;
    }
    present(cancelledRead.value(), noShowsRead.value());
}

void CancelledAppointmentsScreen::present(const QVariantList &cancelled, const QVariantList &noShows)
{
    // Marks the screen as started, so a later first show does not read over the rows given here.
    m_started = true;
    m_cancelled = cancelled;
    m_noShows = noShows;
    rebuildTabs();
    render();
}

void CancelledAppointmentsScreen::render()
{
    const QVariantList &rows = m_showNoShows ? m_noShows : m_cancelled;
    // Each tab has its own list, so one tab can be empty while the other shows lines.
    if (rows.isEmpty()) {
        m_body->showEmpty(todaytext::lostEmpty());
        return;
    }
    // The old lines are removed before the new ones are added; showLines() appends the closing
    // stretch.
    QVBoxLayout *lines = m_body->clearLines();
    if (m_showNoShows) {
        // Only the no-show tab begins with a button to the no-show figures.
        auto *stats = new DuruvavButton(st::ghostButton, KitIcon::Chart, todaytext::noShowStats());
        stats->setObjectName(QStringLiteral("lostNoShowStats"));
        stats->setFullWidth(true);
        stats->setMinimumHeight(s.statsButtonHeight);
        connect(stats, &QAbstractButton::clicked, this, &CancelledAppointmentsScreen::openNoShowStats);
        lines->addWidget(stats);
        lines->addSpacing(s.statsButtonGap);
    }
    for (const QVariant &row : rows)
        lines->addWidget(line(row.toMap()));
    m_body->showLines();
}

QWidget *CancelledAppointmentsScreen::line(const QVariantMap &appointment)
{
    // nowUtc() is passed as the reference time for the details.
    const shared::AppointmentDetails d = shared::appointmentDetailsOf(appointment, nowUtc());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.lineGap);
    // Missing client or service names get placeholders, so every line keeps the same shape.
    const QString client = d.clientName.isEmpty() ? todaytext::unknownClient() : d.clientName;
    column->addWidget(cardText(client, s.client, &AppThemeColors::textPrimary));
    const QString service = d.serviceName.isEmpty() ? QStringLiteral("—") : d.serviceName;
    column->addWidget(cardText(service + QStringLiteral(" • ") + todaytext::lineDate(d.start),
                               s.line, &AppThemeColors::textSecondary));

    const shared::LossReason reason = shared::lossReasonOf(appointment);
    const bool noShow = reason == shared::LossReason::NoShow;
    // No-shows get the warning colours; every other loss reason gets the danger colours.
    auto *badge = new DuruvavBadge(todaytext::lossBadge(reason),
                                   noShow ? &AppThemeColors::warning : &AppThemeColors::danger,
                                   noShow ? &AppThemeColors::warningContainer
                                          : &AppThemeColors::dangerContainer,
                                   true);
    badge->setObjectName(QStringLiteral("lostBadge"));
    auto *button = new ListLine(content, badge);
    button->setAccessibleName(client);
    // The whole appointment map is captured, so the card opens on the data as it was read.
    connect(button, &QAbstractButton::clicked, this, [this, appointment] {
        navigation::show(this, to::AppointmentCard{.appointment = appointment});
    });
    return button;
}

QStringList CancelledAppointmentsScreen::badgeTexts() const
{
    QStringList texts;
    for (const DuruvavBadge *badge : m_body->findChildren<DuruvavBadge *>(QStringLiteral("lostBadge"))) {
        // Badges on a page that the body's stack is not showing are not visible to the body, so
        // nothing counts while the loader, the error block or the empty text shows.
        if (badge->isVisibleTo(m_body))
            texts.append(badge->text());
    }
    return texts;
}

bool CancelledAppointmentsScreen::showsStatsButton() const
{
    const auto *button = m_body->findChild<DuruvavButton *>(QStringLiteral("lostNoShowStats"));
    // A missing button and a hidden button both count as not shown.
    return button && !button->isHidden();
}

void CancelledAppointmentsScreen::openNoShowStats()
{
    const std::optional<QString> employeeId =
        shared::employeeIdOfFilter(m_args.employeeFilter, m_args.viewer.userId);
    // With no employee filter, the destination's period gets an empty employee id.
    const to::StatsPeriod period{m_args.range, m_args.viewer.ownerId, employeeId.value_or(QString())};
    navigation::show(this, to::StatsDetail{to::StatsFigure::NoShows, period});
}

void CancelledAppointmentsScreen::paintEvent(QPaintEvent *)
{
    // The screen is a plain widget, so it fills its own theme background.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
