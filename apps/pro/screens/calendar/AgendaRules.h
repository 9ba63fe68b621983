#pragma once

// The agenda's rules that depend only on the appointments, the viewer and the salon's zone:
// what its views read of an appointment, the title of the shown range, the hours of the grid
// and its blocks, the providers' tones and names, the day list's group blocks and its next
// appointment. Appointments are legacy maps; times are the salon's wall clock.
#include "apps/pro/screens/calendar/CalendarController.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

namespace brisq::app::agenda {

// The appointment's start at the salon (its wall clock); none when "date" is missing or
// unreadable.
std::optional<QDateTime> startOf(const QVariantMap &appointment,
                                 const std::optional<QTimeZone> &zone);
// "duration" in whole minutes; 30 when absent.
int durationOf(const QVariantMap &appointment);
QString statusOf(const QVariantMap &appointment); // "pending" when absent
QString idOf(const QVariantMap &appointment);
// "clientName", or "Client inconnu" / "Cliente desconocido".
QString clientNameOf(const QVariantMap &appointment);
// "serviceName", else "service"; empty when neither.
QString serviceTitleOf(const QVariantMap &appointment);
bool isTrue(const QVariantMap &appointment, QLatin1StringView column);
// The price to show: a number above 0 of an appointment whose price is not pending.
std::optional<double> shownPriceOf(const QVariantMap &appointment);
// "Séance 2/5" / "Sesión 2/5" of a multi-session appointment ("?" for a missing number).
std::optional<QString> sessionTextOf(const QVariantMap &appointment);

// The status badge: "Confirmé", "Annulé", "Terminé", "Non présenté", else "À confirmer" (and
// their Spanish forms), with the ink and the fill it is drawn in.
struct StatusLook {
    QString text;
    QColor AppThemeColors::*ink;
    QColor AppThemeColors::*fill;
};
StatusLook statusLookOf(const QString &status);

// The title of the desktop range: "Mardi 3 mars 2026"; "2 mars – 8 mars 2026" (the week's
// Sunday and its year); "Mars 2026".
QString rangeTitle(CalendarController::View view, const AgendaDays &days);
// The abbreviated weekday of a grid column, without a trailing ".".
QString weekdayLabel(QDate day);

// An appointment with its start at the salon and its length, read once: the grid's blocks and
// hours both need them, and reading a stored instant and moving it to the salon's zone is most
// of what a block costs.
struct TimedAppointment {
    QVariantMap appointment;
    QDateTime start; // the salon's wall clock
    int durationMinutes = 0;
};
// The appointments whose start is readable (startOf), in their order.
QList<TimedAppointment> timedAppointmentsOf(const QVariantList &appointments,
                                            const std::optional<QTimeZone> &zone);

// The hours the grid needs: 08:00 to 20:00, widened to every appointment of the days (cancelled
// ones too) that starts earlier or ends later; an appointment ending after midnight does not
// widen it. First within 0..23, end within first + 1..24.
std::pair<int, int> gridHours(const QList<QVariantList> &days,
                              const std::optional<QTimeZone> &zone);
std::pair<int, int> gridHours(const QList<QList<TimedAppointment>> &days);

// Who is looking and what is selected, for the blocks and the names.
struct Viewer {
    QString userId;
    bool isOwner = false;
    QList<ProviderChoice> providers; // the provider filter's entries
    std::optional<QTimeZone> zone;
    bool operator==(const Viewer &) const = default;
};

// The provider's place in the tone cycle: -1 without an id, 0 for the viewer, else 1 + its
// position among the staff (the entries with an id other than "me"), -1 when not among them.
int providerIndex(const QString &employeeId, const Viewer &viewer);
// "Inconnu" without a provider, "Moi" for the viewer, else the staff member's name, or
// "Employé" when unknown or unnamed (and their Spanish forms).
QString workerNameOf(const QVariantMap &appointment, const Viewer &viewer);
// The owner sees who serves each appointment that is not the owner's own.
bool showsWorker(const QVariantMap &appointment, const QString &workerName, const Viewer &viewer);

// "HH:mm" on the day at the salon; none unless both parts are whole numbers.
std::optional<QDateTime> clockOn(QDate day, const QString &text,
                                 const std::optional<QTimeZone> &zone);

// The blocks of one grid column: the day's appointments in start order (tapping one runs
// onTap with its map), then the timed unavailability rules that end after they start.
QList<DuruvavGridEvent> gridBlocksOf(QDate day, const QVariantList &appointments,
                                     const QVariantList &unavailability, const Viewer &viewer,
                                     const QString &selectedId,
                                     const std::function<void(QVariantMap)> &onTap);
QList<DuruvavGridEvent> gridBlocksOf(QDate day, const QList<TimedAppointment> &appointments,
                                     const QVariantList &unavailability, const Viewer &viewer,
                                     const QString &selectedId,
                                     const std::function<void(QVariantMap)> &onTap);

// The day list's blocks: appointments sharing the service ("serviceId", else "service") and
// the start instant are one group booking, in order of first appearance.
QList<QVariantList> groupBlocksOf(const QVariantList &day);
// The index of the block holding the next appointment: the first single block that starts
// after now; -1 when none (groups are never the next one).
int nextBlockIndex(const QList<QVariantList> &blocks, const QDateTime &now,
                   const std::optional<QTimeZone> &zone);
// The appointments of the list that are not cancelled.
int activeCount(const QVariantList &appointments);

} // namespace brisq::app::agenda
