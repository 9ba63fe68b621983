#pragma once

// The agenda's reads: the salon's appointments of a period (with the provider and service
// filters), or how many each day of it holds, the salon's time zone, a professional's
// services, and the unavailability rules of a professional (with the salon's closures for a
// member). Every read is retried on network trouble; the last failure reaches the caller. The
// appointments come back as the table spells its columns; the other rows as legacy maps
// (rowToLegacy with the table's renames).
//
//   AgendaQuery query{.ownerId = role.ownerId, .start = monday, .end = nextMonday};
//   const QVariantList week = co_await AgendaService::instance().appointmentsBetween(query);
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariantList>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// Which appointments the agenda shows: the salon's, starting at or after `start` and before
// `end`, of one person and of one service when those are given.
struct AgendaQuery {
    QString ownerId;
    QDateTime start;
    QDateTime end;
    QString employeeId; // empty: every person
    QString serviceId;  // empty: every service

    bool operator==(const AgendaQuery &) const = default;
};

class AgendaService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit AgendaService(backend::SupabaseClient *client = nullptr);

    static AgendaService &instance();

    // The appointments of the query, earliest first, without a row limit, with the columns
    // below. Read for a viewer, they go through the overdue-deposit rule
    // (OverdueDepositCancels) as they come.
    QCoro::Task<QVariantList> appointmentsBetween(AgendaQuery query,
                                                  std::optional<RoleInfo> viewer = std::nullopt) const;

    // How many appointments of the query each day holds, without reading them: `dayStarts`
    // are the starts of the days in order, the first at the query's start, the last day ending
    // at the query's end (the salon's midnights); one count per day. Counted with the caller's
    // rights, so they are the counts of the rows appointmentsBetween reads.
    QCoro::Task<QList<int>> appointmentsPerDay(AgendaQuery query, QList<QDateTime> dayStarts) const;

    // For a view that shows the query's days without reading all their rows: reads those of
    // them the overdue-deposit rule may cancel (a deposit required), with the
    // columns below, and hands them to the rule for the viewer (OverdueDepositCancels).
    QCoro::Task<void> checkOverdueDeposits(AgendaQuery query, RoleInfo viewer) const;

    // What the agenda shows of an appointment (its blocks, day list and side panel), checks
    // (the overdue deposit) and counts (the chat badges), as a select list. A month holds
    // thousands of rows: the other columns stay on the server; the card reads its whole row.
    static const QString &appointmentColumns();

    // The zone of the salon whose owner's row has this id, by its market: the agenda's days
    // and hours are the salon's. None (the machine's zone) when the row or its market is
    // missing, or the system cannot serve the zone (logged).
    QCoro::Task<std::optional<QTimeZone>> salonZoneOf(QString ownerId) const;

    // The services the professional offers (`pro_id` = the id), every column, in the
    // backend's order.
    QCoro::Task<QVariantList> servicesOf(QString professionalId) const;

    // The professional's own unavailability rules, every column ("startDate", "endDate").
    QCoro::Task<QVariantList> unavailabilityRulesOf(QString professionalId) const;

    // The rules that close the viewer's agenda: the owner's own; a member's own and the
    // salon's closures (the owner's "shop" rules), not the owner's personal days off.
    QCoro::Task<QVariantList> unavailabilityRulesFor(RoleInfo viewer) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
