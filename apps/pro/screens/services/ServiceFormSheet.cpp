/*
 * Builds, shows and saves the bottom sheet for creating or editing a service. The constructor lays
 * out a header, an error band, a scrolling body of eleven sections and a save button, runs
 * render(), and then starts the deposit-permission load, the group-name load and the tour as
 * detached coroutines. Every change that affects what is shown goes through edit(), which changes
 * m_draft and then calls render(). m_baseline holds the draft as it was loaded or last written.
 * save() checks the visible fields first, then the whole draft, and only then writes, calls
 * onSaved and closes the layer.
 */
#include "apps/pro/screens/services/ServiceFormSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/ScrollIntoView.h"
#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LeaveGuard.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

constexpr ui::SheetExtent kExtent{0.92, 0.6, 0.95};
// Duration of the animated scroll to the top that showBannerError() plays.
constexpr int kScrollMs = 300;

// Labels passed to logError, so each failure can be told apart in the log.
const QString kGroupsLabel = QStringLiteral("Erreur chargement groupes de services");
const QString kRoleLabel = QStringLiteral("ServiceForm.checkRole");
const QString kSaveLabel = QStringLiteral("ServiceForm.save");

QCoro::Task<bool> readDepositPermission(backend::SupabaseClient *client)
{
    // A failed read reaches the form, which says so: it is not a refusal.
    const std::optional<shared::RoleInfo> role = co_await shared::fetchRole(client);
    // If no role comes back, the result is false, so deposits stay off. Only a role that
    // mayManageDeposits accepts gives true.
    co_return role && shared::mayManageDeposits(*role);
}

QCoro::Task<QStringList> readGroupNames(backend::SupabaseClient *client)
{
    // Hands back the catalogue service's task as it is. This function is not itself a coroutine.
    return shared::ServiceCatalogueService(client).myGroupNames();
}

} // namespace

ServiceFormSheet::Sources ServiceFormSheet::Sources::readingThrough(backend::SupabaseClient *client)
{
    // Binds both sources to one client. The constructor uses this with a null client for any
    // source left empty.
    return {[client] { return readDepositPermission(client); },
            [client] { return readGroupNames(client); }};
}

// An empty service map gives a fresh draft. m_baseline starts as a copy of m_draft, so a sheet
// that was just opened has no unsaved changes. m_body is created without a parent, and setWidget()
// later reparents it under the scroll area.
ServiceFormSheet::ServiceFormSheet(QVariantMap service, std::function<void()> onSaved,
                                   Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_onSaved(std::move(onSaved))
    , m_sources{sources.mayManageDeposits ? std::move(sources.mayManageDeposits)
                                          : Sources::readingThrough(nullptr).mayManageDeposits,
                sources.groupNames ? std::move(sources.groupNames)
                                   : Sources::readingThrough(nullptr).groupNames}
    , m_draft(service.isEmpty() ? shared::ServiceDraft() : shared::serviceDraftOf(service))
    , m_baseline(m_draft)
    , m_header(new SheetHeader(this))
    , m_errorBand(new SheetError(QString(), this))
    , m_scroll(sheetScrollArea(this))
    , m_body(new QWidget)
    , m_save(new DuruvavPrimaryButton(services::saveServiceLabel(), KitIcon::None, this))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::serviceForm),
                               [this] { return tourSteps(); }))
{
    setObjectName(QStringLiteral("serviceFormSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::services.padding);
    column->setSpacing(st::services.rowGap);
    m_header->setTitle(title());
    column->addWidget(m_header);
    m_errorBand->setObjectName(QStringLiteral("serviceFormError"));
    m_errorBand->hide();
    column->addWidget(m_errorBand);

    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(st::services.sectionGap);
    // The build methods use m_body as parent and fill the section members. This must happen before
    // render(), because the render methods dereference those members. The order of this list is
    // the order that scrollToSection() indexes.
    m_sections = {buildIdentity(), buildPrice(),    buildTexts(),    buildQuestionnaire(),
                  buildDuration(), buildWeekdays(), buildPromotion(), buildSessions(),
                  buildQuantity(), buildGroupBooking(), buildDeposit()};
    for (QWidget *section : m_sections)
        body->addWidget(section);
    body->addStretch(1);
    m_scroll->setWidget(m_body);
    column->addWidget(m_scroll, 1);

    m_save->setObjectName(QStringLiteral("serviceFormSave"));
    m_save->setMinimumHeight(st::services.saveHeight);
    column->addWidget(m_save);
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = save(); });
    connect(m_header, &SheetHeader::helpClicked, m_tour, &CoachMarkTour::replay);
    // Leaving the sheet first awaits mayLeave(), which may ask before unsaved changes are dropped.
    ui::LeaveGuard::set(this, [this] { return mayLeave(); });
    // render() runs before the loads start, so the form shows the draft at once. The loads then
    // redraw only their own parts.
    render();
    [[maybe_unused]] QCoro::Task<void> role = loadRole();
    [[maybe_unused]] QCoro::Task<void> groups = loadGroups();
    [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();
}

ServiceFormSheet *ServiceFormSheet::open(QWidget *context, QVariantMap service,
                                         std::function<void()> onSaved, Sources sources)
{
    auto *sheet = new ServiceFormSheet(std::move(service), std::move(onSaved), std::move(sources));
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

ServiceFormSheet *ServiceFormSheet::openReadOnly(QWidget *context, QVariantMap service,
                                                 Sources sources)
{
    // No onSaved callback is passed, and showReadOnly() runs before the sheet is opened.
    auto *sheet = new ServiceFormSheet(service, {}, std::move(sources));
    sheet->showReadOnly(service);
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

void ServiceFormSheet::showReadOnly(const QVariantMap &service)
{
    // m_readOnly makes save() do nothing and makes tourSteps() return no steps.
    m_readOnly = true;
    m_header->setTitle(services::serviceNameText(service));
    m_header->helpButton()->hide(); // the tour teaches changes this form cannot make
    QLabel *reason = noteLabel(services::salonServiceReadOnlyText(), this);
    reason->setObjectName(QStringLiteral("serviceFormReadOnly"));
    if (auto *column = qobject_cast<QBoxLayout *>(layout()))
        column->insertWidget(column->indexOf(m_header) + 1, reason);
    // Disabling the body disables every input in all sections at once.
    m_body->setEnabled(false);
    m_save->hide();
}

QString ServiceFormSheet::title() const
{
    // The title depends on whether the draft is new, so it is worked out from the draft and not
    // stored.
    return m_draft.isNew() ? common::newServiceLabel() : services::editServiceTitle();
}

void ServiceFormSheet::scrollToSection(int index)
{
    // value() returns null for an index outside the list, so an unknown index does nothing.
    if (QWidget *section = m_sections.value(index)) {
        // adjustSize() brings the body's geometry up to date before the section's offset is read
        // and used as the scroll position.
        m_body->adjustSize();
        m_scroll->verticalScrollBar()->setValue(section->mapTo(m_body, QPoint(0, 0)).y());
    }
}

void ServiceFormSheet::edit(const std::function<void(shared::ServiceDraft &)> &change)
{
    // This is the single path for changes that affect what is shown. A change made to m_draft
    // without it stays invisible until the next render().
    change(m_draft);
    render();
}

QCoro::Task<void> ServiceFormSheet::loadRole()
{
    QPointer<ServiceFormSheet> self(this);
    // The QPointer checks that the sheet still exists after the await, because it may be closed
    // while the read is pending.
    const backend::Outcome<bool> permitted =
        co_await backend::outcomeOf(m_sources.mayManageDeposits());
    if (!self)
        co_return;
    // On a failed read, m_roleKnown and m_mayManageDeposits keep their previous values, and
    // m_roleFailed records the failure. renderDeposit() runs in both cases.
    m_roleFailed = !permitted.ok();
    if (permitted.ok()) {
        m_mayManageDeposits = permitted.value();
        m_roleKnown = true;
    } else {
        logError(kRoleLabel, permitted.error());
    }
    renderDeposit();
}

QCoro::Task<void> ServiceFormSheet::loadGroups()
{
    QPointer<ServiceFormSheet> self(this);
    const backend::Outcome<QStringList> names =
        co_await backend::outcomeOf(m_sources.groupNames());
    if (!self)
        co_return;
    // A failed reload keeps the names from the last successful load, and renderGroupPills() shows
    // the error view as well.
    m_groupsFailed = !names.ok();
    if (names.ok())
        m_groups = names.value();
    else
        logError(kGroupsLabel, names.error()); // the choices shown stay, under the failure
    renderGroupPills();
}

void ServiceFormSheet::setError(const QString &error)
{
    m_error = error;
    m_errorBand->setMessage(error);
    // An empty message clears the error and hides the band.
    m_errorBand->setVisible(!error.isEmpty());
}

void ServiceFormSheet::showBannerError(const QString &error)
{
    setError(error);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // The animation is parented to the scroll bar and deletes itself when it stops. It moves the
    // bar from its current value to the top, where the error band can be seen.
    auto *move = new QPropertyAnimation(bar, "value", bar);
    move->setDuration(kScrollMs);
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->setStartValue(bar->value());
    move->setEndValue(0);
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<void> ServiceFormSheet::save()
{
    // While a save is pending or the sheet is read-only, a click does nothing. This prevents a
    // second write.
    if (m_saving || m_readOnly)
        co_return;
    setError(QString());
    // The first refused field is brought into view: the price may lie below the fold.
    DuruvavTextField *firstRefused = nullptr;
    // Every visible field is validated, not only the first one, so each field shows its own
    // message. Fields that have no input in m_fields are skipped. Of the refused fields, the one
    // closest to the top of the body is kept.
    for (shared::ServiceField field : shared::visibleFields(m_draft)) {
        DuruvavTextField *input = m_fields.value(field);
        if (!input || input->validate())
            continue;
        if (!firstRefused || input->mapTo(m_body, QPoint(0, 0)).y() <
                                 firstRefused->mapTo(m_body, QPoint(0, 0)).y())
            firstRefused = input;
    }
    if (firstRefused) {
        m_scroll->ensureWidgetVisible(firstRefused, 0, st::services.sectionGap);
        firstRefused->editor()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // Problems that belong to the draft as a whole, and not to one field, go to the banner.
    // Nothing is written.
    if (const std::optional<shared::DraftProblem> problem = shared::firstDraftProblem(m_draft)) {
        showBannerError(draftProblemMessage(*problem));
        co_return;
    }
    QPointer<ServiceFormSheet> self(this);
    m_saving = true;
    m_save->setLoading(true);
    // The copy is taken before the await. Edits made while the write is in flight stay unsaved,
    // and m_baseline does not absorb them.
    const shared::ServiceDraft written = m_draft;
    const backend::Outcome<void> saved =
        co_await backend::outcomeOf(shared::ServiceCatalogueService().save(written));
    if (!self)
        co_return;
    m_saving = false;
    m_save->setLoading(false);
    if (!saved.ok()) {
        logError(kSaveLabel, saved.error());
        showBannerError(saveFailureMessage(saved.error()));
        co_return;
    }
    // m_baseline now matches what was written, so mayLeave() no longer asks before closing.
    m_baseline = written;
    if (m_onSaved)
        m_onSaved();
    // The existence check is repeated because m_onSaved may have closed or destroyed the sheet.
    if (!self)
        co_return;
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

QCoro::Task<bool> ServiceFormSheet::mayLeave()
{
    // With no unsaved changes, leaving is allowed at once. Otherwise the discard dialog decides.
    if (!isDirty())
        co_return true;
    co_return co_await confirmDiscardChanges(this);
}

QList<CoachMarkStep> ServiceFormSheet::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::serviceForm);
    // With fewer than two steps, steps 0 and 1 cannot be targeted. A read-only sheet gets no tour.
    if (steps.size() < 2 || m_readOnly)
        return {};
    steps[0].target = CoachMarkStep::widget(m_group);
    steps[1].target = CoachMarkStep::widget(m_groupSwitch);
    // Before step 1 is shown, its target is scrolled into view. The QPointer skips the scroll if
    // the widget no longer exists.
    steps[1].onBeforeShow = [groupSwitch = QPointer<QWidget>(m_groupSwitch)] {
        if (groupSwitch)
            scrollIntoView(groupSwitch);
    };
    return steps;
}

} // namespace brisq::app::services
