/*
 * A draggable sheet for editing the salon's weekly opening hours. The constructor starts loading
 * the role and the week through the Loader; render() then shows a retry view, a note for members
 * who are not the owner, or one OpeningHoursDayPanel per weekday. Each panel action goes through
 * setDay, which writes into m_week, re-renders that one day and updates the closing-time error.
 * m_snapshot holds the last loaded or stored week; isDirty compares against it, and so does the
 * leave guard. saveHours checks the whole week, writes it, moves the snapshot, syncs closures and
 * then finishes the layer.
 */
#include "apps/pro/screens/availability/OpeningHoursSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/availability/OpeningHoursDayPanel.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/OpeningHoursService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::availability {

namespace {

const QString kSyncLabel = QStringLiteral("OpeningHours.syncUnavailabilities");
constexpr int kMinutesPerHour = 60;
constexpr ui::SheetExtent kExtent{0.9, 0.5, 0.95};

QCoro::Task<OpeningHoursSheet::Loaded> loadFromServices()
{
    OpeningHoursSheet::Loaded loaded;
    // A failed role read fails the load: saving needs to know who saves.
    const std::optional<shared::RoleInfo> role = co_await shared::fetchRole();
    if (role)
        loaded.role = *role;
    loaded.week = co_await shared::OpeningHoursService().readWeek();
    co_return loaded;
}

// For example, 570 minutes gives QTime(9, 30).
QTime timeOf(int minutes)
{
    return QTime(minutes / kMinutesPerHour, minutes % kMinutesPerHour);
}

// The reverse of timeOf: 9:30 gives 9 * 60 + 30 = 570.
int minutesOf(const QTime &time)
{
    return time.hour() * kMinutesPerHour + time.minute();
}

QLatin1StringView keyOf(int index)
{
    return shared::weekdayKeys[index];
}

} // namespace

OpeningHoursSheet::OpeningHoursSheet(Loader loader, QWidget *parent)
    : QWidget(parent)
    , m_loader(loader ? std::move(loader) : Loader(&loadFromServices))
    , m_header(new SheetHeader(this))
    , m_errorBand(new SheetError(QString(), this))
    , m_scroll(sheetScrollArea(this))
    , m_save(new DuruvavPrimaryButton(availability::saveHoursLabel(), KitIcon::None, this))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::openingHours),
                               [this] { return tourSteps(); }))
{
    setObjectName(QStringLiteral("openingHoursSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::availability.padding);
    column->setSpacing(st::availability.headerGap);
    m_header->setTitle(availability::openingHoursTitle());
    column->addWidget(m_header);
    m_errorBand->setObjectName(QStringLiteral("openingHoursError"));
    m_errorBand->hide();
    column->addWidget(m_errorBand);
    column->addWidget(m_scroll, 1);
    m_save->setObjectName(QStringLiteral("saveOpeningHours"));
    column->addWidget(m_save);
    // Nothing waits for the save task. saveHours checks m_busy, so a second click during a save
    // does nothing.
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = saveHours(); });
    connect(m_header, &SheetHeader::helpClicked, m_tour, &CoachMarkTour::replay);
    // Leaving the sheet first asks mayLeave, which only prompts when there are unsaved changes.
    ui::LeaveGuard::set(this, [this] { return mayLeave(); });
    // Busy before loading starts, so the save button stays disabled and render shows no retry view
    // while the first load runs.
    setBusy(true);
    [[maybe_unused]] QCoro::Task<void> loading = loadOpeningHours();
}

OpeningHoursSheet *OpeningHoursSheet::open(QWidget *context, Loader loader)
{
    auto *sheet = new OpeningHoursSheet(std::move(loader));
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

bool OpeningHoursSheet::isDirty() const
{
    // Before a load succeeds the sheet is never dirty, so leaving does not ask about a week that
    // was never shown.
    return m_loaded && shared::weekSnapshot(m_week) != m_snapshot;
}

QCoro::Task<void> OpeningHoursSheet::loadOpeningHours()
{
    QPointer<OpeningHoursSheet> self(this);
    setBusy(true);
    setError(QString());
    const backend::Outcome<Loaded> loaded = co_await backend::outcomeOf(m_loader());
    // The sheet may have been closed while loading. The guard stops the code from touching a
    // deleted widget.
    if (!self)
        co_return;
    if (loaded.ok()) {
        m_role = loaded.value().role;
        m_week = loaded.value().week;
        m_snapshot = shared::weekSnapshot(m_week);
        m_loaded = true;
    } else {
        // Cleared so no part of a stale week remains editable or savable.
        m_week.clear();
        m_loaded = false;
        logError(QStringLiteral("OpeningHours.load"), loaded.error());
        setError(common::errorPrefix() + failureReason(loaded.error()));
    }
    // Busy is cleared before render, so a failed load shows the retry view rather than an empty
    // list.
    setBusy(false);
    render();
    // The tour is only offered to owners, because it points at editor widgets that other members
    // never see.
    if (m_loaded && m_role.isOwner)
        co_await m_tour->maybeStart();
}

void OpeningHoursSheet::render()
{
    if (m_list) {
        // The old list is taken out of the scroll area and deleted later, so a tap from inside it
        // can finish first.
        m_list->deleteLater();
        m_scroll->takeWidget();
    }
    m_panels.clear();
    m_list = new QWidget;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(st::availability.listGap);
    const bool editable = m_loaded && m_role.isOwner;
    // While the first load runs, the list stays empty.
    if (!m_loaded && !m_busy) {
        m_listColumn->addWidget(new LoadErrorView(
            [this] { [[maybe_unused]] QCoro::Task<void> again = loadOpeningHours(); }, true,
            m_list));
    } else if (m_loaded && !m_role.isOwner) {
        EmptyState::Options note;
        note.icon = KitIcon::Clock;
        note.title = availability::salonHoursTitle();
        note.message = availability::ownerOnlyHoursNote();
        auto *state = new EmptyState(note, m_list);
        state->setObjectName(QStringLiteral("ownerOnlyNote"));
        m_listColumn->addWidget(state);
    } else if (editable) {
        buildEditor();
    }
    m_listColumn->addStretch(1);
    m_scroll->setWidget(m_list);
    // Hidden for members who are not the owner. It stays visible while not loaded, so the button
    // is in place during loading and after a failure.
    m_save->setVisible(!m_loaded || m_role.isOwner);
    m_save->setEnabled(editable && !m_busy);
}

void OpeningHoursSheet::buildEditor()
{
    // One panel per weekday key. The day index is captured in every action, so each action changes
    // only its own day.
    for (int i = 0; i < int(shared::weekdayKeys.size()); ++i) {
        OpeningHoursDayPanel::Actions actions;
        // m_expanded is kept across renders and saves, so expanded days stay open after a rebuild.
        actions.toggleExpanded = [this, i] { setExpanded(i, !m_expanded.contains(i)); };
        actions.setOpen = [this, i](bool open) {
            setDay(i, shared::dayOf(m_week, keyOf(i)).copyWith({.closed = !open}));
        };
        actions.pickTime = [this, i](bool opening) {
            [[maybe_unused]] QCoro::Task<void> picking = pickTime(i, opening);
        };
        actions.pickBreakTime = [this, i](int breakIndex, bool start) {
            [[maybe_unused]] QCoro::Task<void> picking = pickBreakTime(i, breakIndex, start);
        };
        actions.removeBreak = [this, i](int breakIndex) { removeBreak(i, breakIndex); };
        actions.addBreak = [this, i] { addBreak(i); };
        actions.applyToOpenDays = [this, i] { applyToOpenDays(i); };
        auto *panel = new OpeningHoursDayPanel(i, std::move(actions), m_list);
        m_panels.append(panel);
        m_listColumn->addWidget(panel);
        renderDay(i);
    }
}

void OpeningHoursSheet::setExpanded(int index, bool expanded)
{
    if (expanded)
        m_expanded.insert(index);
    else
        m_expanded.remove(index);
    renderDay(index);
}

void OpeningHoursSheet::renderDay(int index)
{
    // value() returns null for an index with no panel, for example when no editor is built, and
    // then nothing happens.
    if (OpeningHoursDayPanel *panel = m_panels.value(index))
        panel->render(shared::dayOf(m_week, keyOf(index)), m_expanded.contains(index));
}

void OpeningHoursSheet::setDay(int index, const shared::DayOpening &day)
{
    // Stored under the weekday key, replacing the day's previous entry.
    m_week.insert(QString(keyOf(index)), day);
    renderDay(index);
    showOpeningFault();
}

void OpeningHoursSheet::showOpeningFault()
{
    // A closing not after the opening is told as soon as it is picked, and the message goes
    // once every day is fixed; the other checks wait for the save.
    const std::optional<shared::WeekFault> fault = shared::firstWeekFault(m_week);
    // Only a closing time that is not after the opening time is shown during editing. Other faults
    // stay silent until the save.
    if (fault && fault->problem == shared::DayProblem::CloseNotAfterOpen) {
        setError(weekFaultMessage(*fault));
        m_openingFaultShown = true;
    } else if (m_openingFaultShown) {
        setError(QString());
        m_openingFaultShown = false;
    }
}

void OpeningHoursSheet::setError(const QString &error)
{
    m_error = error;
    m_errorBand->setMessage(error);
    // An empty message hides the band.
    m_errorBand->setVisible(!error.isEmpty());
}

void OpeningHoursSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setLoading(busy);
    // The same rule as render, so the button stays consistent whichever runs last.
    m_save->setEnabled(m_loaded && m_role.isOwner && !busy);
}

QCoro::Task<void> OpeningHoursSheet::pickTime(int index, bool opening)
{
    QPointer<OpeningHoursSheet> self(this);
    const shared::DayOpening day = shared::dayOf(m_week, keyOf(index));
    const std::optional<QTime> picked =
        co_await pickTimeWheel(this, timeOf(opening ? day.openMinutes() : day.closeMinutes()));
    if (!self || !picked)
        co_return;
    // The day is read again after the wheel closes, since other edits may have changed it while it
    // was open. Only the picked field is replaced.
    const shared::DayOpening current = shared::dayOf(m_week, keyOf(index));
    setDay(index, opening ? current.copyWith({.openMinutes = minutesOf(*picked)})
                          : current.copyWith({.closeMinutes = minutesOf(*picked)}));
}

QCoro::Task<void> OpeningHoursSheet::pickBreakTime(int index, int breakIndex, bool start)
{
    QPointer<OpeningHoursSheet> self(this);
    const QList<shared::OpeningBreak> breaks = shared::dayOf(m_week, keyOf(index)).breaks();
    // A break index that no longer exists is ignored, both before opening the wheel and again
    // after it closes.
    if (breakIndex >= breaks.size())
        co_return;
    const shared::OpeningBreak pause = breaks.at(breakIndex);
    const std::optional<QTime> picked =
        co_await pickTimeWheel(this, timeOf(start ? pause.startMinutes() : pause.endMinutes()));
    if (!self || !picked)
        co_return;
    const shared::DayOpening current = shared::dayOf(m_week, keyOf(index));
    QList<shared::OpeningBreak> changed = current.breaks();
    if (breakIndex >= changed.size())
        co_return; // the list changed meanwhile
    changed[breakIndex] =
        start ? changed.at(breakIndex).copyWith({.startMinutes = minutesOf(*picked)})
              : changed.at(breakIndex).copyWith({.endMinutes = minutesOf(*picked)});
    setDay(index, current.copyWith({.breaks = changed}));
}

void OpeningHoursSheet::addBreak(int index)
{
    const shared::DayOpening day = shared::dayOf(m_week, keyOf(index));
    // When the day has no room for a proposal, nothing is added. The add button's enabled state
    // follows the same day rules.
    const std::optional<shared::OpeningBreak> proposal = shared::proposeBreak(day);
    if (!proposal)
        return;
    QList<shared::OpeningBreak> breaks = day.breaks();
    breaks.append(*proposal);
    setDay(index, day.copyWith({.breaks = breaks}));
}

void OpeningHoursSheet::removeBreak(int index, int breakIndex)
{
    const shared::DayOpening day = shared::dayOf(m_week, keyOf(index));
    if (breakIndex >= day.breaks().size())
        return;
    QList<shared::OpeningBreak> breaks = day.breaks();
    breaks.removeAt(breakIndex);
    setDay(index, day.copyWith({.breaks = breaks}));
}

void OpeningHoursSheet::applyToOpenDays(int index)
{
    // A day at fault is not copied: the week would take its fault on every open day.
    if (const std::optional<shared::WeekFault> fault = shared::dayFault(m_week, index)) {
        setError(weekFaultMessage(*fault));
        m_openingFaultShown = true; // goes with the next change that leaves no closing fault
        return;
    }
    m_week = shared::applyToOpenDays(m_week, keyOf(index));
    // Every panel is re-rendered, since every open day may have taken new hours.
    for (int i = 0; i < m_panels.size(); ++i)
        renderDay(i);
    // Clears the fault message if the copy left no closing-time fault.
    showOpeningFault();
    const QString day = weekdayName(index);
    // pickText picks one of the two texts, so the message names the copied day.
    ui::Presenter(this).showSnackBar(
        pickText(QStringLiteral("Horaires de ") + day +
                     QStringLiteral(" appliqués aux autres jours ouverts"),
                 QStringLiteral("Horario del ") + day +
                     QStringLiteral(" aplicado a los demás días abiertos")));
}

QCoro::Task<void> OpeningHoursSheet::saveHours()
{
    // Until the week has loaded there is nothing whole to save: writing a partial week would
    // drop the salon's other days and closures.
    if (!m_loaded || m_busy)
        co_return;
    // The whole week is checked before anything is sent, and the first fault found is shown.
    if (const std::optional<shared::WeekFault> fault = shared::firstWeekFault(m_week)) {
        setError(weekFaultMessage(*fault));
        co_return;
    }
    QPointer<OpeningHoursSheet> self(this);
    setBusy(true);
    setError(QString());
    // With no user id there is no one to save as, so the save stops before any write.
    if (m_role.userId.isEmpty()) {
        setError(availability::notSignedInText());
        setBusy(false);
        co_return;
    }
    // Copies are taken before the await, so edits made during the write change neither what is
    // sent nor the snapshot taken afterwards.
    const shared::Week week = m_week;
    const shared::RoleInfo role = m_role;
    // Arguments of aggregate type are passed on the line before the co_await (GCC 12).
    const shared::OpeningHoursService hours;
    QCoro::Task<void> writing = hours.writeWeek(role, week);
    const backend::Outcome<void> written = co_await backend::outcomeOf(std::move(writing));
    if (!self)
        co_return;
    if (!written.ok()) {
        setError(writeFailureMessage(written.error()));
        setBusy(false);
        co_return;
    }
    // The snapshot is moved as soon as the week is written. If the closure sync fails next, the
    // sheet no longer counts these hours as unsaved.
    m_snapshot = shared::weekSnapshot(week); // the hours are stored from here on
    QCoro::Task<void> syncing = hours.syncClosures(role, week);
    const backend::Outcome<void> synced = co_await backend::outcomeOf(std::move(syncing));
    if (!self)
        co_return;
    // A sync failure is logged and shown, and the sheet stays open even though the hours are
    // stored.
    if (!synced.ok()) {
        logError(kSyncLabel, synced.error());
        setError(writeFailureMessage(synced.error()));
        setBusy(false);
        co_return;
    }
    setBusy(false);
    // On success the sheet's layer is finished, which ends the sheet when it was opened as a
    // layer.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

QCoro::Task<bool> OpeningHoursSheet::mayLeave()
{
    if (!isDirty())
        co_return true;
    // When there are unsaved changes, the result is the user's answer to the discard prompt.
    co_return co_await confirmDiscardChanges(this);
}

QList<CoachMarkStep> OpeningHoursSheet::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::openingHours);
    OpeningHoursDayPanel *monday = m_panels.value(0);
    // The tour needs at least four steps and a Monday panel, otherwise no tour is shown.
    if (!monday || steps.size() < 4)
        return {};
    const auto expandMonday = [this] { setExpanded(0, true); };
    steps[0].target = CoachMarkStep::widget(monday);
    // The target is looked up when the step is shown, because the opening tile only exists after
    // onBeforeShow expands Monday.
    steps[1].target = [monday = QPointer<OpeningHoursDayPanel>(monday)]() -> QWidget * {
        return monday ? monday->openingTile() : nullptr;
    };
    steps[1].onBeforeShow = expandMonday;
    // The breaks block is also only built while Monday is expanded and open, so it is looked up
    // lazily through the guarded pointer.
    steps[2].target = [monday = QPointer<OpeningHoursDayPanel>(monday)]() -> QWidget * {
        return monday ? monday->breaksBlock() : nullptr;
    };
    steps[2].onBeforeShow = expandMonday;
    steps[3].target = CoachMarkStep::widget(m_save);
    return steps;
}

} // namespace brisq::app::availability
