/*
 * Lists and edits unavailability rules for one target (the salon, the signed-in user's own
 * planning, or one employee) on a punctual tab and a recurring tab. init() loads the role and, for
 * owners, the staff list through the Setup source, then reads both rule lists; each read bumps its
 * list's generation, so only the latest read of a list is applied. Adding, through a shortcut or a
 * RuleDialog, and deleting go through UnavailabilityService; success rereads the affected list,
 * failure shows a snack bar and rereads both. render() rebuilds the scroll content from this state
 * every time, so m_addPeriod and m_shortcuts point at widgets only until the next render.
 */
#include "apps/pro/screens/availability/UnavailabilitySheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/availability/RuleDialog.h"
#include "apps/pro/screens/availability/RuleRow.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/AnalyticsService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::availability {

namespace {

using shared::RuleKind;
using shared::UnavailabilityTarget;

using shared::RuleSource;

constexpr ui::SheetExtent kExtent{0.75, 0.4, 0.95};
// Tab values given to DuruvavTabs; the changed signal and selectTab() map them to Tab and back.
const QString kPunctualTab = QStringLiteral("tab_punctual");
const QString kRecurringTab = QStringLiteral("tab_recurring");

// The default setup source. A missing role throws, and init() receives that through outcomeOf and
// shows the error view. A non-owner stops after the role with no staff list. For an owner a failed
// staff read is only logged and leaves employees empty, so the sheet still opens with the owner's
// own two targets.
QCoro::Task<UnavailabilitySheet::Setup> setupFromServices()
{
    UnavailabilitySheet::Setup setup;
    const std::optional<shared::RoleInfo> role = co_await shared::fetchRole();
    if (!role)
        throw std::runtime_error("no professional row for this account");
    setup.role = *role;
    if (!role->isOwner)
        co_return setup;
    const backend::Outcome<QVariantList> staff = co_await backend::outcomeOf(
        shared::ProfessionalService::instance().getEmployees(role->userId));
    if (staff.ok())
        setup.employees = staff.value();
    else
        logError(QStringLiteral("Indisponibilités : erreur chargement équipe"), staff.error());
    co_return setup;
}

// The default rules source: one kind of rule for one target. The service is a local of the
// coroutine frame, so it lives until the read has finished.
QCoro::Task<QVariantList> rulesFromServices(shared::RoleInfo role, UnavailabilityTarget target,
                                            RuleKind kind)
{
    const shared::UnavailabilityService service;
    QCoro::Task<QVariantList> reading = service.readRules(std::move(role), std::move(target), kind);
    co_return co_await std::move(reading);
}

// The day names in the rule's stored order, e.g. days ["saturday", "sunday"] give the two weekday
// names joined by ", ".
QString dayNames(const shared::RuleParts &rule)
{
    QStringList names;
    for (const QString &key : rule.days)
        names.append(weekdayNameOfKey(key));
    return names.join(QStringLiteral(", "));
}

// A missing time shows as "--": start "09:00" with no end gives "09:00 – --" in the recurring
// subtitle.
QString timeOr(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// A rule without a valid start date is dated today. A range prints its start without the year and
// its end with it, e.g. "dd MMM → dd MMM yyyy"; a single day, or an end equal to the start, prints
// one full date.
QString punctualTitle(const shared::RuleParts &rule)
{
    const QDate start = rule.startDate.isValid()
                            ? rule.startDate
                            : salonToday(QStringLiteral("Unavailability.title"));
    const QDate end = rule.endDate;
    if (end.isValid() && end != start)
        return AppLocalizationsX::formatDate(start, QStringLiteral("dd MMM")) +
               QStringLiteral(" → ") +
               AppLocalizationsX::formatDate(end, QStringLiteral("dd MMM yyyy"));
    return AppLocalizationsX::formatDate(start, QStringLiteral("dd MMM yyyy"));
}

// A time line is shown when the rule is explicitly not full-day, or when both times are present; a
// rule with fullDay unset and no times gets no subtitle.
QString punctualSubtitle(const shared::RuleParts &rule)
{
    const bool timed =
        rule.fullDay == false || (!rule.startTime.isEmpty() && !rule.endTime.isEmpty());
    return timed ? rule.startTime + QStringLiteral(" – ") + rule.endTime : QString();
}

// An unset fullDay counts as timed here, so such a rule shows its times (or "--").
QString recurringSubtitle(const shared::RuleParts &rule)
{
    if (rule.fullDay.value_or(false))
        return availability::fullDayLabel();
    return timeOr(rule.startTime) + QStringLiteral(" – ") + timeOr(rule.endTime);
}

QLabel *mutedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(st::font::bodySmall.font());
    label->setWordWrap(true);
    setThemedTextColor(label, &AppThemeColors::textSecondary);
    return label;
}

} // namespace

// The tour gets its steps through a lambda, so tourSteps() runs when the tour needs them, after
// setup has set the role.
UnavailabilitySheet::UnavailabilitySheet(Source source, QWidget *parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_header(new SheetHeader(this))
    , m_targets(new QWidget(this))
    , m_targetCaption(new QLabel(this))
    , m_tabs(new DuruvavTabs({{kPunctualTab, availability::punctualTab()},
                              {kRecurringTab, availability::recurringTab()}},
                             kPunctualTab, this))
    , m_scroll(sheetScrollArea(this))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::unavailability),
                               [this] { return tourSteps(); }))
{
    // Each empty source member falls back to the service-backed reader, so a caller can supply
    // only the one it overrides.
    if (!m_source.setup)
        m_source.setup = &setupFromServices;
    if (!m_source.rules)
        m_source.rules = &rulesFromServices;
    setObjectName(QStringLiteral("unavailabilitySheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::availability.padding);
    column->setSpacing(st::availability.headerGap);
    m_header->setTitle(availability::unavailabilityTitle());
    column->addWidget(m_header);
    m_targets->setObjectName(QStringLiteral("targetChips"));
    new FlowLayout(st::availability.chipGap, st::availability.chipGap, m_targets);
    column->addWidget(m_targets);
    m_targetCaption->setFont(st::font::bodySmall.font());
    m_targetCaption->setWordWrap(true);
    column->addWidget(m_targetCaption);
    column->addWidget(m_tabs);
    column->addWidget(m_scroll, 1);
    connect(m_tabs, &DuruvavTabs::changed, this, [this](const QString &value) {
        selectTab(value == kRecurringTab ? Tab::Recurring : Tab::Punctual);
    });
    connect(m_header, &SheetHeader::helpClicked, m_tour, &CoachMarkTour::replay);
    setThemedTextColor(m_targetCaption, &AppThemeColors::textSecondary);
    // The first render shows the loader, since m_ready is still false. init() is started and not
    // awaited; its own QPointer check covers the sheet closing before setup returns.
    render();
    [[maybe_unused]] QCoro::Task<void> starting = init();
}

UnavailabilitySheet *UnavailabilitySheet::open(QWidget *context, Source source)
{
    auto *sheet = new UnavailabilitySheet(std::move(source));
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

// An employee target is named from the staff list by id; an unknown id or an empty name gives the
// generic employee label.
QString UnavailabilitySheet::targetLabel() const
{
    switch (m_target.kind()) {
    case UnavailabilityTarget::Kind::Salon:
        return availability::wholeOrganisationLabel();
    case UnavailabilityTarget::Kind::MyPlanning:
        return availability::myScheduleLabel();
    case UnavailabilityTarget::Kind::Employee:
        break;
    }
    for (const shared::StaffChoice &employee : shared::staffChoicesOf(m_employees)) {
        if (employee.id == m_target.employeeId() && !employee.name.isEmpty())
            return employee.name;
    }
    return common::employeeLabel();
}

// Also the retry action of the setup error view: clearing m_setupFailed first lets the loader show
// again while setup is read.
QCoro::Task<void> UnavailabilitySheet::init()
{
    QPointer<UnavailabilitySheet> self(this);
    m_setupFailed = false;
    render();
    const backend::Outcome<Setup> setup = co_await backend::outcomeOf(m_source.setup());
    if (!self)
        co_return;
    if (!setup.ok()) {
        // A missing row or a failed role read has nothing to show: say so, with a retry.
        logError(QStringLiteral("Indisponibilités : erreur chargement du rôle"), setup.error());
        m_setupFailed = true;
        render();
        co_return;
    }
    m_role = setup.value().role;
    m_employees = setup.value().employees;
    // Only a successful setup makes the sheet ready; the chips, both lists and the tour all come
    // after it.
    m_ready = true;
    renderTargets();
    reloadBoth();
    // The tour starts after setup, so tourSteps() knows whether to drop the chip step for a
    // non-owner.
    co_await m_tour->maybeStart();
}

void UnavailabilitySheet::selectTab(Tab tab)
{
    m_tab = tab;
    m_tabs->setSelected(tab == Tab::Recurring ? kRecurringTab : kPunctualTab);
    render();
}

void UnavailabilitySheet::selectTarget(UnavailabilityTarget target)
{
    // A non-owner may only target their own planning; any other target is ignored.
    if (!m_role.isOwner && target.kind() != UnavailabilityTarget::Kind::MyPlanning)
        return;
    m_target = std::move(target);
    // The previous target's rows are dropped before the new reads start.
    m_punctual.rows.clear();
    m_recurring.rows.clear();
    renderTargets();
    reloadBoth();
}

void UnavailabilitySheet::reloadBoth()
{
    // Both reads run at once; the tasks are dropped, and each read writes only its own list.
    [[maybe_unused]] QCoro::Task<void> punctual = load(RuleKind::Punctual);
    [[maybe_unused]] QCoro::Task<void> recurring = load(RuleKind::Recurring);
}

QCoro::Task<void> UnavailabilitySheet::load(RuleKind kind)
{
    QPointer<UnavailabilitySheet> self(this);
    // The generation tells reads of one list apart. Example: a punctual read with generation 3 is
    // in flight when the target changes; the new read takes 4, so when read 3 returns, 4 != 3 and
    // its rows are discarded.
    RuleList &list = kind == RuleKind::Punctual ? m_punctual : m_recurring;
    const quint64 generation = ++list.generation;
    list.loading = true;
    list.failed = false;
    render();
    // Role and target are passed as they are now; a later target change does not alter this read,
    // it only makes it stale through the generation.
    QCoro::Task<QVariantList> reading = m_source.rules(m_role, m_target, kind);
    const backend::Outcome<QVariantList> rows = co_await backend::outcomeOf(std::move(reading));
    if (!self)
        co_return;
    // The list is looked up again only after the self check has confirmed the sheet still exists.
    RuleList &shown = kind == RuleKind::Punctual ? m_punctual : m_recurring;
    if (shown.generation != generation)
        co_return; // a later read of this list (of this target or another) decides
    shown.loading = false;
    if (rows.ok()) {
        shown.rows = rows.value();
    } else {
        logError(kind == RuleKind::Punctual
                     ? QStringLiteral("Indisponibilités : erreur chargement ponctuelles")
                     : QStringLiteral("Indisponibilités : erreur chargement récurrentes"),
                 rows.error());
        shown.failed = true;
    }
    render();
}

// The two flags are copied first because the draft is moved into the service call.
QCoro::Task<bool> UnavailabilitySheet::addRule(shared::RuleDraft draft, shared::RuleSource source)
{
    QPointer<UnavailabilitySheet> self(this);
    const bool recurring = draft.recurring;
    const bool fullDay = draft.fullDay;
    // Arguments of aggregate type are passed on the line before the co_await (GCC 12).
    const shared::UnavailabilityService service;
    QCoro::Task<void> adding = service.addRule(m_role, m_target, std::move(draft));
    const backend::Outcome<void> added = co_await backend::outcomeOf(std::move(adding));
    if (!self)
        co_return false;
    if (!added.ok()) {
        reportWriteFailure(added.error());
        co_return false;
    }
    // Only the list of the added kind is read again; the analytics event is sent detached and only
    // after a successful write.
    [[maybe_unused]] QCoro::Task<void> reloaded =
        load(recurring ? RuleKind::Recurring : RuleKind::Punctual);
    shared::runDetached(shared::AnalyticsService::instance().logEvent(
        QString(shared::kRuleAddedEvent), shared::ruleAddedParameters(source, fullDay)));
    co_return true;
}

// Takes the sheet as a guarded pointer instead of this, so a dialog's Save action can outlive the
// sheet: a destroyed sheet answers false and the dialog stays open.
QCoro::Task<bool> UnavailabilitySheet::addRuleFrom(QPointer<UnavailabilitySheet> sheet,
                                                   shared::RuleDraft draft,
                                                   shared::RuleSource source)
{
    if (!sheet)
        co_return false;
    co_return co_await sheet->addRule(std::move(draft), source);
}

// Used for every failed add or delete: the error is logged and shown in a danger snack bar.
void UnavailabilitySheet::reportWriteFailure(const std::exception_ptr &failure)
{
    logError(QStringLiteral("Unavailability.write"), failure);
    ui::Presenter(this).showSnackBar(writeFailureMessage(failure), ui::SnackTone::Danger);
    // What reached the backend is read again, so the lists show it as it is.
    reloadBoth();
}

// The weekend shortcut: a recurring rule on Saturday and Sunday with withTimeKeys false. The
// result is not used, since addRule reports a failure itself.
QCoro::Task<void> UnavailabilitySheet::blockWeekends()
{
    shared::RuleDraft weekends{.recurring = true,
                               .days = {QStringLiteral("saturday"), QStringLiteral("sunday")}};
    weekends.withTimeKeys = false;
    [[maybe_unused]] const bool added = co_await addRule(weekends, RuleSource::Weekends);
}

QCoro::Task<void> UnavailabilitySheet::blockMondays()
{
    // The Monday shortcut, built the same way as the weekend one with a single day.
    shared::RuleDraft mondays{.recurring = true, .days = {QStringLiteral("monday")}};
    mondays.withTimeKeys = false;
    [[maybe_unused]] const bool added = co_await addRule(mondays, RuleSource::Mondays);
}

void UnavailabilitySheet::showCustomRecurring()
{
    // The dialog's Save action holds a QPointer rather than this, because the dialog is shown as
    // its own sheet and may still be open after this sheet is gone.
    auto *dialog = new RuleDialog(
        true, targetLabel(), [self = QPointer<UnavailabilitySheet>(this)](shared::RuleDraft draft) {
            return addRuleFrom(self, std::move(draft), RuleSource::CustomRecurring);
        });
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(this).showSheet(dialog);
}

void UnavailabilitySheet::showAddPunctual()
{
    auto *dialog =
        new RuleDialog(false, targetLabel(),
                       [self = QPointer<UnavailabilitySheet>(this)](shared::RuleDraft draft) {
                           return addRuleFrom(self, std::move(draft), RuleSource::Punctual);
                       });
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(this).showSheet(dialog);
}

// The rule is taken by value, so the copy lives in the coroutine frame while the row that captured
// it is rebuilt.
QCoro::Task<void> UnavailabilitySheet::deleteRule(QVariantMap rule)
{
    QPointer<UnavailabilitySheet> self(this);
    const shared::RuleParts parts = shared::partsOf(rule);
    const bool recurring = parts.recurring;
    QVariantList others;
    // A recurring delete also sends every other recurring rule now loaded, i.e. each row whose id
    // differs; a punctual delete sends an empty list.
    if (recurring) {
        for (const QVariant &row : m_recurring.rows) {
            if (shared::partsOf(row.toMap()).id != parts.id)
                others.append(row);
        }
    }
    const shared::UnavailabilityService service;
    QCoro::Task<void> deleting = service.deleteRule(m_role, m_target, std::move(rule), others);
    const backend::Outcome<void> deleted = co_await backend::outcomeOf(std::move(deleting));
    if (!self)
        co_return;
    if (!deleted.ok()) {
        reportWriteFailure(deleted.error());
        co_return;
    }
    [[maybe_unused]] QCoro::Task<void> reloaded =
        load(recurring ? RuleKind::Recurring : RuleKind::Punctual);
}

// Chips are rebuilt from scratch on every call; old ones are hidden at once and deleted later.
void UnavailabilitySheet::renderTargets()
{
    auto *flow = static_cast<FlowLayout *>(m_targets->layout());
    for (DuruvavPill *chip : std::as_const(m_chips)) {
        // The tap that asked for this render may come from one of them.
        flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    // Target chips are shown only to an owner once ready; the caption is shown to anyone once
    // ready.
    m_targets->setVisible(m_ready && m_role.isOwner);
    m_targetCaption->setVisible(m_ready);
    if (!m_ready)
        return;
    switch (m_target.kind()) {
    case UnavailabilityTarget::Kind::Salon:
        m_targetCaption->setText(availability::organisationClosuresCaption());
        break;
    case UnavailabilityTarget::Kind::MyPlanning:
        m_targetCaption->setText(availability::personalUnavailabilityCaption());
        break;
    case UnavailabilityTarget::Kind::Employee:
        m_targetCaption->setText(availability::unavailabilityOfPrefix() + targetLabel());
        break;
    }
    if (!m_role.isOwner)
        return;
    // Each chip captures its own target by value. The order is: own planning, whole organisation,
    // then one chip per employee in staff-list order, with the generic label for an unnamed
    // employee.
    const auto addChip = [&](const QString &label, bool selected, UnavailabilityTarget target) {
        auto *chip = new DuruvavPill(label, selected, st::pill.font.size, m_targets);
        connect(chip, &QAbstractButton::clicked, this, [this, target] { selectTarget(target); });
        flow->addWidget(chip);
        m_chips.append(chip);
    };
    using Kind = UnavailabilityTarget::Kind;
    addChip(availability::myScheduleLabel(), m_target.kind() == Kind::MyPlanning,
            UnavailabilityTarget::myPlanning());
    addChip(availability::wholeOrganisationLabel(), m_target.kind() == Kind::Salon,
            UnavailabilityTarget::salon());
    for (const shared::StaffChoice &employee : shared::staffChoicesOf(m_employees)) {
        const QString name = employee.name.isEmpty() ? common::employeeLabel() : employee.name;
        addChip(name, m_target.kind() == Kind::Employee && m_target.employeeId() == employee.id,
                UnavailabilityTarget::employee(employee.id));
    }
}

void UnavailabilitySheet::render()
{
    // The old page is deleted later, not at once: the click that led to this render (a bin, a
    // shortcut or a retry) may come from a widget inside it.
    QWidget *old = m_scroll->takeWidget();
    if (old)
        old->deleteLater();
    // These pointers belonged to the old page and stay null unless the new page sets them.
    m_addPeriod = nullptr;
    m_shortcuts = nullptr;
    QWidget *content = nullptr;
    // Three states: setup failed (tabs hidden, an error view whose retry runs init() again), not
    // yet ready (a loader), or ready (the page of the current tab).
    m_tabs->setVisible(!m_setupFailed);
    if (m_setupFailed) {
        content = new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = init(); });
    } else if (!m_ready) {
        content = new AppLoader;
    } else {
        content = m_tab == Tab::Punctual ? buildPunctualTab() : buildRecurringTab();
    }
    m_scroll->setWidget(content);
}

// Gives a loader or an error view whose retry rereads only this kind, or nullptr once the rows are
// in.
QWidget *UnavailabilitySheet::buildListState(const RuleList &list, RuleKind kind)
{
    if (list.loading)
        return new AppLoader;
    if (list.failed) {
        return new LoadErrorView(
            [this, kind] { [[maybe_unused]] QCoro::Task<void> again = load(kind); }, true);
    }
    return nullptr;
}

// On the punctual tab the add button is built before the list state, so it stays on screen and
// m_addPeriod is set even while loading or after a failure.
QWidget *UnavailabilitySheet::buildPunctualTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, st::availability.listGap, 0, 0);
    column->setSpacing(st::availability.listGap);
    auto *add =
        new DuruvavButton(st::ghostButton, KitIcon::Plus, availability::addPeriodLabel(), page);
    add->setObjectName(QStringLiteral("addPeriod"));
    add->setFullWidth(true);
    connect(add, &QAbstractButton::clicked, this, &UnavailabilitySheet::showAddPunctual);
    column->addWidget(add);
    m_addPeriod = add;
    if (QWidget *state = buildListState(m_punctual, RuleKind::Punctual)) {
        state->setParent(page);
        column->addWidget(state);
    } else if (m_punctual.rows.isEmpty()) {
        column->addWidget(mutedLabel(availability::noPunctualText(), page));
    } else {
        for (const QVariant &row : m_punctual.rows) {
            const QVariantMap rule = row.toMap();
            const shared::RuleParts parts = shared::partsOf(rule);
            column->addWidget(new RuleRow(
                punctualTitle(parts), punctualSubtitle(parts),
                [this, rule] { [[maybe_unused]] QCoro::Task<void> deleting = deleteRule(rule); },
                page));
        }
    }
    column->addStretch(1);
    return page;
}

// On the recurring tab a loading or failed list replaces the whole page, so m_shortcuts stays null
// until the list is loaded.
QWidget *UnavailabilitySheet::buildRecurringTab()
{
    if (QWidget *state = buildListState(m_recurring, RuleKind::Recurring))
        return state;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, st::availability.listGap, 0, 0);
    column->setSpacing(st::availability.listGap);
    auto *shortcuts = new QWidget(page);
    shortcuts->setObjectName(QStringLiteral("shortcuts"));
    auto *shortcutColumn = new QVBoxLayout(shortcuts);
    shortcutColumn->setContentsMargins(0, 0, 0, 0);
    shortcutColumn->setSpacing(st::availability.listGap);
    shortcutColumn->addWidget(
        new SectionRule(availability::shortcutsHeading(), nullptr, shortcuts));
    const auto shortcut = [&](const QString &name, const QString &title, const QString &subtitle,
                              std::function<void()> action) {
        // Shortcut rows get no delete callback, so the whole row is the tap that runs the action.
        auto *row = new RuleRow(title, subtitle, {}, shortcuts);
        row->setObjectName(name);
        connect(row, &QAbstractButton::clicked, this, std::move(action));
        shortcutColumn->addWidget(row);
    };
    shortcut(QStringLiteral("blockWeekends"), availability::everyWeekendLabel(), QString(),
             [this] { [[maybe_unused]] QCoro::Task<void> adding = blockWeekends(); });
    shortcut(QStringLiteral("blockMondays"), availability::everyMondayLabel(), QString(),
             [this] { [[maybe_unused]] QCoro::Task<void> adding = blockMondays(); });
    shortcut(QStringLiteral("customRecurring"), availability::customRuleLabel(),
             availability::selectDaysAndSlotText(), [this] { showCustomRecurring(); });
    column->addWidget(shortcuts);
    m_shortcuts = shortcuts;
    // The active-rules section appears only when there are rows; an empty recurring list shows no
    // empty-state text.
    if (!m_recurring.rows.isEmpty()) {
        column->addWidget(new SectionRule(availability::activeRulesHeading(), nullptr, page));
        for (const QVariant &row : m_recurring.rows) {
            const QVariantMap rule = row.toMap();
            const shared::RuleParts parts = shared::partsOf(rule);
            column->addWidget(new RuleRow(
                dayNames(parts), recurringSubtitle(parts),
                [this, rule] { [[maybe_unused]] QCoro::Task<void> deleting = deleteRule(rule); },
                page));
        }
    }
    column->addStretch(1);
    return page;
}

// Starts from the stored steps of this screen and fills in their targets; with fewer than three
// steps there is no tour. Steps 1 and 2 switch tabs before showing, and their targets are looked
// up at show time through the QPointer, since that switch renders new widgets. A non-owner loses
// the first step, which points at the chips hidden from them.
QList<CoachMarkStep> UnavailabilitySheet::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::unavailability);
    if (steps.size() < 3)
        return {};
    steps[0].target = CoachMarkStep::widget(m_targets);
    steps[1].onBeforeShow = [this] { selectTab(Tab::Punctual); };
    steps[1].target = [self = QPointer<UnavailabilitySheet>(this)]() -> QWidget * {
        return self ? self->m_addPeriod : nullptr;
    };
    steps[2].onBeforeShow = [this] { selectTab(Tab::Recurring); };
    steps[2].target = [self = QPointer<UnavailabilitySheet>(this)]() -> QWidget * {
        return self ? self->m_shortcuts : nullptr;
    };
    if (!m_role.isOwner)
        steps.removeFirst();
    return steps;
}

} // namespace brisq::app::availability
