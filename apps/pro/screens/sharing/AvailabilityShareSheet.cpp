/*
 * A bottom sheet where the pro picks, for one day, whose free slots and which service to share,
 * sees how many free slots that choice has, and then previews or shares the images. The context
 * stays fixed, while m_choice holds the chosen provider, the chosen service and the services
 * offered for that provider. Every change goes through chooseProvider or chooseService, which
 * redraw the pills and call loadSlots. Two generation counters, one for provider service reads and
 * one for slot counts, let a late answer be dropped once the choice has moved on. renderCount
 * turns the loading and failure flags and m_count into the count line and the enabled state of the
 * preview and share buttons.
 */
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/screens/sharing/BlockLabel.h"
#include "apps/pro/screens/sharing/ShareCustomizationSheet.h"
#include "apps/pro/screens/sharing/SharePreviewDialog.h"
#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/catalogue/ServiceLists.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/sharing/ShareLookService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace text = share_sheet_text;
namespace svc = shared::tables::services;

namespace {

constexpr ui::SheetExtent kExtent{0.55, 0.4, 0.9};

// A save callback for the customization sheet: it stores the options, logs a failure under its own
// heading and returns whether the store succeeded.
QCoro::Task<bool> storeOptions(shared::AvailabilityShareOptions options)
{
    const backend::Outcome<void> stored =
        co_await backend::outcomeOf(shared::ShareLookService().saveOptions(options));
    if (!stored.ok())
        logError(QStringLiteral("Apparence de partage : enregistrement impossible"), stored.error());
    co_return stored.ok();
}

// The same as storeOptions, for the saved style presets.
QCoro::Task<bool> storePresets(QList<shared::ShareStylePreset> presets)
{
    const backend::Outcome<void> stored =
        co_await backend::outcomeOf(shared::ShareLookService().savePresets(presets));
    if (!stored.ok())
        logError(QStringLiteral("Styles de partage : enregistrement impossible"), stored.error());
    co_return stored.ok();
}

// Prepares the images of the choice, then previews them (sharing only when the pro asks) or
// shares them at once; a problem is told over the anchor.
QCoro::Task<void> exportOver(QPointer<QWidget> anchor, shared::AvailabilityShareContext context,
                             shared::AvailabilityShareChoice choice, bool previewFirst)
{
    const ExportOutcome prepared = co_await prepareAvailabilityExport(context, choice);
    // The export reads and draws for a while, and the anchor may be gone by then; in that case
    // nothing is shown.
    if (!anchor)
        co_return;
    if (!prepared.problem.isEmpty()) {
        // A problem is only a warning: nothing is shared and nothing else changes.
        ui::Presenter(anchor).showSnackBar(prepared.problem, ui::SnackTone::Warning);
        co_return;
    }
    if (previewFirst) {
        const bool share = co_await SharePreviewDialog::ask(anchor, prepared.images);
        // Checked again after the dialog, because its answer may arrive after the anchor is
        // destroyed; a refusal also ends here.
        if (!anchor || !share)
            co_return;
    }
    co_await shareExport(anchor, prepared.images);
}

QCoro::Task<QVariantList> readOwnServices(QString professionalId)
{
    // The default services reader: a staff member's own catalogue, by id.
    co_return co_await shared::ServiceCatalogueService().servicesOf(std::move(professionalId));
}

} // namespace

AvailabilityShareSheet::AvailabilityShareSheet(shared::AvailabilityShareContext context,
                                               QWidget *opener, Readers readers, QWidget *parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_opener(opener)
    , m_reader(readers.slots ? std::move(readers.slots) : SlotReader(&readShareSlots))
    , m_servicesReader(readers.services ? std::move(readers.services)
                                        : ServicesReader(&readOwnServices))
    , m_dayLabel(text::dayLabel(m_context.day))
{
    setObjectName(QStringLiteral("availabilityShareSheet"));
    // Until a staff member is chosen, the services offered are those of the context.
    m_choice.offered = m_context.services;
    const st::SharingStyle &style = st::sharing;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.padding);
    column->setSpacing(style.sectionGap);
    auto *header = new SheetHeader(this);
    header->setTitle(share_sheet_text::shareAvailabilityTitle());
    column->addWidget(header);
    auto *day = new QLabel(m_dayLabel, this);
    day->setObjectName(QStringLiteral("shareSheetDay"));
    day->setFont(style.dayLabel.font());
    column->addWidget(day);

    // The choices scroll when the sheet is low; the title and the two actions stay.
    QScrollArea *scroll = sheetScrollArea(this);
    auto *body = new QWidget;
    auto *middle = new QVBoxLayout(body);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(style.sectionGap);
    m_providerBlock = new QWidget(body);
    auto *providers = new QVBoxLayout(m_providerBlock);
    providers->setContentsMargins(0, 0, 0, 0);
    providers->setSpacing(style.labelGap);
    providers->addWidget(sharingBlockLabel(common::providerLabel(), m_providerBlock));
    auto *providerPills = new QWidget(m_providerBlock);
    m_providerFlow = new FlowLayout(style.chipGap, style.chipGap, providerPills);
    providers->addWidget(providerPills);
    middle->addWidget(m_providerBlock);

    auto *services = new QWidget(body);
    auto *serviceColumn = new QVBoxLayout(services);
    serviceColumn->setContentsMargins(0, 0, 0, 0);
    serviceColumn->setSpacing(style.labelGap);
    serviceColumn->addWidget(sharingBlockLabel(common::serviceLabel(), services));
    auto *servicePills = new QWidget(services);
    m_serviceFlow = new FlowLayout(style.chipGap, style.chipGap, servicePills);
    serviceColumn->addWidget(servicePills);
    // A staff member's services that could not be read: nothing is offered until they are.
    m_servicesError = new LoadErrorView(
        [this] {
            // The retry runs the whole provider choice again with the current provider id, which
            // clears the chosen service and reads the services again.
            [[maybe_unused]] QCoro::Task<void> again = chooseProvider(m_choice.providerId);
        },
        true, services);
    m_servicesError->setObjectName(QStringLiteral("shareServicesError"));
    m_servicesError->hide();
    serviceColumn->addWidget(m_servicesError);
    middle->addWidget(services);

    m_countLine = new QLabel(body);
    m_countLine->setObjectName(QStringLiteral("shareSlotCount"));
    m_countLine->setFont(style.countLine.font());
    m_countLine->setWordWrap(true);
    middle->addWidget(m_countLine);

    m_customize = new DuruvavButton(st::ghostButton, KitIcon::Edit,
                                    share_sheet_text::customiseAppearanceLabel(), body);
    m_customize->setObjectName(QStringLiteral("customizeShareImage"));
    m_customize->setFullWidth(true);
    middle->addWidget(m_customize);
    middle->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(style.chipGap);
    m_preview =
        new DuruvavButton(st::ghostButton, KitIcon::Eye, share_sheet_text::previewLabel(), this);
    m_preview->setObjectName(QStringLiteral("previewShareImages"));
    m_share = new DuruvavButton(st::actionButton, KitIcon::None, common::shareLabel(), this);
    m_share->setObjectName(QStringLiteral("shareImages"));
    actions->addWidget(m_preview, 1);
    actions->addWidget(m_share, 1);
    column->addLayout(actions);

    connect(m_customize, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> opening = openCustomization(); });
    connect(m_preview, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> previewing = preview(); });
    // Sharing needs no coroutine here, because shareNow closes the sheet and hands the export
    // over.
    connect(m_share, &QAbstractButton::clicked, this, [this] { shareNow(); });

    // The tour's steps are built only when asked, so the first step can point at m_customize.
    m_tour = new CoachMarkTour(this, QString(ScreenTours::shareSheet), [this] { return tourSteps(); });
    connect(header, &SheetHeader::helpClicked, m_tour, &CoachMarkTour::replay);

    // The pills are drawn first, then the count starts with the computing text while the slots are
    // read, and the tour may then start over the built sheet.
    renderProviders();
    renderServices();
    [[maybe_unused]] QCoro::Task<void> counting = loadSlots();
    [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();
}

AvailabilityShareSheet *AvailabilityShareSheet::open(QWidget *opener,
                                                     shared::AvailabilityShareContext context,
                                                     Readers readers)
{
    auto *sheet = new AvailabilityShareSheet(std::move(context), opener, std::move(readers));
    // The sheet is made without a parent and given to openDraggableSheet with the fixed extent.
    openDraggableSheet(opener, sheet, kExtent);
    return sheet;
}

void AvailabilityShareSheet::renderProviders()
{
    clearLayout(m_providerFlow);
    m_providerPills.clear();
    // The provider pills show only to an owner who has staff; anyone else shares their own slots,
    // and the block stays hidden.
    const bool offered = m_context.role.isOwner && !m_context.staff.isEmpty();
    m_providerBlock->setVisible(offered);
    if (!offered)
        return;
    // The first entry, with an empty id, stands for the signed-in owner, and choosing it sets an
    // empty providerId.
    QList<shared::ShareProvider> entries{{QString(), QString(), QString()}};
    entries.append(m_context.staff);
    QWidget *holder = m_providerFlow->parentWidget();
    for (const shared::ShareProvider &entry : std::as_const(entries)) {
        const bool self = entry.id.isEmpty();
        const QString label =
            self ? common::meLabel()
                 : (entry.fullName.isEmpty() ? common::employeeLabel() : entry.fullName);
        // The owner's pill is selected when chosenProvider finds no staff member for the choice; a
        // staff pill is selected when its id matches.
        const bool selected = self ? !shared::chosenProvider(m_context, m_choice)
                                   : m_choice.providerId == entry.id;
        auto *pill = new DuruvavPill(label, selected, st::pill.font.size, holder);
        // Object names follow the id, with shareProvider_self for the owner, so each pill can be
        // found by name.
        pill->setObjectName(QStringLiteral("shareProvider_") + (self ? QStringLiteral("self") : entry.id));
        connect(pill, &QAbstractButton::clicked, this, [this, id = entry.id] {
            [[maybe_unused]] QCoro::Task<void> choosing = chooseProvider(id);
        });
        m_providerFlow->addWidget(pill);
        m_providerPills.append(pill);
    }
}

void AvailabilityShareSheet::renderServices()
{
    clearLayout(m_serviceFlow);
    m_servicePills.clear();
    QWidget *holder = m_serviceFlow->parentWidget();
    // A pill is selected when its id equals the chosen service; the empty id belongs to the "all"
    // pill, so a cleared serviceId selects that pill.
    const auto addPill = [this, holder](const QString &label, const QString &id) {
        auto *pill = new DuruvavPill(label, m_choice.serviceId == id, st::pill.font.size, holder);
        pill->setObjectName(QStringLiteral("shareService_") + (id.isEmpty() ? QStringLiteral("every") : id));
        connect(pill, &QAbstractButton::clicked, this, [this, id] {
            [[maybe_unused]] QCoro::Task<void> choosing = chooseService(id);
        });
        m_serviceFlow->addWidget(pill);
        m_servicePills.append(pill);
    };
    // Nothing to choose from: the count line says why.
    if (m_choice.offered.isEmpty())
        return;
    addPill(common::allLabel(), QString());
    for (const QVariant &entry : std::as_const(m_choice.offered)) {
        const QVariantMap service = entry.toMap();
        const QString name = service.value(svc::col::name).toString();
        // An unnamed service still gets a pill, labelled with the generic service text, and it
        // keeps its own id.
        addPill(name.isEmpty() ? common::serviceLabel() : name,
                service.value(svc::col::id).toString());
    }
}

void AvailabilityShareSheet::renderCount()
{
    // Share and preview need a finished count above zero; a failed read, a zero count or a missing
    // count keeps both buttons off.
    const bool ready = !m_loading && m_count && *m_count > 0;
    // Once loading ends, a failed services read replaces the count line with the error view; while
    // loading, the line shows instead.
    m_servicesError->setVisible(!m_loading && m_servicesFailed);
    m_countLine->setVisible(m_loading || !m_servicesFailed);
    // The messages are checked in this order: loading, nothing offered, slot read failed, no slot,
    // then the count. Example: m_count 4 with services offered gives slotCount(4), and both
    // buttons are enabled.
    if (m_loading) {
        m_countLine->setText(share_sheet_text::computingSlotsText());
    } else if (m_choice.offered.isEmpty()) {
        const std::optional<shared::ShareProvider> provider =
            shared::chosenProvider(m_context, m_choice);
        // The first argument is true for the owner's own slots, when no staff member is chosen;
        // otherwise the staff member's name is passed as well.
        m_countLine->setText(
            common::noServiceYetText(!provider, provider ? provider->fullName : QString()));
    } else if (m_failed)
        m_countLine->setText(text::slotsUnreadable());
    else if (!m_count || *m_count == 0)
        m_countLine->setText(text::noSlotsOn(m_dayLabel));
    else
        m_countLine->setText(text::slotCount(*m_count));
    m_preview->setEnabled(ready);
    m_share->setEnabled(ready);
}

QCoro::Task<void> AvailabilityShareSheet::chooseProvider(QString providerId)
{
    QPointer<AvailabilityShareSheet> self(this);
    // This counter marks the newest provider choice for the services read below. Raising
    // m_generation as well makes any slot count still on its way stale.
    const quint64 generation = ++m_providerGeneration;
    ++m_generation; // a count still on its way was for the provider before
    m_choice.providerId = providerId;
    // The service is cleared at each provider change, because the new person may not offer it.
    m_choice.serviceId.clear();
    m_count.reset();
    m_loading = true;
    m_servicesLoading = true;
    m_servicesFailed = false;
    renderProviders();
    renderCount();
    const std::optional<shared::ShareProvider> provider = shared::chosenProvider(m_context, m_choice);
    // The owner keeps the context's services without a read; only a chosen staff member's services
    // are read.
    QVariantList offered = m_context.services;
    if (provider) {
        const backend::Outcome<QVariantList> own =
            co_await backend::outcomeOf(m_servicesReader(provider->id));
        if (!self || generation != m_providerGeneration)
            co_return; // gone, or another provider chosen since
        if (!own.ok()) {
            // Never the salon's services instead: this person may perform none of them.
            logError(QStringLiteral("AvailabilityShareSheet.services"), own.error());
            m_servicesLoading = false;
            m_servicesFailed = true;
            m_loading = false;
            // With nothing offered, loadSlots is not called, and renderCount shows the error view
            // with its retry.
            m_choice.offered.clear();
            m_choice.serviceId.clear();
            renderServices();
            renderCount();
            co_return;
        }
        // What is offered is decided from the person's role, their own services and the salon's
        // services together.
        offered = shared::servicesOfferedFor(provider->role, own.value(), m_context.services);
    }
    m_servicesLoading = false;
    m_choice.offered = offered;
    // A service tapped meanwhile stays chosen only when this person performs it.
    if (!m_choice.serviceId.isEmpty() &&
        !shared::serviceById(m_choice.offered, m_choice.serviceId))
        m_choice.serviceId.clear();
    // loadSlots is awaited last, so its own generation decides whether its count is shown.
    renderServices();
    co_await loadSlots();
}

QCoro::Task<void> AvailabilityShareSheet::chooseService(QString serviceId)
{
    // A tap made while the provider's services are still being read is kept, and it is checked
    // against them when the read ends.
    m_choice.serviceId = serviceId;
    renderServices();
    // While the provider's services are read, their read counts the slots once it ends.
    if (!m_servicesLoading)
        co_await loadSlots();
}

QCoro::Task<void> AvailabilityShareSheet::loadSlots()
{
    QPointer<AvailabilityShareSheet> self(this);
    // Each call takes a new generation, and only the answer of the latest call is shown. Example:
    // calls 5 and 6 are in flight; the answer to 5 arrives after 6 began and is dropped.
    const quint64 generation = ++m_generation;
    m_failed = false;
    m_count.reset();
    // No service, no booking: no slot is counted, so none can be shared.
    if (m_servicesFailed || m_choice.offered.isEmpty()) {
        m_loading = false;
        renderCount();
        co_return;
    }
    m_loading = true;
    renderCount();
    const shared::AvailableSlotsResult slots = co_await m_reader(m_context, m_choice);
    // A destroyed sheet or a newer call ends here without touching the fields.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_failed = slots.failed;
    if (!slots.failed)
        m_count = int(slots.slots.size());
    renderCount();
}

QCoro::Task<void> AvailabilityShareSheet::preview()
{
    QPointer<AvailabilityShareSheet> self(this);
    // The button is off during the export so that a second tap cannot start another one;
    // renderCount afterwards sets it again from the count.
    m_preview->setEnabled(false);
    co_await exportOver(QPointer<QWidget>(this), m_context, m_choice, true);
    if (self)
        renderCount();
}

void AvailabilityShareSheet::shareNow()
{
    // The anchor is the opener, or the parent when there is no opener, because this sheet is
    // finished before the export runs.
    const QPointer<QWidget> anchor = m_opener ? m_opener : QPointer<QWidget>(parentWidget());
    // The context and choice are copied first, so the export does not read the sheet's fields
    // after the layer is finished.
    const shared::AvailabilityShareContext context = m_context;
    const shared::AvailabilityShareChoice choice = m_choice;
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
    [[maybe_unused]] QCoro::Task<void> sharing = exportOver(anchor, context, choice, false);
}

QCoro::Task<void> AvailabilityShareSheet::openCustomization()
{
    QPointer<AvailabilityShareSheet> self(this);
    // The button is off while the look and photo are read, so one tap opens one customization
    // sheet; it is enabled again on each path that goes on.
    m_customize->setEnabled(false);
    const backend::Outcome<shared::ShareLook> look = co_await backend::outcomeOf(
        shared::ShareLookService().load(m_context.role.ownerId));
    if (!self)
        co_return;
    if (!look.ok()) {
        logError(QStringLiteral("AvailabilityShareSheet.look"), look.error());
        m_customize->setEnabled(true);
        ui::Presenter(this).showSnackBar(share_sheet_text::appearanceNotReadText(),
                                         ui::SnackTone::Danger);
        co_return;
    }
    // Here the photo is read whatever showLogo says, unlike in the export.
    const QByteArray logo = co_await shareLogoBytes(look.value().photoUrl);
    if (!self)
        co_return;
    m_customize->setEnabled(true);
    const QString businessName = look.value().businessName;
    ShareCustomizationSheet::Setup setup;
    // This uses the same fallback name as the export, so the customization starts from the options
    // the export would use.
    setup.options =
        look.value().optionsOr(businessName.isEmpty() ? text::defaultBusinessName() : businessName);
    setup.logo = logo;
    setup.brandAccent = look.value().brandAccent;
    setup.presets = look.value().presets;
    // The customization sheet stores its changes through these callbacks, and a failed store is
    // logged by storeOptions or storePresets.
    setup.saveOptions = &storeOptions;
    setup.savePresets = &storePresets;
    ShareCustomizationSheet::open(this, std::move(setup));
}

QList<CoachMarkStep> AvailabilityShareSheet::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::shareSheet);
    // The shared tour's first step is pointed at this sheet's customize button; when there are no
    // steps, nothing is set.
    if (!steps.isEmpty())
        steps[0].target = CoachMarkStep::widget(m_customize);
    return steps;
}

} // namespace brisq::app
