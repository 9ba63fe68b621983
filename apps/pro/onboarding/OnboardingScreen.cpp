/*
 * Builds the introduction screen and drives its paging. The top bar holds the skip button. The
 * pager holds the welcome page, one page per entry of onboardingFeatures() and the closing page,
 * and the footer holds the page dots and the next button. The next button, the arrow shortcuts and
 * goPrevious only ask the pager to animate; m_currentIndex, the dots and the footer follow only
 * when the pager reports currentIndexChanged to onPageChanged. A coroutine started by the
 * constructor reads the names for the welcome page, and both the skip button and the closing page
 * end in completeOnboarding.
 */
#include "apps/pro/onboarding/OnboardingScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/main/AppRoutes.h"
#include "apps/pro/onboarding/OnboardingMotion.h"
#include "apps/pro/onboarding/OnboardingPager.h"
#include "apps/pro/onboarding/OnboardingPages.h"
#include "apps/pro/onboarding/PageDots.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
// The closing page's index, 6 with kPageCount 7: the welcome page takes index 0 and the feature
// pages follow it.
constexpr int kLastPage = OnboardingScreen::kPageCount - 1;
constexpr int kFooterWidth = 520;
} // namespace

OnboardingScreen::OnboardingScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OnboardingScreen"));
    // Lets the screen take focus itself in showEvent, so the arrow shortcuts, bound to this widget
    // and its children, work before any child is focused.
    setFocusPolicy(Qt::StrongFocus);

    auto *topBar = new QWidget(this);
    topBar->setFixedHeight(56);
    auto *top = new QHBoxLayout(topBar);
    top->setContentsMargins(24, 8, 24, 0);
    top->addStretch(1);
    m_skipButton = new QPushButton(topBar);
    m_skipButton->setObjectName(QStringLiteral("onboardingSkipButton"));
    m_skipButton->setProperty("variant", QStringLiteral("text"));
    m_skipButton->setCursor(Qt::PointingHandCursor);
    m_skipButton->setFont(st::font::bodyStrong.font());
    connect(m_skipButton, &QPushButton::clicked, this, [this]() { completeOnboarding(); });
    top->addWidget(m_skipButton);

    m_pager = new OnboardingPager(this);
    // Kept apart from the other pages because loadProData hands the names to it once they arrive.
    m_welcome = new OnboardingWelcomePage;
    m_pager->addPage(m_welcome);
    for (const OnboardingFeature &feature : onboardingFeatures())
        m_pager->addPage(new OnboardingFeaturePage(feature));
    auto *last = new OnboardingLastPage;
    connect(last, &OnboardingLastPage::completeRequested, this, [this]() { completeOnboarding(); });
    m_pager->addPage(last);
    // The only place m_currentIndex changes: goNext and goPrevious read it but leave the move to
    // the pager, so the index is always the one the pager reported.
    connect(m_pager, &OnboardingPager::currentIndexChanged, this, &OnboardingScreen::onPageChanged);

    m_footer = new QWidget(this);
    auto *footerColumn = new QWidget(m_footer);
    footerColumn->setMaximumWidth(kFooterWidth);
    auto *footer = new QVBoxLayout(footerColumn);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(24);
    m_dots = new PageDots(kPageCount, footerColumn);
    footer->addWidget(m_dots, 0, Qt::AlignHCenter);
    m_nextButton = new DuruvavActionButton({}, QString(), footerColumn);
    m_nextButton->setObjectName(QStringLiteral("onboardingNextButton"));
    m_nextButton->setFullWidth(true);
    m_nextButton->setFixedHeight(54);
    connect(m_nextButton, &DuruvavActionButton::clicked, this, [this]() { goNext(); });
    footer->addWidget(m_nextButton);
    auto *footerRow = new QHBoxLayout(m_footer);
    footerRow->setContentsMargins(32, 8, 32, 36);
    footerRow->addStretch(1);
    // A stretch of 100 against 1 on each side gives the column nearly the whole row up to its 520
    // maximum; the side stretches then take the rest and keep it centred.
    footerRow->addWidget(footerColumn, 100);
    footerRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addWidget(m_pager, 1);
    layout->addWidget(m_footer);

    // Shortcuts rather than key presses: a focused button would take the arrows for focus moves.
    auto *forward = new QShortcut(QKeySequence(Qt::Key_Right), this);
    forward->setContext(Qt::WidgetWithChildrenShortcut);
    connect(forward, &QShortcut::activated, this, [this]() {
        // Unlike the next button, the right arrow does nothing on the closing page, so a key press
        // cannot leave the introduction.
        if (m_currentIndex < kLastPage)
            goNext();
    });
    auto *backward = new QShortcut(QKeySequence(Qt::Key_Left), this);
    backward->setContext(Qt::WidgetWithChildrenShortcut);
    connect(backward, &QShortcut::activated, this, [this]() { goPrevious(); });

    AppLocalizationsX::onLanguageChanged(this, [this]() { renderTexts(); });
    // Started and not awaited: the coroutine runs until its first suspension, and isLoading()
    // stays true until it ends.
    [[maybe_unused]] auto loading = loadProData();
}

void OnboardingScreen::renderTexts()
{
    m_skipButton->setText(common::skipLabel());
    const QString next = common::nextLabel();
    m_nextButton->setText(next);
    m_nextButton->setAccessibleName(next);
    m_nextButton->update();
}

QCoro::Task<void> OnboardingScreen::loadProData()
{
    // Without a backend (the gallery) or a signed-in user the welcome stays without a name.
    if (!SupabaseConfig::isInitialized() ||
        shared::AuthProvider::instance().currentUserId().isEmpty()) {
        m_loading = false;
        co_return;
    }
    // The screen may be destroyed while the read is awaited; after it resumes, no member is
    // touched until self is checked.
    const QPointer self(this);
    const backend::Outcome<std::optional<shared::ProNames>> names =
        co_await backend::outcomeOf(shared::ProfessionalService::instance().getCurrentNames());
    // The introduction works without the names; the failure is only recorded.
    if (!names.ok())
        logError(QStringLiteral("Onboarding._loadProData"), names.error());
    if (!self)
        co_return;
    // A successful read can still carry no names (an empty optional); then, as after a failure,
    // the welcome page gets the empty strings held from construction.
    if (names.ok() && names.value()) {
        m_firstName = names.value()->firstName;
        m_businessName = names.value()->businessName;
    }
    m_loading = false;
    m_welcome->setNames(m_firstName, m_businessName);
}

void OnboardingScreen::goNext()
{
    // From the closing page the next action completes the introduction; elsewhere it moves one
    // page over kPageMoveMs.
    if (m_currentIndex < kLastPage)
        m_pager->animateTo(m_currentIndex + 1, kPageMoveMs);
    else
        completeOnboarding();
}

void OnboardingScreen::goPrevious()
{
    if (m_currentIndex > 0)
        m_pager->animateTo(m_currentIndex - 1, kPageMoveMs);
}

void OnboardingScreen::completeOnboarding()
{
    // A second request, such as a double click, is dropped once navigation has started.
    if (m_completing)
        return;
    ui::Navigator *root = ui::Navigator::rootOf(this);
    // Outside a navigator the flag stays unset, so a later request can still try.
    if (!root)
        return;
    m_completing = true;
    [[maybe_unused]] auto home = root->replace(routes::kHome);
}

void OnboardingScreen::onPageChanged(int index)
{
    m_currentIndex = index;
    // Widths animate only while the pager is moving; an index reported without a move sets them at
    // once.
    m_dots->setCurrent(index, m_pager->isMoving());
    const bool last = index >= kLastPage;
    // The closing page has its own enter button, so skip, dots and next hide there and come back
    // on going back.
    m_skipButton->setVisible(!last);
    m_footer->setVisible(!last);
}

void OnboardingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Takes focus only when no child holds it, so the arrows work at once without taking focus
    // from a focused child.
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void OnboardingScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
