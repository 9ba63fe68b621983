/*
 * Builds the monthly statistics page. A stacked widget switches between a loader, a load-error
 * view whose retry calls load() again, and a scrolling column with the title, the period, three
 * entry buttons and the trend cards. load() runs on the first show and reads the current role.
 * showFor() then either creates the revenue and booking cards or gives the existing ones new
 * inputs. The owner id and staff filter it stores are what the entry buttons pass to the detail
 * screens they push, each for the current month up to now.
 */
#include "apps/pro/screens/stats/StatisticsPage.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/clients/ClientDirectoryTexts.h"
#include "apps/pro/screens/clients/NewClientsScreen.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/screens/stats/StatsLabels.h"
#include "apps/pro/screens/stats/TrendCharts.h"
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app {

StatisticsPage::StatisticsPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new QStackedWidget(this))
    , m_loader(new AppLoader(m_state))
    , m_error(new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = load(); },
                                false, m_state))
    , m_content(new QWidget)
    , m_cards(new QVBoxLayout)
    , m_revenue(new DuruvavButton(st::ghostButton, KitIcon::ChevronRight, QString()))
    , m_basket(new DuruvavButton(st::ghostButton, KitIcon::ChevronRight, QString()))
    , m_newClients(new DuruvavButton(st::ghostButton, KitIcon::ChevronRight, QString()))
{
    setObjectName(QStringLiteral("StatisticsPage"));
    const st::TrendCardStyle &style = st::trendCard;
    QLabel *title = statsui::label(QString(), st::font::pageTitle, &AppThemeColors::textPrimary);
    QLabel *period = statsui::label(QString(), st::font::label, &AppThemeColors::textSecondary);
    m_revenue->setObjectName(QStringLiteral("statsRevenueEntry"));
    m_basket->setObjectName(QStringLiteral("statsBasketEntry"));
    connect(m_revenue, &QAbstractButton::clicked, this, &StatisticsPage::openRevenue);
    m_newClients->setObjectName(QStringLiteral("statsNewClientsEntry"));
    connect(m_basket, &QAbstractButton::clicked, this, &StatisticsPage::openBasket);
    connect(m_newClients, &QAbstractButton::clicked, this, &StatisticsPage::openNewClients);

    auto *entries = new QHBoxLayout;
    entries->setSpacing(style.cardSpacing);
    entries->addWidget(m_revenue);
    entries->addWidget(m_basket);
    entries->addWidget(m_newClients);
    entries->addStretch();

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(st::statsDetail.headerPadding);
    column->setSpacing(style.cardSpacing);
    column->addWidget(title);
    column->addWidget(period);
    column->addLayout(entries);
    m_cards->setSpacing(style.cardSpacing);
    column->addLayout(m_cards);
    column->addStretch();

    auto *scroller = new QScrollArea;
    scroller->setWidget(new DuruvavContent(m_content));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The insertion order fixes the stack indices: loader 0, error 1, content 2. showFor and
    // showCards switch to index 2, so adding a page before the scroller would make them show the
    // wrong page.
    m_state->addWidget(m_loader);
    m_state->addWidget(m_error);
    m_state->addWidget(scroller);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    // All visible texts of the page are set in this callback, since the labels and buttons above
    // are created with empty text.
    AppLocalizationsX::onLanguageChanged(this, [this, title, period] {
        title->setText(pickText(QStringLiteral("Activité"), QStringLiteral("Actividad")));
        period->setText(pickText(QStringLiteral("CE MOIS-CI"), QStringLiteral("ESTE MES")));
        m_revenue->setLabel(pickText(QStringLiteral("Chiffre d'affaires"), QStringLiteral("Ingresos")));
        m_basket->setLabel(pickText(QStringLiteral("Panier moyen"), QStringLiteral("Ticket promedio")));
        m_newClients->setLabel(clients::newClientsTitle(false));
    });
}

// The range starts at midnight on the first of the current month, in local time, and ends now. At
// 14:30 on the 17th it runs from the 1st at 00:00 to the 17th at 14:30.
shared::DateTimeRange StatisticsPage::currentMonth()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    return {QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), now};
}

QCoro::Task<void> StatisticsPage::load()
{
    // The page may be destroyed while the role read is pending. The QPointer becomes null then,
    // and the coroutine returns before touching any member.
    QPointer<StatisticsPage> self(this);
    m_state->setCurrentWidget(m_loader);
    const backend::Outcome<std::optional<shared::RoleInfo>> role = co_await backend::outcomeOf(
        shared::ProfessionalService::instance().getCurrentRoleInfo());
    if (!self)
        co_return;
    // A failed read and a successful read with no role row both end on the error view. They differ
    // only in what is logged.
    if (!role.ok() || !role.value()) {
        if (role.ok())
            logError(QStringLiteral("Statistiques.role"), QStringLiteral("no professional row"));
        else
            logError(QStringLiteral("Statistiques.role"), role.error());
        m_state->setCurrentWidget(m_error);
        co_return;
    }
    const shared::RoleInfo &info = *role.value();
    // An owner gets an empty employee filter, meaning the whole salon. Anyone else is filtered to
    // their own user id.
    showFor(info.ownerId, info.isOwner ? QString() : info.userId);
}

void StatisticsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts a load. showCards also sets m_started, so a page given its cards
    // directly never reads the role.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = load();
}

void StatisticsPage::showFor(const QString &ownerId, const QString &employeeId)
{
    const TrendInputs inputs{ownerId, employeeId, currentMonth(), 0};
    // Once cards exist, a later call keeps them and passes them the new inputs instead of
    // rebuilding them. The stored ids are updated here because showCards is skipped.
    if (m_revenueCard) {
        m_ownerId = ownerId;
        m_employeeId = employeeId;
        m_revenueCard->setInputs(inputs);
        m_bookingCard->setInputs(inputs);
        m_state->setCurrentIndex(2);
        return;
    }
    showCards(ownerId, employeeId, new RevenueChartWidget(inputs), new BookingTrendWidget(inputs));
}

void StatisticsPage::showCards(const QString &ownerId, const QString &employeeId,
                               TrendCard *revenue, TrendCard *bookings)
{
    m_started = true;
    m_ownerId = ownerId;
    m_employeeId = employeeId;
    // Deleting the previous cards takes them out of m_cards before the new ones are added. On the
    // first call both pointers are null and the deletes do nothing.
    delete m_revenueCard;
    delete m_bookingCard;
    m_revenueCard = revenue;
    m_bookingCard = bookings;
    m_cards->addWidget(m_revenueCard);
    m_cards->addWidget(m_bookingCard);
    m_state->setCurrentIndex(2);
}

void StatisticsPage::openRevenue()
{
    // Each entry does nothing when the page sits in no navigator. The detail screen's task is not
    // awaited.
    if (ui::Navigator *navigator = ui::Navigator::of(this)) {
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(new RevenueDetailScreen(
            StatsDetailArgs{currentMonth(), m_ownerId, m_employeeId, false}));
    }
}

void StatisticsPage::openBasket()
{
    if (ui::Navigator *navigator = ui::Navigator::of(this)) {
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(
            new PanierMoyenDetailScreen(StatsDetailArgs{currentMonth(), m_ownerId, m_employeeId, false}));
    }
}

void StatisticsPage::openNewClients()
{
    if (ui::Navigator *navigator = ui::Navigator::of(this)) {
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(new clients::NewClientsScreen(
            clients::NewClientsArgs{currentMonth(), false, m_ownerId, m_employeeId}));
    }
}

void StatisticsPage::paintEvent(QPaintEvent *)
{
    // The page paints its own theme background under the transparent scroll area.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
