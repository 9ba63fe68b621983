/*
 * Runs the relation screen's lifecycle. The bar and a LoadStates body are built first, then the
 * salon's loyalty tiers are read, and the two forms are built and handed to the body only when
 * that read succeeds. Both forms sit in one stack and stay alive, and selectTab switches the tab
 * row and the stack together. showState maps the loading and failed flags, and whether content was
 * built, to the loader, the error view or the forms. The preview constructor never touches a
 * service and builds from the data it is given.
 */
#include "apps/pro/screens/relation/RelationScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/screens/relation/CampaignForm.h"
#include "apps/pro/screens/relation/ExclusiveSlotForm.h"
#include "apps/pro/theme/RelationStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/BackTitleBar.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app::relation {

namespace {

// These keys are shared by the tab row and selectTab: a changed value equal to kSlotTab picks the
// slot form, and any other value picks the offer form.
const QString kOfferTab = QStringLiteral("offer");
const QString kSlotTab = QStringLiteral("slot");

} // namespace

RelationScreen::RelationScreen(QWidget *parent)
    : RelationScreen(&shared::RelationService::instance(), parent)
{
}

RelationScreen::RelationScreen(const shared::RelationService *service, QWidget *parent)
    : QWidget(parent)
    , m_service(service)
{
    // The body has to exist before the read starts, because loadTiers shows its state at once.
    build();
    [[maybe_unused]] QCoro::Task<void> loading = loadTiers();
}

RelationScreen::RelationScreen(RelationPreview preview, QWidget *parent)
    : QWidget(parent)
    , m_service(nullptr)
    , m_tiers(std::move(preview.tiers))
    , m_loading(false)
    , m_failed(preview.failed)
    , m_slotTab(preview.slotTab)
{
    build();
    // A failed preview builds no forms, so showState falls through to the error view.
    if (!m_failed) {
        buildForms();
        m_campaign->present(preview.audienceSize, std::move(preview.history));
    }
    showState();
}

void RelationScreen::build()
{
    setObjectName(QStringLiteral("relationScreen"));
    QHBoxLayout *bar = backTitleBar(this, [] { return relationTitle(); }, st::relation.barMargins,
                                    QStringLiteral("relationBack"));

    // The error view's retry starts another read of the tiers.
    m_body = new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = loadTiers(); },
                            false, this);
    m_body->errorView()->setObjectName(QStringLiteral("relationError"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_body, 1);
}

void RelationScreen::buildForms()
{
    auto *content = new QWidget(m_body);
    content->setObjectName(QStringLiteral("relationContent"));
    auto *column = new QWidget(content);
    column->setMaximumWidth(st::relation.contentWidth);
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(column);

    m_tabs = new DuruvavTabs({{kOfferTab, offerTabLabel()}, {kSlotTab, slotTabLabel()}},
                             m_slotTab ? kSlotTab : kOfferTab, column);
    m_tabs->setObjectName(QStringLiteral("relationTabs"));
    auto *divider = new QFrame(column);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("relationDivider"));
    m_forms = new QStackedWidget(column);
    m_campaign = new CampaignForm(m_service, m_tiers, m_forms);
    m_slot = new ExclusiveSlotForm(m_service, m_tiers, m_forms);
    m_slot->setZone(salonZone(QStringLiteral("RelationScreen")));
    m_forms->addWidget(m_campaign);
    m_forms->addWidget(m_slot);
    // The stack starts on the same side as the tab row, since both are driven by m_slotTab.
    m_forms->setCurrentWidget(m_slotTab ? static_cast<QWidget *>(m_slot) : m_campaign);
    connect(m_tabs, &DuruvavChoiceRow::changed, this,
            [this](const QString &value) { selectTab(value == kSlotTab); });
    AppLocalizationsX::onLanguageChanged(m_tabs, [this] {
        // The tab labels follow the language; the choice row is rebuilt with the same selection.
        const QList<KitButton *> buttons = m_tabs->buttons();
        if (buttons.size() == 2) {
            buttons.at(0)->setText(offerTabLabel());
            buttons.at(1)->setText(slotTabLabel());
        }
    });

    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_tabs);
    stack->addWidget(divider);
    stack->addWidget(m_forms, 1);
    m_body->setContent(content);
}

void RelationScreen::selectTab(bool slot)
{
    // The choice is stored even before the forms exist, so buildForms later opens on the chosen
    // tab.
    m_slotTab = slot;
    if (!m_tabs)
        return;
    m_tabs->setSelected(slot ? kSlotTab : kOfferTab);
    m_forms->setCurrentWidget(slot ? static_cast<QWidget *>(m_slot) : m_campaign);
}

void RelationScreen::showState()
{
    // When nothing is loading but no content was ever built, the forms are missing, and the error
    // view shows just as it does after a failed read.
    if (m_loading)
        m_body->showLoading();
    else if (m_failed || !m_body->content())
        m_body->showError();
    else
        m_body->showContent();
}

QCoro::Task<void> RelationScreen::loadTiers()
{
    // Without a service (the preview), or while a read is already in flight, the current state is
    // left untouched.
    if (!m_service || m_reading)
        co_return;
    QPointer<RelationScreen> self(this);
    m_reading = true;
    m_loading = true;
    m_failed = false;
    showState();
    const backend::Outcome<QList<shared::LoyaltyTier>> tiers =
        co_await backend::outcomeOf(m_service->tiers());
    // The screen may be destroyed during the await; the QPointer then turns null and nothing is
    // touched.
    if (!self)
        co_return;
    m_reading = false;
    m_loading = false;
    if (tiers.ok()) {
        m_tiers = tiers.value();
        buildForms();
        m_campaign->start();
    } else {
        logError(QStringLiteral("Relation : erreur chargement paliers"), tiers.error());
        m_failed = true;
    }
    showState();
    // Emitted after every read that reached an answer, whether success or failure, but not on the
    // early returns.
    Q_EMIT tiersSettled();
}

} // namespace brisq::app::relation
