#include "apps/pro/screens/calendar/CalendarScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/calendar/AgendaWeekView.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace {

namespace appt = shared::tables::appointments;
namespace svc = shared::tables::services;

// An appointment without a length is drawn this long.
constexpr int kDefaultMinutes = 30;

DuruvavEventTone appointmentTone()
{
    const auto &c = AppThemeColors::of();
    return {c.accentWash, c.accent, c.textPrimary, c.textSecondary};
}

std::optional<QString> statusBadge(const QString &status)
{
    if (status == appt::status::cancelled)
        return pickText(QStringLiteral("Annulé"), QStringLiteral("Cancelada"));
    if (status == appt::status::pending)
        return pickText(QStringLiteral("En attente"), QStringLiteral("Pendiente"));
    if (status == appt::status::no_show)
        return pickText(QStringLiteral("Absent"), QStringLiteral("No asistió"));
    return std::nullopt;
}

// The hours the week needs: 08:00 to 20:00, widened to the blocks that start earlier or end
// later the same day.
std::pair<int, int> gridHours(const QMap<QDate, QList<DuruvavGridEvent>> &blocks)
{
    int first = st::agenda.defaultStartHour;
    int last = st::agenda.defaultEndHour;
    for (const QList<DuruvavGridEvent> &day : blocks) {
        for (const DuruvavGridEvent &e : day) {
            const QDateTime start = e.start.toLocalTime();
            first = std::min(first, start.time().hour());
            const QDateTime end = e.end().toLocalTime();
            if (end.date() == start.date())
                last = std::max(last, end.time().hour() + (end.time().minute() > 0 ? 1 : 0));
        }
    }
    return {std::clamp(first, 0, 23), std::clamp(last, first + 1, 24)};
}

} // namespace

CalendarScreen::CalendarScreen(CalendarOptions options, QWidget *parent)
    : QWidget(parent)
    , m_agenda(new CalendarController(std::move(options), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new AgendaWeekView(
        {
            .onShift = [this](int weeks) { shift(weeks); },
            .onDayTap = [this](QDate day) { m_agenda->selectDay(day); },
            .onProvider = [this](const QString &value) { chooseProvider(value); },
            .onService = [this](const QString &id) { m_agenda->setServiceFilter(id); },
            .onRetry = [this] { m_agenda->reloadDetached(); },
            .onNewAppointment =
                [this] { [[maybe_unused]] QCoro::Task<void> adding = addAppointment(); },
        },
        this);
    column->addWidget(m_view);
    connect(m_agenda, &CalendarController::changed, this, &CalendarScreen::render);
    connect(m_agenda, &CalendarController::openAppointmentWanted, this,
            &CalendarScreen::openAppointment);
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
    m_agenda->start();
}

AgendaWeekState CalendarScreen::weekState()
{
    AgendaWeekState state;
    const AgendaDays week = CalendarController::daysOf(CalendarController::View::Week,
                                                       m_agenda->selectedDay(),
                                                       m_agenda->focusedDay());
    for (QDate day = week.first; day < week.end; day = day.addDays(1)) {
        state.days.append(day);
        if (m_agenda->isClosedAllDay(day))
            state.closedDays.insert(day);
    }
    state.today = nowUtc().toLocalTime().date();
    state.selectedDay = m_agenda->selectedDay();
    state.title = AppLocalizationsX::formatDate(week.first, QStringLiteral("d MMMM")) +
                  QStringLiteral(" – ") +
                  AppLocalizationsX::formatDate(week.end.addDays(-1), QStringLiteral("d MMMM y"));
    state.loadFailed = m_agenda->loadFailed();
    state.canAddAppointment = m_agenda->isOwner();

    if (m_agenda->seesWholeSalon() && !m_agenda->providers().isEmpty()) {
        const QList<ProviderChoice> providers = m_agenda->providers();
        for (int i = 0; i < providers.size(); ++i) {
            const ProviderChoice &p = providers[i];
            const QString label =
                p.filter.kind == ProviderFilter::Kind::All
                    ? pickText(QStringLiteral("Toute l'équipe"), QStringLiteral("Todo el equipo"))
                : p.filter.kind == ProviderFilter::Kind::Me
                    ? pickText(QStringLiteral("Moi"), QStringLiteral("Yo"))
                    : p.fullName;
            state.providers.append({QString::number(i), label});
            if (p.filter == m_agenda->providerFilter())
                state.selectedProvider = QString::number(i);
        }
    }
    const QVariantList services = m_agenda->filterServices();
    if (!services.isEmpty()) {
        state.services.append(
            {QString(), pickText(QStringLiteral("Tous les services"), QStringLiteral("Todos los servicios"))});
        for (const QVariant &entry : services) {
            const QVariantMap service = entry.toMap();
            state.services.append({service.value(svc::col::id).toString(),
                                   service.value(svc::col::name).toString()});
        }
        state.selectedService = m_agenda->serviceFilter();
    }

    for (const QDate &day : std::as_const(state.days)) {
        QList<DuruvavGridEvent> blocks;
        for (const QVariant &entry : m_agenda->eventsOn(day)) {
            const QVariantMap row = entry.toMap();
            const QString status = row.value(appt::col::status).toString();
            const QVariant minutes = row.value(appt::col::duration);
            DuruvavGridEvent e;
            e.start = shared::parseStoredInstant(row.value(appt::col::appointment_date)).toLocalTime();
            e.durationMinutes = minutes.isNull() ? kDefaultMinutes : minutes.toInt();
            e.timeLabel = e.start.toString(QStringLiteral("HH:mm"));
            e.title = row.value(appt::col::client_name).toString();
            e.subtitle = row.value(appt::col::service_name).toString();
            e.badge = statusBadge(status);
            e.tone = status == appt::status::cancelled ? DuruvavEventTone::neutral()
                                                       : appointmentTone();
            e.selected = row.value(appt::col::id).toString() == m_selectedAppointmentId;
            e.onTap = [this, row] { openAppointment(row); };
            blocks.append(e);
        }
        state.blocks.insert(day, blocks);
    }
    std::tie(state.startHour, state.endHour) = gridHours(state.blocks);
    return state;
}

void CalendarScreen::render()
{
    m_view->render(weekState());
}

void CalendarScreen::shift(int weeks)
{
    const QDate today = nowUtc().toLocalTime().date();
    m_agenda->selectDay(weeks == 0 ? today : m_agenda->selectedDay().addDays(7 * weeks));
}

void CalendarScreen::chooseProvider(const QString &value)
{
    const QList<ProviderChoice> providers = m_agenda->providers();
    bool ok = false;
    const int index = value.toInt(&ok);
    if (ok && index >= 0 && index < providers.size())
        m_agenda->setProviderFilter(providers[index].filter);
}

void CalendarScreen::openAppointment(const QVariantMap &appointment)
{
    m_selectedAppointmentId = appointment.value(appt::col::id).toString();
    render();
    [[maybe_unused]] QCoro::Task<void> shown = showCard(appointment);
}

QCoro::Task<void> CalendarScreen::showCard(QVariantMap appointment)
{
    QPointer<CalendarScreen> self(this);
    const backend::Outcome<void> closed =
        co_await backend::outcomeOf(openAppointmentCard(this, std::move(appointment)));
    if (!closed.ok())
        logError(QStringLiteral("Erreur fiche RDV"), closed.error());
    if (self)
        m_agenda->reloadDetached();
}

QCoro::Task<void> CalendarScreen::addAppointment()
{
    QPointer<CalendarScreen> self(this);
    const QDate selected = m_agenda->selectedDay();
    const QDateTime now = nowUtc().toLocalTime();
    const QDateTime day = selected.isValid() ? QDateTime(selected, now.time()) : now;
    // Made on a line of its own: its source is a plain struct left to its default.
    QCoro::Task<void> adding = appointment_sheet::AddAppointmentSheet::open(this, day);
    const backend::Outcome<void> closed = co_await backend::outcomeOf(std::move(adding));
    if (!closed.ok())
        logError(QStringLiteral("Erreur ajout RDV"), closed.error());
    if (self)
        m_agenda->reloadDetached();
}

} // namespace brisq::app
