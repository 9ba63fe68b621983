/*
 * Shows the loyalty dashboard: a top bar (narrow) or desktop header, then a body that is a loader,
 * an error view with retry, or a scrolling page with a rewards panel and two long-lived blocks.
 * render() rebuilds the whole page after loads, on language changes and when the desktop
 * breakpoint is crossed. The management and segments blocks outlive each rebuild because
 * keepBlocks reparents them to the screen before the old page is deleted. Loads go through
 * reload(), which numbers each request so that only the latest answer is applied. present() lets a
 * caller hand in ready-made data and blocks instead of loading.
 */
#include "apps/pro/screens/loyalty/LoyaltyDashboardScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/loyalty/LoyaltyLinks.h"
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"
#include "apps/pro/screens/loyalty/LoyaltyRewardsPanel.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/LoyaltyStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// A short alias for the loyalty style, used throughout the builders below.
const st::LoyaltyStyle &s = st::loyalty;

// The child across the width (so that it is as tall as its text needs), centred down.
QWidget *centred(QWidget *child, int padding)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(padding, padding, padding, padding);
    // The stretches above and below the child centre it vertically.
    column->addStretch();
    column->addWidget(child);
    column->addStretch();
    return box;
}

QWidget *scrolling(QWidget *content)
{
    auto *scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("loyaltyScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the scroll area and its content background transparent, so the colour painted by
    // paintEvent shows through.
    scroller->setStyleSheet(QStringLiteral("QScrollArea#loyaltyScroller, QScrollArea#loyaltyScroller > QWidget > QWidget { background: transparent; }"));
    scroller->setWidget(content);
    return scroller;
}

} // namespace

LoyaltyDashboardScreen::LoyaltyDashboardScreen(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LoyaltyDashboardScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // A language change rebuilds the page, so every text is created again.
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

LoyaltyManagementWidget *LoyaltyDashboardScreen::loyaltyBlock() const
{
    return m_block;
}

void LoyaltyDashboardScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts a load; later shows keep what is already there.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = load();
}

void LoyaltyDashboardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page is rebuilt only when the desktop/narrow decision flips; other resizes are left to
    // the layouts.
    if (DuruvavLayout::isDesktopOf(this) != m_desktop)
        render();
}

void LoyaltyDashboardScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

QCoro::Task<void> LoyaltyDashboardScreen::load()
{
    co_await reload(false);
}

QCoro::Task<void> LoyaltyDashboardScreen::refresh()
{
    // The current page stays up, with no loader, only when the last state was content. From the
    // loader or the error view, the loader is shown again.
    co_await reload(!m_loading && !m_error);
}

QCoro::Task<void> LoyaltyDashboardScreen::reload(bool keepShown)
{
    QPointer<LoyaltyDashboardScreen> self(this);
    // Set here too, so a later first show does not start another load.
    m_started = true;
    // The period is fixed on the first load, and every later reload reads the same window.
    if (!m_periodSet) {
        // The last 30 days from the first load; reloads keep the same window.
        const QDateTime now = salonNow();
        m_period = {now.addDays(-30), now};
        m_periodSet = true;
    }
    // Each reload takes a new number, and an answer is applied only if its number is still
    // current. If refresh A takes 5 and refresh B takes 6, A's answer arrives, fails 5 != 6 and is
    // dropped.
    const quint64 generation = ++m_generation;
    if (!keepShown) {
        m_loading = true;
        render();
    }
    const backend::Outcome<shared::LoyaltyOverview> read =
        co_await backend::outcomeOf(shared::loadLoyaltyOverview(m_period));
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!read.ok()) {
        logError(QStringLiteral("Erreur tableau de bord fidélité"), read.error());
        m_error = true;
    } else {
        m_error = false;
        m_ownerId = read.value().ownerId;
        m_figures = read.value().figures;
        // The blocks exist before render, so content() can place them.
        ensureBlocks();
    }
    render();
}

// The management block is created once and kept hidden until content() places it. When the new
// inputs compare the same through sameFigures, its data is simply read again; otherwise it gets
// the new inputs. The segments block is requested once; if clientSegmentsBlock returns null, the
// page lays out without it.
void LoyaltyDashboardScreen::ensureBlocks()
{
    const LoyaltyBlockInputs inputs{m_ownerId, m_period, false, 0};
    if (!m_block) {
        m_block = new LoyaltyManagementWidget(inputs, this);
        m_block->hide();
    } else if (inputs.sameFigures(m_block->inputs())) {
        // A reload of the dashboard (after the settings, say) reads the block again too.
        [[maybe_unused]] QCoro::Task<void> again = m_block->loadData();
    } else {
        m_block->setInputs(inputs);
    }
    if (!m_segments) {
        m_segments = loyalty::clientSegmentsBlock(m_ownerId, m_period);
        if (m_segments) {
            m_segments->setParent(this);
            m_segments->hide();
        }
    }
}

void LoyaltyDashboardScreen::keepBlocks()
{
    // A block still inside a page's layout is pulled back to the screen and hidden, so deleting
    // that page does not delete the block with it.
    for (QWidget *block : {static_cast<QWidget *>(m_block), static_cast<QWidget *>(m_segments)}) {
        if (block && block->parentWidget() != this) {
            block->hide();
            block->setParent(this);
        }
    }
}

void LoyaltyDashboardScreen::present(const shared::DateTimeRange &period,
                                     std::optional<shared::LoyaltyOverview> overview,
                                     LoyaltyManagementWidget *block, QWidget *segments)
{
    // The current blocks are deleted and the given ones are taken over; either may be null.
    // Setting m_started and m_periodSet stops a first show from loading over the presented data.
    delete m_block;
    delete m_segments;
    m_block = block;
    m_segments = segments;
    keepBlocks();
    m_started = true;
    m_period = period;
    m_periodSet = true;
    m_loading = false;
    // Without an overview the error view shows, and the figures keep their previous values.
    m_error = !overview;
    if (overview) {
        m_ownerId = overview->ownerId;
        m_figures = overview->figures;
    }
    render();
}

void LoyaltyDashboardScreen::render()
{
    m_desktop = DuruvavLayout::isDesktopOf(this);
    // Out of the page about to go, before the new one takes them.
    keepBlocks();
    if (m_page) {
        m_column->removeWidget(m_page);
        m_page->hide();
        // The old page leaves the layout now and is deleted later from the event loop.
        m_page->deleteLater();
    }
    m_page = new QWidget;
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_desktop ? desktopHeader() : narrowBar());
    column->addWidget(body(), 1);
    m_column->addWidget(m_page);
    m_page->show(); // at once, not when the layout gets round to it
}

QWidget *LoyaltyDashboardScreen::narrowBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("loyaltyBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(s.mobilePadding.left(), s.mobilePadding.top() / 2, s.mobilePadding.right(), 0);
    // A back button appears only when the navigator has something to pop.
    ui::Navigator *navigator = ui::Navigator::of(this);
    if (navigator && navigator->canPop()) {
        auto *back = new DuruvavButton(st::loyaltyBarButton, KitIcon::ArrowBack, QString());
        back->setObjectName(QStringLiteral("loyaltyBack"));
        back->setToolTip(common::backLabel());
        connect(back, &QAbstractButton::clicked, this, [this] { goBack(); });
        row->addWidget(back);
    }
    QLabel *title =
        themedLabel(loyaltytext::title(), st::font::appBarTitle, &AppThemeColors::textPrimary);
    title->setObjectName(QStringLiteral("loyaltyTitle"));
    row->addWidget(title, 1);
    // Builds one bar button. A click runs openThenReload, with the settings flag choosing which
    // screen to open.
    const auto action = [this, row](const char *name, KitIcon icon, const QString &tip, bool settings) {
        auto *button = new DuruvavButton(st::loyaltyBarButton, icon, QString());
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        connect(button, &QAbstractButton::clicked, this, [this, settings] {
            [[maybe_unused]] QCoro::Task<void> opened = openThenReload(settings);
        });
        row->addWidget(button);
    };
    action("loyaltyCommunicate", KitIcon::Chat, loyaltytext::communicate(), false);
    action("loyaltySettings", KitIcon::Edit, loyaltytext::settings(), true);
    row->addWidget(new RefreshButton([this] { [[maybe_unused]] QCoro::Task<void> again = refresh(); }));
    return bar;
}

QWidget *LoyaltyDashboardScreen::desktopHeader()
{
    DuruvavDesktopHeader::Options options;
    options.title = loyaltytext::title();
    options.subtitle = loyaltytext::clientsLoyalty();
    options.maxWidth = s.maxWidth;
    const auto action = [this](const char *name, KitIcon icon, const QString &label, bool settings) {
        auto *button = new DuruvavButton(st::ghostButton, icon, label);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QAbstractButton::clicked, this, [this, settings] {
            [[maybe_unused]] QCoro::Task<void> opened = openThenReload(settings);
        });
        return button;
    };
    options.actions = {action("loyaltyCommunicate", KitIcon::Chat, loyaltytext::communicate(), false),
                       action("loyaltySettings", KitIcon::Edit, loyaltytext::settings(), true),
                       new RefreshButton([this] { [[maybe_unused]] QCoro::Task<void> again = refresh(); })};
    const DuruvavLayout *layout = DuruvavLayout::maybeOf(this);
    ui::Navigator *navigator = ui::Navigator::of(this);
    // Back is offered when the layout provides a back action or the navigator can pop, the same
    // two sources goBack tries in that order.
    if ((layout && layout->backAction()) || (navigator && navigator->canPop()))
        options.onBack = [this] { goBack(); };
    return new DuruvavDesktopHeader(options);
}

void LoyaltyDashboardScreen::goBack()
{
    const DuruvavLayout *layout = DuruvavLayout::maybeOf(this);
    if (layout && layout->backAction()) {
        layout->backAction()();
        return;
    }
    if (ui::Navigator *navigator = ui::Navigator::of(this))
        navigator->pop();
}

QWidget *LoyaltyDashboardScreen::body()
{
    // Loading takes precedence over error, and error over content.
    if (m_loading) {
        auto *loader = new AppLoader;
        loader->setObjectName(QStringLiteral("loyaltyDashboardLoader"));
        return centred(loader, 0);
    }
    if (m_error) {
        // Retry calls load, which goes back through the loader.
        auto *error = new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = load(); });
        error->setObjectName(QStringLiteral("loyaltyDashboardError"));
        return centred(error, s.errorPadding);
    }
    return scrolling(content());
}

QWidget *LoyaltyDashboardScreen::content()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("loyaltyDashboardContent"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(m_desktop ? s.desktopPadding : s.mobilePadding);
    column->setSpacing(0);
    column->addWidget(loyalty::rewardsPanel(m_figures));
    column->addSpacing(m_desktop ? s.desktopGap : s.mobileGap);
    QWidget *block = m_block;
    QWidget *segments = m_segments;
    if (m_desktop) {
        auto *row = new QHBoxLayout;
        row->setSpacing(s.columnsGap);
        // On desktop the two blocks share the row equally. Without segments, a stretch takes the
        // second half, so the block keeps half the width.
        if (block)
            row->addWidget(block, 1, Qt::AlignTop);
        if (segments)
            row->addWidget(segments, 1, Qt::AlignTop);
        else
            row->addStretch(1);
        column->addLayout(row);
    } else {
        if (block)
            column->addWidget(block);
        if (segments) {
            column->addSpacing(s.mobileGap);
            column->addWidget(segments);
        }
    }
    // The blocks were hidden by keepBlocks or at creation, so they are shown once placed in the
    // new page.
    for (QWidget *shown : {block, segments}) {
        if (shown)
            shown->show();
    }
    column->addStretch();
    return page;
}

// Waits for the settings flow or the relation screen to finish. If the screen still exists, it
// then reloads through load, which shows the loader.
QCoro::Task<void> LoyaltyDashboardScreen::openThenReload(bool settings)
{
    QPointer<LoyaltyDashboardScreen> self(this);
    if (settings)
        co_await loyalty::openLoyaltySettings(this);
    else
        co_await navigation::open(this, to::Relation{});
    if (self)
        co_await self->load();
}

} // namespace brisq::app
