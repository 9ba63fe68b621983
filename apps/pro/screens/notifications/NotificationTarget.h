#pragma once

// Where the notification detail leads: the agenda on a day with one appointment's card, or
// a client's record. The detail computes the target from the notification and the
// appointment it read; opening it closes the pages above the workspace (and its
// notifications panel) and hands the target to the workspace section that shows it.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;

namespace brisq::app {

struct AgendaTarget {
    QDateTime day;          // the appointment's start, local time
    QString appointmentId;
    bool operator==(const AgendaTarget &) const = default;
};

struct ClientRecordTarget {
    QString clientId;
    std::optional<QString> ownerId; // the appointment's `pro_id`; none when it was not found
    bool operator==(const ClientRecordTarget &) const = default;
};

// The agenda target: the appointment's date (else the notification's), only with a known
// date and a non-empty "appointmentId".
std::optional<AgendaTarget> agendaTargetOf(const QVariantMap &notification,
                                           const std::optional<QVariantMap> &appointment);
// The client target: only when the notification names a client ("clientId").
std::optional<ClientRecordTarget> clientTargetOf(const QVariantMap &notification,
                                                 const std::optional<QVariantMap> &appointment);

// Opens the target from a page of the root navigator; false when no workspace could be
// reached (nothing changes then).
bool openTarget(QWidget *from, const AgendaTarget &target);
bool openTarget(QWidget *from, const ClientRecordTarget &target);

} // namespace brisq::app
