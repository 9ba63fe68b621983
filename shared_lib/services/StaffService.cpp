/*
 * Implements StaffService and StaffRoster. Each StaffService method resolves its client through
 * backendClient and forwards moved arguments to a coroutine in the anonymous namespace that
 * touches only that client. The writes (invite, updateProfile and archive) hold a
 * SetupChangeNotice, so staffChanged fires when they end whatever the outcome. Reads run once
 * without retried; the private-phone read turns a failure into none. StaffRoster subscribes to the
 * salon's `professionals` rows and re-emits each change through listedStaff.
 */
#include "shared_lib/services/StaffService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/StaffProcedures.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/SalonSetupChanges.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace pros = tables::professionals;
namespace appts = tables::appointments;
namespace invite = tables::create_employee;
namespace archiving = tables::archive_staff_member;
namespace privateFields = tables::pro_private_fields;

namespace {

// The coroutines work on the client itself, never on the service object, so a temporary
// service may start them.

QCoro::Task<InvitationOutcome> inviteOn(backend::SupabaseClient &client,
                                        StaffInvitation invitation)
{
    // The notice is built before the e-mail check, so even the local refusal of a malformed
    // address emits staffChanged.
    const SetupChangeNotice notice(&SalonSetupChanges::staffChanged);
    if (!emailHasValidForm(invitation.email))
        co_return InvitationOutcome{QString(invite::code::invalid_email)};
    const QVariant body = invitationBody(invitation);
    // A thrown failure of the function call reaches the caller.
    const QVariant reply = co_await client.functions().invoke(QString(invite::name), body);
    InvitationOutcome outcome;
    // Only the reply's error field is kept. A reply without that field, or one that is not a map,
    // gives an empty code, which sent() reads as success.
    outcome.errorCode = reply.toMap().value(invite::error).toString();
    co_return outcome;
}

QCoro::Task<std::optional<QString>> privatePhoneOn(backend::SupabaseClient &client,
                                                   QString memberId)
{
    // The procedure takes a list of ids; here it holds only this member's id.
    const QVariantMap params{{privateFields::p_ids, QVariantList{memberId}}};
    // outcomeOf captures the failure so it can be logged and turned into none instead of being
    // thrown.
    const backend::Outcome<QVariant> fields =
        co_await backend::outcomeOf(client.rpc(privateFields::name, params));
    if (!fields.ok()) {
        logError(QStringLiteral("Champs privés du professionnel indisponibles"), fields.error());
        co_return std::nullopt;
    }
    // The reply is scanned for this member's record, and no match gives none. A matching record
    // without personal_phone gives an empty string rather than none.
    for (const QVariant &record : fields.value().toList()) {
        const QVariantMap map = record.toMap();
        if (map.value(pros::col::id).toString() == memberId)
            co_return map.value(pros::col::personal_phone).toString();
    }
    co_return std::nullopt;
}

QCoro::Task<void> updateProfileOn(backend::SupabaseClient &client, QString memberId,
                                  StaffProfileDraft draft)
{
    const SetupChangeNotice notice(&SalonSetupChanges::staffChanged);
    const QVariantMap columns = staffProfileColumns(draft);
    // The write runs once, without retried. It asks for the id back, so an empty answer means no
    // row was written.
    const QVariantList written = co_await client.from(pros::table)
                                     .update(columns)
                                     .eq(pros::col::id, memberId)
                                     .returning(QString(pros::col::id))
                                     .execute();
    // The row policies let an owner write only their own salon's members.
    if (written.isEmpty())
        throw StaffNotWritableError();
}

QCoro::Task<QVariantList> futureAppointmentsOn(backend::SupabaseClient &client, QString memberId)
{
    const QVariantList statuses{QString(appts::status::confirmed),
                                QString(appts::status::pending)};
    // Only appointments strictly after now are read, so one starting at this very instant is not
    // included.
    const QVariantList rows = co_await client.from(appts::table)
                                  .select()
                                  .eq(appts::col::employee_id, memberId)
                                  .gt(appts::col::appointment_date, isoUtc(nowUtc()))
                                  .in(appts::col::status, statuses)
                                  .execute();
    co_return rowsToLegacy(rows, renames::appointments());
}

QCoro::Task<QVariantList> candidatesOn(backend::SupabaseClient &client, QString salonId,
                                       QString excludedId)
{
    // The owner is read first so that they head the list.
    QVariantList people;
    // The owner's row is looked up by id equal to salonId, and it is skipped when that is the
    // excluded member.
    if (salonId != excludedId) {
        const std::optional<QVariantMap> owner = co_await client.from(pros::table)
                                                     .select()
                                                     .eq(pros::col::id, salonId)
                                                     .maybeSingle()
                                                     .execute();
        // maybeSingle yields nothing when no row has that id, and then no owner is added.
        if (owner)
            people.append(rowToLegacy(*owner));
    }
    const QVariantList roles{QString(pros::role::employee), QString(pros::role::collaborator)};
    const QVariantList staff = co_await client.from(pros::table)
                                   .select()
                                   .eq(pros::col::salon_id, salonId)
                                   .in(pros::col::role, roles)
                                   .eq(pros::col::active, true)
                                   .neq(pros::col::id, excludedId)
                                   .execute();
    // Staff rows are converted without a renames table, in the same way as the owner's row above.
    people.append(rowsToLegacy(staff));
    // The private fields are attached through a ProfessionalService built on the same client, for
    // the owner and staff together.
    co_return co_await ProfessionalService(&client).attachPrivateFields(people);
}

ArchiveClash clashOf(const QVariantMap &clash)
{
    // A missing or unparsable date gives an invalid QDateTime; the other fields become empty
    // strings when absent.
    return {clash.value(archiving::appointmentId).toString(),
            QDateTime::fromString(clash.value(archiving::date).toString(), Qt::ISODateWithMs),
            clash.value(archiving::serviceName).toString(),
            clash.value(archiving::clientName).toString()};
}

// Turns the procedure's answer into an ArchiveOutcome. A non-map answer, or one that neither
// archived nor listed clashes, throws "unexpected_answer". Missing counters read as 0 and missing
// flags as false. For example, {archived: false, clashes: []} throws, while {archived: false,
// clashes: [one]} returns with a single clash.
ArchiveOutcome archiveOutcomeOf(const QVariant &answer)
{
    if (answer.typeId() != QMetaType::QVariantMap)
        throw std::runtime_error("unexpected_answer");
    const QVariantMap map = answer.toMap();
    ArchiveOutcome outcome;
    outcome.archived = map.value(archiving::archived).toBool();
    outcome.alreadyArchived = map.value(archiving::already_archived).toBool();
    outcome.moved = map.value(archiving::moved).toInt();
    outcome.cancelled = map.value(archiving::cancelled).toInt();
    outcome.notified = map.value(archiving::notified).toInt();
    for (const QVariant &clash : map.value(archiving::clashes).toList())
        outcome.clashes.append(clashOf(clash.toMap()));
    if (!outcome.archived && outcome.clashes.isEmpty())
        throw std::runtime_error("unexpected_answer");
    return outcome;
}

QCoro::Task<ArchiveOutcome> archiveOn(backend::SupabaseClient &client, QString memberId,
                                      std::optional<QString> newAssigneeId)
{
    const SetupChangeNotice notice(&SalonSetupChanges::staffChanged);
    // When no assignee is given, a null QVariant is sent for the new-assignee parameter.
    const QVariantMap params{
        {archiving::p_member_id, memberId},
        {archiving::p_new_assignee_id, newAssigneeId ? QVariant(*newAssigneeId) : QVariant()}};
    // A failure of the rpc call, including the procedure's refusals, reaches the caller.
    const QVariant answer = co_await client.rpc(archiving::name, params);
    co_return archiveOutcomeOf(answer);
}

} // namespace

StaffService::StaffService(backend::SupabaseClient *client)
    : m_client(client)
{
}

// A function-local static is created on first use with a null client, so it always talks through
// the process's client, resolved at each call.
StaffService &StaffService::instance()
{
    static StaffService service;
    return service;
}

QCoro::Task<InvitationOutcome> StaffService::invite(StaffInvitation invitation) const
{
    return inviteOn(backendClient(m_client), std::move(invitation));
}

QCoro::Task<std::optional<QString>> StaffService::privatePhone(QString memberId) const
{
    return privatePhoneOn(backendClient(m_client), std::move(memberId));
}

QCoro::Task<void> StaffService::updateProfile(QString memberId, StaffProfileDraft draft) const
{
    return updateProfileOn(backendClient(m_client), std::move(memberId), std::move(draft));
}

QCoro::Task<QVariantList> StaffService::futureAppointments(QString memberId) const
{
    return futureAppointmentsOn(backendClient(m_client), std::move(memberId));
}

QCoro::Task<QVariantList> StaffService::reassignmentCandidates(QString salonId,
                                                               QString excludedId) const
{
    return candidatesOn(backendClient(m_client), std::move(salonId), std::move(excludedId));
}

QCoro::Task<ArchiveOutcome> StaffService::archive(QString memberId,
                                                  std::optional<QString> newAssigneeId) const
{
    return archiveOn(backendClient(m_client), std::move(memberId), std::move(newAssigneeId));
}

StaffRoster::StaffRoster(QString salonId, QObject *parent, backend::SupabaseClient *client)
    : QObject(parent)
{
    // The stream follows the `professionals` rows whose salon_id equals this salon, keyed by id.
    backend::StreamQuery query;
    query.table = pros::table;
    query.primaryKey = {QString(pros::col::id)};
    query.eqColumn = pros::col::salon_id;
    query.eqValue = salonId;
    // m_stream is a QPointer, so it reads as null if the stream object is destroyed before the
    // roster.
    m_stream = backendClient(client).stream(query, this);
    // Both connections use this as their context, so they stop when the roster is destroyed. Each
    // change is passed through listedStaff before listeners see it.
    connect(m_stream, &backend::RowStream::rowsChanged, this,
            [this](const QVariantList &rows) { Q_EMIT staffChanged(listedStaff(rows)); });
    connect(m_stream, &backend::RowStream::failed, this, [this](const QString &error) {
        // The error is logged first, then forwarded unchanged to the roster's listeners.
        logError(QStringLiteral("Équipe : flux des employés"), error);
        Q_EMIT failed(error);
    });
}

} // namespace brisq::shared
