#pragma once

// The salon owner's staff management: inviting a member (the backend's "create-employee"
// function), reading what the editing sheet needs and writing it back, and archiving a member
// with their upcoming appointments handed to someone else or cancelled (one backend
// procedure, which checks the caller's rights itself). The live staff list is StaffRoster.
//
//   const InvitationOutcome sent = co_await StaffService::instance().invite(invitation);
//   const ArchiveOutcome done = co_await StaffService::instance().archive(memberId, assignee);
//   if (!done.clashes.isEmpty()) { /* the assignee is busy then: nothing was written */ }
#include "shared_lib/staff/StaffRules.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <exception>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
class RowStream;
} // namespace brisq::backend

namespace brisq::shared {

// How an invitation ended: sent, or refused with a code ("email_taken", "not_owner",
// "invalid_email" (also found before calling), or any code the function answers).
struct InvitationOutcome {
    QString errorCode; // empty when the invitation went out
    bool sent() const { return errorCode.isEmpty(); }
};

// An upcoming appointment of the member that the chosen person cannot take: they already
// hold part of its time.
struct ArchiveClash {
    QString appointmentId;
    QDateTime date; // UTC
    QString serviceName;
    QString clientName;
};

// How an archiving ended: archived (now or by an earlier call, `alreadyArchived`), or refused
// because of clashes, with nothing written.
struct ArchiveOutcome {
    bool archived = false;
    bool alreadyArchived = false;
    int moved = 0;
    int cancelled = 0;
    int notified = 0;
    QList<ArchiveClash> clashes;
};

// A profile write that reached no row: the member is not one of the caller's salon, or is
// gone.
class StaffNotWritableError : public std::exception {
public:
    const char *what() const noexcept override { return "permission-denied: member not writable"; }
};

class StaffService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit StaffService(backend::SupabaseClient *client = nullptr);

    static StaffService &instance();

    // Makes the member's account and sends the invitation. An address of the wrong form is
    // refused here ("invalid_email") without calling. A failed call reaches the caller.
    QCoro::Task<InvitationOutcome> invite(StaffInvitation invitation) const;

    // The member's personal phone, read through the private fields; none when it cannot be
    // read (logged) or the caller may not read it. Never fails.
    QCoro::Task<std::optional<QString>> privatePhone(QString memberId) const;

    // Writes the sheet's values to the member's row (staffProfileColumns). A refused or
    // failed write reaches the caller; a write that reached no row is StaffNotWritableError.
    QCoro::Task<void> updateProfile(QString memberId, StaffProfileDraft draft) const;

    // The member's upcoming appointments ("confirmed" or "pending", after now), as legacy
    // maps ("service", "date" renamed). A failed read reaches the caller.
    QCoro::Task<QVariantList> futureAppointments(QString memberId) const;

    // Who may take the member's appointments: the owner's row first (unless it is the
    // excluded one), then the salon's active employees and collaborators but the excluded
    // one, as legacy maps with private fields. A failed read reaches the caller.
    QCoro::Task<QVariantList> reassignmentCandidates(QString salonId, QString excludedId) const;

    // Archives the member; their upcoming appointments go to `newAssigneeId`, or are all
    // cancelled without one; each client concerned is told once. Refusals (not the salon's
    // owner, another salon's member, an assignee outside the salon) and failures reach the
    // caller; clashes come back in the outcome.
    QCoro::Task<ArchiveOutcome> archive(QString memberId,
                                        std::optional<QString> newAssigneeId) const;

private:
    backend::SupabaseClient *m_client;
};

// The live staff list of a salon: listedStaff of the salon's rows, again on every change.
// A failure of the live source is reported; the source rejoins and reads again by itself.
class StaffRoster : public QObject {
    Q_OBJECT
public:
    StaffRoster(QString salonId, QObject *parent, backend::SupabaseClient *client = nullptr);

Q_SIGNALS:
    void staffChanged(const QVariantList &members);
    void failed(const QString &error);

private:
    QPointer<backend::RowStream> m_stream;
};

} // namespace brisq::shared
