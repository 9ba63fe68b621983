/*
 * Loads the salon's loyalty settings, keeps them as an editable copy (m_state) beside the loaded
 * baseline, and writes the whole copy back on save. load() runs the read under a ten-second limit,
 * then showLoaded() builds the form; each control writes into m_state and calls edited(), which
 * recomputes the unsaved banner, the selected type card and the help button from that state. The
 * mode-dependent sections come from renderMode(). save() checks, writes, moves the baseline to
 * what was written and closes the page, while the leave guard asks before discarding a state that
 * differs from the baseline.
 */
#include "apps/pro/screens/loyalty/LoyaltySettingsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/ChoiceCard.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/screens/loyalty/LoyaltyTiersSection.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/ScrollIntoView.h"
#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/common/Timeout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace brisq::app::loyalty {

namespace {

// These labels go to logError so that load failures and save failures can be told apart in the
// log.
const QString kLoadLabel = QStringLiteral("Fidélité : erreur chargement des réglages");
const QString kSaveLabel = QStringLiteral("Fidélité : erreur enregistrement des réglages");
// Only the load is limited; the save below is awaited without a limit.
constexpr std::chrono::seconds kLoadLimit{10};

// The visit card's line with the programme's own count of visits.
QString visitsCardText(int visits)
{
    // arg() fills the text's placeholder with the count, so a programme of 10 visits shows 10 on
    // the card.
    return loyalty::rewardEveryText().arg(visits);
}

QCoro::Task<shared::LoyaltySettingsEditing> readEditing()
{
    // The default load source, with a fresh service for each call.
    return shared::LoyaltySettingsService().loadForEditing();
}

QCoro::Task<void> writeSettings(QString ownerId, shared::LoyaltySettings settings,
                                shared::LoyaltyLanguage language)
{
    return shared::LoyaltySettingsService().save(std::move(ownerId), std::move(settings), language);
}

QCoro::Task<shared::LoyaltySettingsEditing>
limited(std::function<QCoro::Task<shared::LoyaltySettingsEditing>()> load)
{
    // Whichever load source is set, default or injected, goes through the same ten-second limit on
    // the shared Clock.
    return backend::withTimeout<shared::LoyaltySettingsEditing>(load(), kLoadLimit,
                                                                backend::Clock::instance());
}

} // namespace

// Missing sources fall back to the service-backed defaults, so either one can be replaced alone.
// The tour builds its steps lazily through tourSteps(), so they point at the widgets of the form
// current when it runs. The constructor ends by starting the first load.
LoyaltySettingsScreen::LoyaltySettingsScreen(Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_sources{sources.load
                    ? std::move(sources.load)
                    : std::function<QCoro::Task<shared::LoyaltySettingsEditing>()>(&readEditing),
                sources.save ? std::move(sources.save) : &writeSettings}
    , m_pages(new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, false,
                             this))
    , m_help(replayHelpButton(this))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::loyaltySettings),
                               [this] { return tourSteps(); }))
{
    setObjectName(QStringLiteral("loyaltySettingsScreen"));
    m_pages->errorView()->setObjectName(QStringLiteral("loyaltySettingsError"));
    m_help->setObjectName(QStringLiteral("loyaltySettingsHelp"));
    // The help button stays hidden until edited() shows it on a loaded visits-mode form.
    m_help->hide();
    connect(m_help, &QAbstractButton::clicked, m_tour, &CoachMarkTour::replay);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(loyaltyAppBar(
        common::loyaltyProgrammeLabel(),
        [this] {
            // Back goes through maybePop so that the leave guard set below can ask about unsaved
            // changes first.
            if (ui::Navigator *navigator = ui::Navigator::of(this)) {
                [[maybe_unused]] QCoro::Task<bool> leaving = navigator->maybePop();
            }
        },
        m_help, this));
    column->addWidget(m_pages, 1);
    ui::LeaveGuard::set(this, [this] { return mayLeave(); });
    [[maybe_unused]] QCoro::Task<void> first = load();
}

ChoiceCard *LoyaltySettingsScreen::typeCard(bool points) const
{
    return points ? m_pointsCard : m_visitsCard;
}

bool LoyaltySettingsScreen::isDirty() const
{
    // Without a baseline (before the first successful load) nothing counts as dirty, so a loading
    // or failed screen never asks before leaving.
    return m_baseline && *m_baseline != m_state;
}

QCoro::Task<void> LoyaltySettingsScreen::load()
{
    // self becomes null if the screen is destroyed during the await; members are only touched
    // after checking it.
    QPointer<LoyaltySettingsScreen> self(this);
    m_loading = true;
    m_loadFailed = false;
    m_help->hide();
    m_pages->showLoading();
    const backend::Outcome<shared::LoyaltySettingsEditing> loaded =
        co_await backend::outcomeOf(limited(m_sources.load));
    if (!self)
        co_return;
    m_loading = false;
    if (!loaded.ok()) {
        // The error page replaces the loading page, and its retry calls load() again.
        logError(kLoadLabel, loaded.error());
        m_loadFailed = true;
        m_pages->showError();
        co_return;
    }
    m_ownerId = loaded.value().ownerId;
    m_state = loaded.value().settings;
    m_services = loaded.value().services;
    // The baseline is a copy of what was just loaded, so isDirty() stays false until the first
    // edit.
    m_baseline = m_state;
    showLoaded();
    // The tour is offered only when the loaded programme is in visits mode. The await keeps load()
    // from finishing until maybeStart() has.
    if (!m_state.pointsMode())
        co_await m_tour->maybeStart();
}

void LoyaltySettingsScreen::showLoaded()
{
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    auto *formPage = new QWidget(m_pages);
    auto *page = new QVBoxLayout(formPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_banner =
        themedLabel(loyalty::clickSaveHint(), style.banner, &AppThemeColors::textPrimary, formPage);
    m_banner->setObjectName(QStringLiteral("loyaltyUnsavedBanner"));
    m_banner->setWordWrap(true);
    m_banner->setContentsMargins(style.bannerPadding);
    m_banner->setAutoFillBackground(true);
    // autoFillBackground paints the palette's Window colour; resetting it on each theme change
    // keeps the banner's background on the current theme's accent container.
    kit::onThemeChanged(m_banner, [banner = m_banner] {
        QPalette palette = banner->palette();
        palette.setColor(QPalette::Window, AppThemeColors::of(banner).accentContainer);
        banner->setPalette(palette);
    });
    page->addWidget(m_banner);
    QScrollArea *scroll = sheetScrollArea(formPage);
    auto *holder = new QWidget;
    holder->setMaximumWidth(style.maxContentWidth);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(style.listPadding);
    column->setSpacing(style.sectionGap);
    scroll->setWidget(holder);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    page->addWidget(scroll, 1);

    DuruvavSwitchRow::Options active;
    active.icon = KitIcon::StarFilled;
    active.title = loyalty::activateProgrammeTitle();
    active.subtitle = loyalty::activateProgrammeHint();
    active.value = m_state.active;
    active.onChanged = [this](bool on) {
        m_state.active = on;
        edited();
    };
    m_active = new DuruvavSwitchRow(active, holder);
    m_active->setObjectName(QStringLiteral("loyaltyActiveSwitch"));
    column->addWidget(m_active);

    auto *type = new QWidget(holder);
    auto *typeColumn = new QVBoxLayout(type);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(style.contentGap);
    typeColumn->addWidget(
        loyaltyHeading(loyalty::programmeTypeHeading(), loyalty::programmeTypeHint(), type));
    auto *cards = new QHBoxLayout;
    cards->setSpacing(style.cardGap);
    m_visitsCard =
        new ChoiceCard(loyalty::visitCardLabel(), visitsCardText(m_state.visitsRequired), type);
    m_pointsCard =
        new ChoiceCard(loyalty::loyaltyPointsLabel(), loyalty::pointsBySpendHint(), type);
    // One loop wires both cards: typeCard(false) is the visits card, typeCard(true) the points
    // card.
    for (const bool points : {false, true}) {
        ChoiceCard *card = typeCard(points);
        card->setObjectName(points ? QStringLiteral("loyaltyPointsCard")
                                   : QStringLiteral("loyaltyVisitsCard"));
        connect(card, &QAbstractButton::clicked, this, [this, points] {
            // Clicking the card already selected changes nothing, so there is no rebuild and no
            // edit.
            if (m_state.pointsMode() == points)
                return;
            m_state.setPointsMode(points);
            renderMode();
            // The tiers section renders again from m_state, whose mode has just changed.
            m_tiers->render();
            edited();
        });
        cards->addWidget(card, 1);
    }
    typeColumn->addLayout(cards);
    column->addWidget(type);

    auto *modeHolder = new QWidget(holder);
    m_modeBox = new QVBoxLayout(modeHolder);
    m_modeBox->setContentsMargins(0, 0, 0, 0);
    m_modeBox->setSpacing(style.sectionGap);
    column->addWidget(modeHolder);

    // The tiers section gets a pointer to m_state, edits it in place and reports each change
    // through edited().
    m_tiers = new LoyaltyTiersSection(&m_state, [this] { edited(); }, holder);
    column->addWidget(m_tiers);

    m_save = new DuruvavPrimaryButton(common::saveLabel(), {}, holder);
    m_save->setObjectName(QStringLiteral("loyaltySave"));
    m_save->setFixedHeight(style.saveHeight);
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = save(); });
    column->addWidget(m_save);
    column->addStretch(1);

    // renderMode() needs m_modeBox, made above. edited() runs last because it reads both type
    // cards and sets the banner and help button for the fresh form.
    renderMode();
    m_pages->setContent(formPage);
    m_pages->showContent();
    edited();
}

void LoyaltySettingsScreen::edited()
{
    // m_banner is null until the first form is built. The type cards below are not checked, so
    // edited() must only run once showLoaded() has made them.
    if (m_banner)
        m_banner->setVisible(isDirty());
    const bool points = m_state.pointsMode();
    m_visitsCard->setSubtitle(visitsCardText(m_state.visitsRequired));
    m_visitsCard->setSelected(!points);
    m_pointsCard->setSelected(points);
    // Help is shown only on a loaded form in visits mode, the same case in which load() offers the
    // tour.
    m_help->setVisible(!m_loading && !m_loadFailed && !points);
}

QList<CoachMarkStep> LoyaltySettingsScreen::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::loyaltySettings);
    // Steps are matched to these widgets in order, up to the shorter of the two lists. With five
    // steps, for example, the fifth keeps the target ScreenTours gave it.
    const QList<QWidget *> targets{m_active, m_visitsBlock, m_countingBlock, m_rewardsBlock};
    for (int i = 0; i < steps.size() && i < targets.size(); ++i) {
        steps[i].target = CoachMarkStep::widget(targets.at(i));
        // A QPointer, so a target deleted by a rebuild before its step shows is skipped rather
        // than scrolled to.
        steps[i].onBeforeShow = [target = QPointer<QWidget>(targets.at(i))] {
            if (target)
                scrollIntoView(target);
        };
    }
    return steps;
}

QCoro::Task<void> LoyaltySettingsScreen::save()
{
    // A save is ignored while another runs, or while no loaded form exists.
    if (m_saving || m_loading || m_loadFailed)
        co_return;
    // Any problem found in the current state is shown as a danger snackbar, and nothing is
    // written.
    if (const std::optional<shared::LoyaltyProblem> problem = shared::loyaltySaveProblem(m_state)) {
        ui::Presenter(this).showSnackBar(loyaltyProblemText(*problem), ui::SnackTone::Danger);
        co_return;
    }
    QPointer<LoyaltySettingsScreen> self(this);
    m_saving = true;
    m_save->setLoading(true);
    m_save->setEnabled(false);
    // The state is copied as it stands when the write starts. Edits made during the await stay in
    // m_state, and because the baseline becomes this copy, they still count as unsaved.
    const shared::LoyaltySettings written = m_state;
    const backend::Outcome<void> saved = co_await backend::outcomeOf(
        m_sources.save(m_ownerId, written, currentLoyaltyLanguage()));
    if (!self)
        co_return;
    m_saving = false;
    m_save->setLoading(false);
    m_save->setEnabled(true);
    if (!saved.ok()) {
        logError(kSaveLabel, saved.error());
        // A refusal gets its own note. Any other failure shows the generic error title followed by
        // its reason.
        const QString text =
            saved.errorAs<shared::LoyaltySettingsRefusedError>()
                ? loyalty::ownerOnlyProgrammeNote()
                : common::errorTitle() + QStringLiteral(" : ") + failureReason(saved.error());
        ui::Presenter(this).showSnackBar(text, ui::SnackTone::Danger);
        co_return;
    }
    // The baseline moves only on success. After a failure the changes stay dirty, and the leave
    // guard still asks.
    m_baseline = written;
    // edited() runs before close(), so the banner is hidden and isDirty() is false when the page
    // goes.
    edited();
    ui::Presenter(this).showSnackBar(loyalty::programmeSavedText(), ui::SnackTone::Success);
    close();
}

QCoro::Task<bool> LoyaltySettingsScreen::mayLeave()
{
    if (!isDirty())
        co_return true;
    // The answer of the discard confirmation decides whether the page may be left.
    co_return co_await confirmDiscardChanges(this);
}

void LoyaltySettingsScreen::close()
{
    // A screen shown in a Layer finishes it; otherwise it is popped from the Navigator. With
    // neither present, nothing happens.
    if (ui::Layer *layer = ui::Layer::of(this)) {
        layer->finish();
        return;
    }
    if (ui::Navigator *navigator = ui::Navigator::of(this))
        navigator->pop();
}

} // namespace brisq::app::loyalty
