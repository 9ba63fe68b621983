/*
 * Free functions that read legacy appointment maps through shared::appointmentValue and turn them
 * into what the agenda's views show. They supply fallbacks for missing fields, badge colours,
 * range titles, grid hours and grid blocks, provider tones and names, and the day list's grouping.
 * The stored instant is parsed once into TimedAppointment so gridHours and gridBlocksOf can share
 * it. The QVariantList overloads only convert and delegate. No state is kept between calls.
 */
#include "apps/pro/screens/calendar/AgendaRules.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/calendar/AgendaTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"

#include <QHash>

#include <algorithm>

namespace brisq::app::agenda {

namespace {

namespace appt = shared::tables::appointments;
namespace rule = shared::tables::unavailabilities;

// The duration used when none is readable, and the default first and end hours of the grid.
constexpr int kDefaultMinutes = 30;
constexpr int kFirstHour = 8;
constexpr int kEndHour = 20;

// A null value becomes an empty string, so callers can use isEmpty() to choose a fallback.
QString textOf(const QVariantMap &appointment, QLatin1StringView column)
{
    const QVariant value = shared::appointmentValue(appointment, column);
    return value.isNull() ? QString() : value.toString();
}

// Only the first character is upper-cased, so "mars 2026" becomes "Mars 2026"; an empty string is
// returned unchanged.
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString sessionPart(const QVariantMap &appointment, QLatin1StringView column)
{
    // A missing session number or total shows as "?", as in "2/?".
    const QString text = textOf(appointment, column);
    return text.isEmpty() ? QStringLiteral("?") : text;
}

// The group key of the day list: the service, then the start instant.
QString groupKeyOf(const QVariantMap &appointment)
{
    QString service = textOf(appointment, appt::col::service_id);
    if (service.isEmpty())
        service = textOf(appointment, appt::legacy::service);
    // Appointments share a key when they have the same service and the same stored date text, for
    // example "svc1|2026-03-03T10:00". The legacy "service" column is used when there is no
    // service id.
    return service + QLatin1Char('|') + textOf(appointment, appt::col::appointment_date);
}

} // namespace

std::optional<QDateTime> startOf(const QVariantMap &appointment,
                                 const std::optional<QTimeZone> &zone)
{
    // An unreadable instant gives no start. A valid one is moved to the salon's wall clock in the
    // given zone.
    const QDateTime start = shared::parseStoredInstant(
        shared::appointmentValue(appointment, appt::col::appointment_date));
    if (!start.isValid())
        return std::nullopt;
    return shared::atSalon(start, zone);
}

int durationOf(const QVariantMap &appointment)
{
    const QVariant stored = shared::appointmentValue(appointment, appt::col::duration);
    bool ok = false;
    const double minutes = stored.toDouble(&ok);
    // A null or non-numeric duration gives 30. A fractional one is truncated, so 45.9 becomes 45.
    return stored.isNull() || !ok ? kDefaultMinutes : int(minutes);
}

QString statusOf(const QVariantMap &appointment)
{
    const QString status = textOf(appointment, appt::col::status);
    // An empty status counts as pending.
    return status.isEmpty() ? QString(appt::status::pending) : status;
}

QString idOf(const QVariantMap &appointment)
{
    return textOf(appointment, appt::col::id);
}

QString clientNameOf(const QVariantMap &appointment)
{
    const QString name = textOf(appointment, appt::col::client_name);
    return name.isEmpty() ? common::unknownClientLabel() : name;
}

QString serviceTitleOf(const QVariantMap &appointment)
{
    const QString name = textOf(appointment, appt::col::service_name);
    return name.isEmpty() ? textOf(appointment, appt::legacy::service) : name;
}

bool isTrue(const QVariantMap &appointment, QLatin1StringView column)
{
    return shared::detail::storedTrue(shared::appointmentValue(appointment, column));
}

std::optional<double> shownPriceOf(const QVariantMap &appointment)
{
    const QVariant price = shared::appointmentValue(appointment, appt::col::price);
    bool number = false;
    const double value = price.toDouble(&number);
    // The price is hidden when it is null, not a number, zero or negative, or flagged as pending.
    if (price.isNull() || !number || value <= 0 || isTrue(appointment, appt::col::price_pending))
        return std::nullopt;
    return value;
}

std::optional<QString> sessionTextOf(const QVariantMap &appointment)
{
    // Only appointments marked multi-session get a session text.
    if (!isTrue(appointment, appt::col::is_multi_session))
        return std::nullopt;
    return common::sessionPrefix() + sessionPart(appointment, appt::col::session_number) +
           QLatin1Char('/') + sessionPart(appointment, appt::col::total_sessions);
}

StatusLook statusLookOf(const QString &status)
{
    if (status == appt::status::confirmed) {
        return {agendatext::confirmedStatus(), &AppThemeColors::accentStrong,
                &AppThemeColors::accentWash};
    }
    if (status == appt::status::cancelled) {
        return {agendatext::cancelledStatus(), &AppThemeColors::danger,
                &AppThemeColors::dangerContainer};
    }
    // Written by the system once the appointment is over: never one still to confirm.
    if (const std::optional<QString> ended = common::endedStatusLabel(status)) {
        // An ended status uses success colours when it is "completed" and warning colours
        // otherwise.
        if (status == appt::status::completed)
            return {*ended, &AppThemeColors::success, &AppThemeColors::successContainer};
        return {*ended, &AppThemeColors::warning, &AppThemeColors::warningContainer};
    }
    // Every other status, pending or unrecognised, shows as still to confirm.
    return {agendatext::toConfirmStatus(), &AppThemeColors::warning,
            &AppThemeColors::warningContainer};
}

QString rangeTitle(CalendarController::View view, const AgendaDays &days)
{
    switch (view) {
    case CalendarController::View::Day:
        return capitalised(AppLocalizationsX::formatDate(days.first, QStringLiteral("EEEE d MMMM y")));
    case CalendarController::View::Week:
        // The week title runs from the first day to the day before the exclusive end, and only the
        // last date carries the year.
        return AppLocalizationsX::formatDate(days.first, QStringLiteral("d MMMM")) +
               QStringLiteral(" – ") +
               AppLocalizationsX::formatDate(days.end.addDays(-1), QStringLiteral("d MMMM y"));
    case CalendarController::View::Month:
        return capitalised(AppLocalizationsX::formatDate(days.first, QStringLiteral("MMMM y")));
    }
    // Reached only for a value outside the listed views.
    return {};
}

QString weekdayLabel(QDate day)
{
    // A trailing period is removed from an abbreviated weekday, so "mar." becomes "mar".
    QString name = AppLocalizationsX::formatDate(day, QStringLiteral("EEE"));
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

// Entries whose start cannot be read are dropped; the others keep their order.
QList<TimedAppointment> timedAppointmentsOf(const QVariantList &appointments,
                                            const std::optional<QTimeZone> &zone)
{
    QList<TimedAppointment> timed;
    timed.reserve(appointments.size());
    for (const QVariant &entry : appointments) {
        QVariantMap appointment = entry.toMap();
        const std::optional<QDateTime> start = startOf(appointment, zone);
        if (!start)
            continue;
        const int minutes = durationOf(appointment);
        timed.append({std::move(appointment), *start, minutes});
    }
    return timed;
}

std::pair<int, int> gridHours(const QList<QVariantList> &days, const std::optional<QTimeZone> &zone)
{
    QList<QList<TimedAppointment>> timed;
    timed.reserve(days.size());
    for (const QVariantList &day : days)
        timed.append(timedAppointmentsOf(day, zone));
    return gridHours(timed);
}

// The end hour rounds up when minutes remain, and an end exactly at midnight counts as 24. For
// example, 19:30 plus 90 minutes gives 21, 22:15 plus 30 gives 23, and 23:30 plus 30 gives 24.
// 23:30 plus 60 ends at 00:30 the next day and leaves the end unchanged, though its start still
// lowers the first hour.
std::pair<int, int> gridHours(const QList<QList<TimedAppointment>> &days)
{
    int first = kFirstHour;
    int last = kEndHour;
    for (const QList<TimedAppointment> &day : days) {
        for (const TimedAppointment &each : day) {
            const QDateTime &start = each.start;
            const QDateTime end = start.addSecs(qint64(each.durationMinutes) * 60);
            first = std::min(first, start.time().hour());
            if (end.date() == start.date() || end.time() == QTime(0, 0)) {
                const int endHour = end.date() == start.date()
                                        ? end.time().hour() + (end.time().minute() > 0 ? 1 : 0)
                                        : 24;
                last = std::max(last, endHour);
            }
        }
    }
    // The first hour is clamped to 0..23 and the end to first + 1..24, so at least one hour is
    // always shown.
    first = std::clamp(first, 0, 23);
    return {first, std::clamp(last, first + 1, 24)};
}

// Only Person entries are counted, in list order. For example, with Me, Person A and Person B, A
// gets 1, B gets 2, the viewer gets 0 and any other id gets -1.
int providerIndex(const QString &employeeId, const Viewer &viewer)
{
    if (employeeId.isEmpty())
        return -1;
    if (employeeId == viewer.userId)
        return 0;
    int position = 0;
    for (const ProviderChoice &choice : viewer.providers) {
        if (choice.filter.kind != ProviderFilter::Kind::Person)
            continue;
        ++position;
        if (choice.filter.personId == employeeId)
            return position;
    }
    return -1;
}

QString workerNameOf(const QVariantMap &appointment, const Viewer &viewer)
{
    const QString employee = textOf(appointment, appt::col::employee_id);
    if (employee.isEmpty())
        return common::unknownLabel();
    if (employee == viewer.userId)
        return common::meLabel();
    for (const ProviderChoice &choice : viewer.providers) {
        // A name is found by comparing the entry's filter to a person filter built from the
        // employee id. An entry with an empty name is skipped.
        if (choice.filter == ProviderFilter::person(employee) && !choice.fullName.isEmpty())
            return choice.fullName;
    }
    return common::employeeLabel();
}

bool showsWorker(const QVariantMap &appointment, const QString &workerName, const Viewer &viewer)
{
    // True only for an owner viewer, a non-empty name, and an appointment whose employee is not
    // the viewer.
    return viewer.isOwner && !workerName.isEmpty() &&
           textOf(appointment, appt::col::employee_id) != viewer.userId;
}

std::optional<QDateTime> clockOn(QDate day, const QString &text,
                                 const std::optional<QTimeZone> &zone)
{
    // Only the first two parts are read, so "09:30:00" gives 09:30. QTime rejects out-of-range
    // values such as 25:00.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return std::nullopt;
    const QTime time(hour, minute);
    if (!time.isValid())
        return std::nullopt;
    // Without a zone, the time is built in the local zone.
    return zone ? QDateTime(day, time, *zone) : QDateTime(day, time);
}

QList<DuruvavGridEvent> gridBlocksOf(QDate day, const QVariantList &appointments,
                                     const QVariantList &unavailability, const Viewer &viewer,
                                     const QString &selectedId,
                                     const std::function<void(QVariantMap)> &onTap)
{
    return gridBlocksOf(day, timedAppointmentsOf(appointments, viewer.zone), unavailability,
                        viewer, selectedId, onTap);
}

QList<DuruvavGridEvent> gridBlocksOf(QDate day, const QList<TimedAppointment> &appointments,
                                     const QVariantList &unavailability, const Viewer &viewer,
                                     const QString &selectedId,
                                     const std::function<void(QVariantMap)> &onTap)
{
    // Appointments come first, then the unavailability rules, in the order of each list.
    QList<DuruvavGridEvent> blocks;
    blocks.reserve(appointments.size() + unavailability.size());
    for (const TimedAppointment &timed : appointments) {
        const QVariantMap &appointment = timed.appointment;
        DuruvavGridEvent e;
        e.start = timed.start;
        e.durationMinutes = timed.durationMinutes;
        // An empty selected id selects nothing, so an appointment without an id never counts as
        // selected.
        e.selected = !selectedId.isEmpty() && idOf(appointment) == selectedId;
        e.title = clientNameOf(appointment);
        QStringList subtitle;
        if (const QString service = serviceTitleOf(appointment); !service.isEmpty())
            subtitle.append(service);
        const QString worker = workerNameOf(appointment, viewer);
        if (showsWorker(appointment, worker, viewer))
            subtitle.append(worker);
        if (!subtitle.isEmpty())
            e.subtitle = subtitle.join(QStringLiteral(" · "));
        e.timeLabel = e.start.toString(QStringLiteral("HH:mm"));
        // Only the selected block shows its start and end; the others show just the start.
        if (e.selected)
            e.timeLabel += QStringLiteral(" – ") + e.end().toString(QStringLiteral("HH:mm"));
        const bool cancelled = statusOf(appointment) == appt::status::cancelled;
        if (isTrue(appointment, appt::col::is_loyalty_reward))
            e.badge = common::loyaltyLabel();
        // Neutral like an unavailable time, so told apart by its struck name and its badge.
        if (cancelled)
            e.badge = statusLookOf(appt::status::cancelled).text;
        e.struckOut = cancelled;
        // An employee that cannot be resolved passes -1 to the tone lookup.
        e.tone = cancelled ? DuruvavEventTone::neutral()
                           : DuruvavEventTone::provider(
                                 providerIndex(textOf(appointment, appt::col::employee_id), viewer));
        if (onTap)
            e.onTap = [onTap, appointment] { onTap(appointment); };
        blocks.append(e);
    }
    for (const QVariant &entry : unavailability) {
        const QVariantMap r = entry.toMap();
        // Full-day rules add no block to the grid.
        if (shared::detail::storedTrue(r.value(rule::col::full_day)))
            continue;
        const QString from = r.value(rule::col::start_time).toString();
        const QString to = r.value(rule::col::end_time).toString();
        const std::optional<QDateTime> s = clockOn(day, from, viewer.zone);
        const std::optional<QDateTime> e = clockOn(day, to, viewer.zone);
        // A rule is skipped when either time is unreadable or its end is not after its start. For
        // example, 18:00 to 09:00 is skipped.
        if (!s || !e || *e <= *s)
            continue;
        DuruvavGridEvent block;
        block.start = *s;
        // The length is in whole minutes, with any seconds dropped.
        block.durationMinutes = int(s->secsTo(*e) / 60);
        block.timeLabel = from + QStringLiteral(" – ") + to;
        block.title = agendatext::unavailableLabel();
        block.tone = DuruvavEventTone::neutral();
        blocks.append(block);
    }
    return blocks;
}

// A hash maps each key to its block index, so blocks keep the order of first appearance. A, B, A
// gives [[A, A], [B]].
QList<QVariantList> groupBlocksOf(const QVariantList &day)
{
    QList<QVariantList> blocks;
    QHash<QString, qsizetype> byKey;
    for (const QVariant &entry : day) {
        const QString key = groupKeyOf(entry.toMap());
        const auto found = byKey.constFind(key);
        if (found != byKey.cend()) {
            blocks[*found].append(entry);
            continue;
        }
        byKey.insert(key, blocks.size());
        blocks.append(QVariantList{entry});
    }
    return blocks;
}

// Only single-appointment blocks are checked. The result is the first such block in list order
// whose start is after now, not necessarily the earliest.
int nextBlockIndex(const QList<QVariantList> &blocks, const QDateTime &now,
                   const std::optional<QTimeZone> &zone)
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (blocks[i].size() != 1)
            continue;
        const std::optional<QDateTime> start = startOf(blocks[i].first().toMap(), zone);
        if (start && *start > now)
            return int(i);
    }
    return -1;
}

// A missing status counts as pending, so such an appointment is counted.
int activeCount(const QVariantList &appointments)
{
    return int(std::count_if(appointments.cbegin(), appointments.cend(), [](const QVariant &a) {
        return statusOf(a.toMap()) != appt::status::cancelled;
    }));
}

} // namespace brisq::app::agenda
