/*
 * Runs the agenda screen: a stacked widget holds a compact face and a desktop face, and both are
 * driven by one CalendarController. The controller's changed(), the private-note reader's
 * changed() and the desktop aside's change all call render(). render() builds the shown face's
 * state from the controller each time. On the desktop it rebuilds the hour grid only when the
 * AgendaGridSource it depends on differs from the last one drawn. The face is chosen from the
 * surrounding layout on show and on resize, and render() tells the controller which month
 * calendar, if any, is on screen, which decides what the controller loads. Opening a card or the
 * add sheet waits for it to close, then reloads the agenda without waiting; sharing first makes
 * sure the role is known.
 */
#include "apps/pro/screens/calendar/CalendarScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/utils/PrivateNoteReader.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace brisq::app {

namespace {

namespace svc = shared::tables::services;
using View = CalendarController::View;
using Format = DuruvavMonthCalendar::Format;

// The chip label of a provider choice: fixed labels for All and Me, otherwise the person's full
// name, or a generic employee label when the row carries no name.
QString providerLabel(const ProviderChoice &choice)
{
    switch (choice.filter.kind) {
    case ProviderFilter::Kind::All:
        return common::allLabel();
    case ProviderFilter::Kind::Me:
        return common::meLabel();
    case ProviderFilter::Kind::Person:
        break;
    }
    return choice.fullName.isEmpty() ? common::employeeLabel() : choice.fullName;
}

} // namespace

// Builds both faces, wires the controller and the tour, then starts the agenda. The tour's steps
// come from a callback, so they are built when the tour needs them and not here.
CalendarScreen::CalendarScreen(CalendarOptions options, QWidget *parent)
    : QWidget(parent)
    , m_appointments(options.client)
    , m_agenda(new CalendarController(std::move(options), this))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::calendarShare),
                               [this] { return tourSteps(); }))
    , m_selectedNote(new PrivateNoteReader(&m_appointments, this))
{
    setObjectName(QStringLiteral("CalendarScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_faces = new QStackedWidget(this);
    m_desktop = new AgendaDesktopView(actions(), m_faces);
    m_compact = new AgendaCompactView(actions(), m_faces);
    m_faces->addWidget(m_compact);
    m_faces->addWidget(m_desktop);
    column->addWidget(m_faces);
    // Starts on the compact face; chooseFace() switches only when the layout's desktop flag
    // differs from m_desktopFace.
    showFace(m_compact);

    connect(m_agenda, &CalendarController::changed, this, &CalendarScreen::render);
    connect(m_selectedNote, &PrivateNoteReader::changed, this, &CalendarScreen::render);
    // A wanted appointment is both selected, so the desktop aside can show it, and opened as a
    // card.
    connect(m_agenda, &CalendarController::openAppointmentWanted, this,
            [this](const QVariantMap &appointment) {
                selectAppointment(agenda::idOf(appointment));
                openAppointment(appointment);
            });
    connect(m_desktop, &AgendaDesktopView::asideChanged, this, &CalendarScreen::render);
    // The tour shows the share button: without sharing there is nothing to show.
    connect(m_agenda, &CalendarController::started, this, [this] {
        if (shareButton())
            [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();
    });
    AppLocalizationsX::onLanguageChanged(this, [this] {
        m_gridShownFrom.reset(); // the grid's labels are in the new language
        render();
    });
    // Until a workspace's layout says otherwise, the compact face: its month loads first.
    m_agenda->showCalendarAs(m_agenda->calendarFormat());
    // start() comes after showCalendarAs(), so the first load already covers the calendar's page
    // and not the week view's days.
    m_agenda->start();
}

// The callbacks both faces share; each one forwards to the controller or to this screen. onShare
// stays empty when navigation cannot open the share screen.
AgendaActions CalendarScreen::actions()
{
    AgendaActions a{
        .onShift = [this](int delta) { m_agenda->shift(delta); },
        .onToday = [this] { m_agenda->goToday(); },
        .onView = [this](View view) { m_agenda->setView(view); },
        .onDayTap = [this](QDate day) { m_agenda->selectDay(day); },
        .onPage = [this](QDate focused) { m_agenda->setFocusedDay(focused); },
        .onFormat = [this](Format format) { m_agenda->setCalendarFormat(format); },
        .onProvider = [this](ProviderFilter filter) { m_agenda->setProviderFilter(filter); },
        .onProviderChip = [this](const QString &value) { chooseProviderChip(value); },
        .onService = [this](const QString &id) { m_agenda->setServiceFilter(id); },
        .onOpen = [this](const QVariantMap &appointment) { openAppointment(appointment); },
        .onCloseDetail = [this] { selectAppointment({}); },
        .onOpenDetail =
            [this] {
                // Opens the card of the appointment selected in the aside, but only while it is
                // still among the loaded events.
                if (const std::optional<QVariantMap> selected = selectedAppointment())
                    openAppointment(*selected);
            },
        .onRetry = [this] { m_agenda->reloadDetached(); },
        .onNewAppointment = {},
        .onShare = {},
        .onHelp = [this] { m_tour->replay(); },
    };
    a.onNewAppointment = [this] { [[maybe_unused]] QCoro::Task<void> adding = addAppointment(); };
    if (navigation::canOpen(to::ShareAvailability{})) {
        a.onShare = [this] { [[maybe_unused]] QCoro::Task<void> sharing = shareAvailability(); };
    }
    return a;
}

// What the share screen needs from the agenda: the selected day, the role, the Person choices as
// staff (All and Me are skipped), the salon's services, and the shortest service duration as the
// default length.
shared::AvailabilityShareContext CalendarScreen::shareContext() const
{
    shared::AvailabilityShareContext context;
    context.day = m_agenda->selectedDay();
    context.role = m_agenda->role();
    for (const ProviderChoice &choice : m_agenda->providers()) {
        if (choice.filter.kind == ProviderFilter::Kind::Person)
            context.staff.append({choice.filter.personId, choice.fullName, choice.role});
    }
    context.services = m_agenda->services();
    context.defaultDuration = m_agenda->minServiceDuration();
    return context;
}

// The layout is looked up on show and not at construction, and the lookup is tried again on each
// show until one is found.
void CalendarScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_layout) {
        m_layout = DuruvavLayout::maybeOf(this);
        if (m_layout)
            connect(m_layout, &DuruvavLayout::desktopChanged, this, &CalendarScreen::chooseFace);
    }
    chooseFace();
}

// Resizes while the screen is hidden are ignored; showEvent chooses the face anyway once the
// screen appears.
void CalendarScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        chooseFace();
}

// A change of face renders at once so the new face gets its state; with no change there is nothing
// to do.
void CalendarScreen::chooseFace()
{
    const bool desktop = DuruvavLayout::isDesktopOf(this);
    if (desktop == m_desktopFace)
        return;
    m_desktopFace = desktop;
    showFace(desktop ? static_cast<QWidget *>(m_desktop) : m_compact);
    render();
}

void CalendarScreen::showFace(QWidget *face)
{
    // The face not shown has no say in the screen's size: the desktop's header would hold a
    // narrow window wide, the compact calendar a low one high.
    for (QWidget *each : {static_cast<QWidget *>(m_desktop), static_cast<QWidget *>(m_compact)}) {
        each->setSizePolicy(each == face ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                         : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
    m_faces->setCurrentWidget(face);
    // The tour anchors follow the face just shown.
    attachTourAnchors();
}

void CalendarScreen::attachTourAnchors()
{
    const bool desktop = m_faces->currentWidget() == m_desktop;
    OnboardingAnchors::attach(OnboardingAnchor::Calendar,
                              desktop ? static_cast<QWidget *>(m_desktop->calendar())
                                      : m_compact->calendar());
    // A wide window is in landscape: the desktop agenda's button stands for that orientation.
    DuruvavButton *portrait = desktop ? nullptr : m_compact->portraitShareButton();
    DuruvavButton *landscape =
        desktop ? m_desktop->shareButton() : m_compact->landscapeShareButton();
    // A face without a share button for an orientation attaches no anchor for it.
    if (portrait)
        OnboardingAnchors::attach(OnboardingAnchor::CalendarSharePortrait, portrait);
    if (landscape)
        OnboardingAnchors::attach(OnboardingAnchor::CalendarShareLandscape, landscape);
}

// The share button of the face shown now, which may be null; the tour's start and each step read
// it at that moment.
DuruvavButton *CalendarScreen::shareButton() const
{
    return m_faces->currentWidget() == m_desktop ? m_desktop->shareButton()
                                                 : m_compact->shareButton();
}

QList<CoachMarkStep> CalendarScreen::tourSteps() const
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::calendarShare);
    // The button of the face and orientation shown when the step appears.
    for (CoachMarkStep &step : steps)
        step.target = [self = QPointer<const CalendarScreen>(this)]() -> QWidget * {
            return self ? self->shareButton() : nullptr;
        };
    return steps;
}

// On the desktop the controller is told a month calendar is on screen only in the Month view. The
// compact face always shows one, in its chosen format. Either call may start a load, whose
// changed() renders again.
void CalendarScreen::render()
{
    if (m_desktopFace) {
        m_agenda->showCalendarAs(m_agenda->view() == View::Month ? std::optional(Format::Month)
                                                                 : std::nullopt);
        AgendaDesktopState state = desktopStateBesideGrid();
        // The error view hides the grid: it is set once the rows show again.
        if (state.view != View::Month && !state.loadFailed) {
            const AgendaDays days = CalendarController::daysOf(
                state.view, m_agenda->selectedDay(), m_agenda->focusedDay());
            AgendaGridSource source = gridSourceOf(*m_agenda, days, m_selectedAppointmentId);
            // An equal source means nothing the grid shows has moved, for instance a render caused
            // only by the note of the selected appointment arriving. The desktop view then keeps
            // its last grid.
            state.keepsGrid = source == m_gridShownFrom;
            if (!state.keepsGrid) {
                addGrid(state, days);
                // The source is stored only when a grid is built, so the next render compares
                // against what is actually drawn.
                m_gridShownFrom = std::move(source);
            }
        }
        m_desktop->render(state);
    } else {
        m_agenda->showCalendarAs(m_agenda->calendarFormat());
        m_compact->render(compactState());
    }
}

// Who looks at the agenda, in the form the shared agenda helpers take: the user, the owner flag,
// the provider list and the salon zone (none means the machine's zone).
agenda::Viewer viewerOf(const CalendarController &agenda)
{
    return {.userId = agenda.role().userId,
            .isOwner = agenda.isOwner(),
            .providers = agenda.providers(),
            .zone = agenda.salonZone()};
}

// Fills the grid for each day from first up to end, excluded (seven columns for a week). For each
// day it adds the day, its closed-all-day mark and its blocks, then one span of hours.
void fillGrid(AgendaDesktopState &state, const CalendarController &agenda, AgendaDays days,
              const QString &selectedId, const std::function<void(QVariantMap)> &onTap)
{
    const agenda::Viewer who = viewerOf(agenda);
    QList<QList<agenda::TimedAppointment>> shown;
    for (QDate day = days.first; day < days.end; day = day.addDays(1)) {
        // Each start read once, for the blocks and the hours.
        QList<agenda::TimedAppointment> appointments =
            agenda::timedAppointmentsOf(agenda.eventsOn(day), who.zone);
        state.days.append(day);
        // A day closed all day shows its bookings over the closed shading; its timed rules
        // would only repeat the closure.
        const bool closed = agenda.isClosedAllDay(day);
        if (closed)
            state.closedDays.insert(day);
        state.blocks.insert(day, agenda::gridBlocksOf(
                                     day, appointments,
                                     closed ? QVariantList() : agenda.unavailabilityRulesOn(day),
                                     who, selectedId, onTap));
        shown.append(std::move(appointments));
    }
    // gridHours gets every day's appointments at once, so all columns share one span of hours.
    std::tie(state.startHour, state.endHour) = agenda::gridHours(shown);
}

// Gathers every input fillGrid reads, plus the view, today, the selected day and the dark theme.
// Equal sources therefore mean an identical grid, and an input missing here would leave a stale
// grid on screen.
AgendaGridSource gridSourceOf(const CalendarController &agenda, AgendaDays days,
                              const QString &selectedId)
{
    const agenda::Viewer who = viewerOf(agenda);
    AgendaGridSource source{.view = agenda.view(),
                            .days = days,
                            .events = {},
                            .rules = {},
                            .closed = {},
                            .userId = who.userId,
                            .isOwner = who.isOwner,
                            .providers = who.providers,
                            .zone = who.zone,
                            .selectedId = selectedId,
                            .today = agenda.today(),
                            .selectedDay = agenda.selectedDay(),
                            .dark = kit::isDark()};
    for (QDate day = days.first; day < days.end; day = day.addDays(1)) {
        source.events.append(agenda.eventsOn(day));
        source.rules.append(agenda.unavailabilityRulesOn(day));
        source.closed.append(agenda.isClosedAllDay(day));
    }
    return source;
}

// Marker counts and closed shading for each day of the calendar's page. Days outside the loaded
// range count 0, so they get no marker.
CalendarPageState CalendarScreen::calendarState(Format format) const
{
    CalendarPageState state;
    state.focused = m_agenda->focusedDay();
    state.selected = m_agenda->selectedDay();
    state.today = m_agenda->today();
    state.format = format;
    for (const QDate &day : DuruvavMonthCalendar::pageOf(format, state.focused)) {
        if (const int count = m_agenda->appointmentCountOn(day))
            state.markers.insert(day, count);
        if (m_agenda->isClosedAllDay(day))
            state.unavailable.insert(day);
    }
    return state;
}

DayListState CalendarScreen::dayListState() const
{
    DayListState state;
    state.day = m_agenda->selectedDay();
    state.appointments = m_agenda->eventsOn(m_agenda->selectedDay());
    state.loading = m_agenda->isLoading();
    state.loadFailed = m_agenda->loadFailed();
    state.viewer = viewerOf(*m_agenda);
    state.unread = m_agenda->unreadByAppointment();
    // To the minute: the list is built again only when something it shows changed.
    const QDateTime now = m_agenda->atSalon(nowUtc());
    // Drops seconds and milliseconds, so 14:37:42.500 becomes 14:37:00.000.
    state.now = now.addMSecs(-(now.time().second() * 1000 + now.time().msec()));
    return state;
}

bool CalendarScreen::mayAdd() const
{
    // Every member books for themself, as from Today; on any day the agenda shows, so staff
    // too reach the days ahead.
    return m_agenda->roleKnown() && !m_agenda->isClosedAllDay(m_agenda->selectedDay());
}

// Searches the id across every loaded day. An appointment outside the loaded range, or no longer
// returned, yields none, so no detail is shown.
std::optional<QVariantMap> CalendarScreen::selectedAppointment() const
{
    if (m_selectedAppointmentId.isEmpty())
        return std::nullopt;
    for (const QVariantList &day : m_agenda->events()) {
        for (const QVariant &entry : day) {
            if (agenda::idOf(entry.toMap()) == m_selectedAppointmentId)
                return entry.toMap();
        }
    }
    return std::nullopt;
}

// The full desktop state with the grid always built, unlike render(), which skips an unchanged
// grid.
AgendaDesktopState CalendarScreen::desktopState()
{
    AgendaDesktopState state = desktopStateBesideGrid();
    if (state.view != View::Month)
        addGrid(state, CalendarController::daysOf(state.view, m_agenda->selectedDay(),
                                                  m_agenda->focusedDay()));
    return state;
}

void CalendarScreen::addGrid(AgendaDesktopState &state, AgendaDays days)
{
    fillGrid(state, *m_agenda, days, m_selectedAppointmentId,
             [this](const QVariantMap &appointment) { tapBlock(appointment); });
}

// The desktop state without the hour grid: title, today, failure, whether adding is allowed, the
// calendar and list in the Month view, the provider legend, and the aside's detail.
AgendaDesktopState CalendarScreen::desktopStateBesideGrid()
{
    AgendaDesktopState state;
    const View view = m_agenda->view();
    const AgendaDays days =
        CalendarController::daysOf(view, m_agenda->selectedDay(), m_agenda->focusedDay());
    const agenda::Viewer who = viewerOf(*m_agenda);
    state.view = view;
    state.rangeTitle = agenda::rangeTitle(view, days);
    state.today = m_agenda->today();
    state.selectedDay = m_agenda->selectedDay();
    state.loadFailed = m_agenda->loadFailed();
    state.mayAdd = mayAdd();
    state.zone = who.zone;
    if (view == View::Month) {
        state.calendar = calendarState(Format::Month);
        state.list = dayListState();
    }

    if (m_agenda->seesWholeSalon())
        state.legend.providers = m_agenda->providers();
    state.legend.selected = m_agenda->providerFilter();
    // Counts the Me and Person choices, that is, every choice but the whole salon.
    const auto withId = std::count_if(state.legend.providers.cbegin(), state.legend.providers.cend(),
                                      [](const ProviderChoice &c) {
                                          return c.filter.kind != ProviderFilter::Kind::All;
                                      });
    // Whoever sees the whole salon can always come back to it after choosing one person.
    state.legend.offersAll = m_agenda->seesWholeSalon() && withId >= 2;
    if (const std::optional<QVariantMap> selected = selectedAppointment()) {
        state.detail = AgendaDetailState{
            .appointment = *selected,
            .workerName = agenda::workerNameOf(*selected, who),
            .unread = m_agenda->unreadByAppointment().value(agenda::idOf(*selected)),
            .note = m_selectedNote->state(),
        };
    }
    return state;
}

AgendaCompactState CalendarScreen::compactState() const
{
    AgendaCompactState state;
    state.calendar = calendarState(m_agenda->calendarFormat());
    state.list = dayListState();
    state.mayAdd = mayAdd();
    const QList<ProviderChoice> providers = m_agenda->providers();
    // Chips appear only when there is a choice: the viewer sees the whole salon and there is more
    // than one entry. Each chip's value is its index in providers(), which chooseProviderChip
    // parses back.
    if (m_agenda->seesWholeSalon() && providers.size() > 1) {
        for (qsizetype i = 0; i < providers.size(); ++i) {
            state.providers.append({QString::number(i), providerLabel(providers[i])});
            if (providers[i].filter == m_agenda->providerFilter())
                state.selectedProvider = QString::number(i);
        }
    }
    const QVariantList services = m_agenda->filterServices();
    if (!services.isEmpty()) {
        // The first chip has an empty id, which the controller's service filter reads as every
        // service. When there are no services, there are no chips at all.
        state.services.append({QString(), common::allLabel()});
        for (const QVariant &entry : services) {
            const QVariantMap service = entry.toMap();
            const QString name = service.value(svc::col::name).toString();
            state.services.append({service.value(svc::col::id).toString(),
                                   name.isEmpty() ? common::serviceLabel() : name});
        }
        state.selectedService = m_agenda->serviceFilter();
    }
    return state;
}

void CalendarScreen::chooseProviderChip(const QString &value)
{
    const QList<ProviderChoice> providers = m_agenda->providers();
    bool ok = false;
    const int index = value.toInt(&ok);
    // A value that is not a number, or an index past the current list, is ignored.
    if (ok && index >= 0 && index < providers.size())
        m_agenda->setProviderFilter(providers[index].filter);
}

// While the desktop aside is open, a tap only selects the appointment into it; otherwise the card
// opens.
void CalendarScreen::tapBlock(const QVariantMap &appointment)
{
    if (m_desktopFace && m_desktop->showsAside()) {
        selectAppointment(agenda::idOf(appointment));
        return;
    }
    openAppointment(appointment);
}

// The private note is read for the new selection, or cleared when there is none; its answer
// renders again through the reader's changed().
void CalendarScreen::selectAppointment(const QString &appointmentId)
{
    m_selectedAppointmentId = appointmentId;
    if (appointmentId.isEmpty())
        m_selectedNote->clear();
    else
        m_selectedNote->read(appointmentId);
    render();
}

void CalendarScreen::openAt(const QDateTime &start, const QString &appointmentId)
{
    // The controller selects the appointment's salon day first; the aside shows the detail once
    // the appointment is among the loaded events.
    m_agenda->openAppointmentAt(start, appointmentId);
    selectAppointment(appointmentId);
}

void CalendarScreen::openAppointment(const QVariantMap &appointment)
{
    [[maybe_unused]] QCoro::Task<void> shown = showCard(appointment);
}

// The map is taken by value, so the coroutine owns its copy across the wait. Once the card closes,
// whatever happened in it, the range is read again.
QCoro::Task<void> CalendarScreen::showCard(QVariantMap appointment)
{
    QPointer<CalendarScreen> self(this);
    const to::AppointmentCard card{.appointment = std::move(appointment)};
    const backend::Outcome<QVariant> closed =
        co_await backend::outcomeOf(navigation::open(this, card));
    if (!closed.ok())
        logError(QStringLiteral("Erreur fiche RDV"), closed.error());
    // The screen may have been destroyed while the card was open.
    if (!self)
        co_return;
    m_agenda->reloadDetached();
    if (!m_selectedAppointmentId.isEmpty())
        m_selectedNote->read(m_selectedAppointmentId); // the card may have changed the note
}

QCoro::Task<void> CalendarScreen::shareAvailability()
{
    QPointer<CalendarScreen> self(this);
    // Until the role is read, nobody knows whose slots to count: a role that could not be read
    // is read again (with the agenda's data that needs it), and a second failure is told.
    if (!m_agenda->roleKnown()) {
        co_await m_agenda->reload();
        if (!self)
            co_return;
        if (!m_agenda->roleKnown()) {
            ui::Presenter(this).showSnackBar(common::loadFailedText(), ui::SnackTone::Danger);
            co_return;
        }
    }
    // Without a selected day, the share screen does not open.
    if (m_agenda->selectedDay().isValid())
        navigation::show(this, to::ShareAvailability{shareContext()});
}

QCoro::Task<void> CalendarScreen::addAppointment()
{
    QPointer<CalendarScreen> self(this);
    const QDate selected = m_agenda->selectedDay();
    // The salon's wall clock: without a selected day the sheet books the salon's today.
    const QDateTime now = m_agenda->atSalon(nowUtc());
    // A valid selected day keeps the salon's current time of day: a selected day with the salon
    // clock at 09:41 opens the sheet on that day at 09:41.
    const QDateTime day = selected.isValid() ? QDateTime(selected, now.time()) : now;
    const to::AddAppointment sheet{day};
    const backend::Outcome<QVariant> closed =
        co_await backend::outcomeOf(navigation::open(this, sheet));
    if (!closed.ok())
        logError(QStringLiteral("Erreur ajout RDV"), closed.error());
    if (self)
        m_agenda->reloadDetached(); // saved or not, the range is read again
}

} // namespace brisq::app
