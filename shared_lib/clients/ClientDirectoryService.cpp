/*
 * Calls the directory procedures through backendClient(m_client) and turns their rows into values.
 * directory() builds the entries, withBirthdays() adds birthdays in chunks, exportRows() feeds the
 * CSV and newClients() lists the first-time clients of a period. Failures of the directory, export
 * and new-clients calls come from the awaited rpc unchanged; only birthday failures are caught,
 * logged and skipped. Export and new-client instants go through storedInstant, while directory
 * instants are parsed directly and kept as parsed.
 */
#include "shared_lib/clients/ClientDirectoryService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/ClientDirectoryTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QHash>

namespace brisq::shared {

namespace {
namespace dir = tables::get_client_directory;
namespace bd = tables::clients_birthdays;
namespace ex = tables::export_client_directory;
namespace fresh = tables::new_clients;

// A moment the procedures give as text: none when missing, empty or unparsable.
std::optional<QDateTime> momentOf(const QVariant &value)
{
    // Rejects empty text before parsing, so a missing column gives none.
    if (value.toString().isEmpty())
        return std::nullopt;
    return storedInstant(value);
}

QVariantMap ownerParameters(QLatin1StringView key, const QString &ownerId)
{
    return {{key, ownerId}};
}

QVariantMap chunkParameters(const QList<DirectoryClient> &clients, qsizetype from, qsizetype count)
{
    QStringList ids;
    // Takes the ids at positions [from, from + count); the caller keeps the range within the list.
    for (qsizetype i = from; i < from + count; ++i)
        ids.append(clients.at(i).id);
    return {{bd::p_ids, ids}};
}

QVariantMap periodParameters(const QString &ownerId, QDate first, QDate last,
                             const QString &employeeId)
{
    return {{fresh::p_pro_id, ownerId},
            {fresh::p_first, first.toString(Qt::ISODate)},
            {fresh::p_last, last.toString(Qt::ISODate)},
            {fresh::p_employee_id, employeeId.isEmpty() ? QVariant() : QVariant(employeeId)}};
}

// The directory's instant as the procedure writes it (ISO-8601 in UTC), left in UTC: turning
// each of ten thousand into local time costs a system call apiece, and the entry keeps the
// local date it needs (directoryClient).
std::optional<QDateTime> utcMomentOf(const QVariant &value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    // A text that does not parse as ISO-8601 gives none rather than an invalid instant.
    const QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    return instant;
}

DirectoryClient entryOf(const QVariantMap &row)
{
    return directoryClient(row.value(dir::client_id).toString(),
                           row.value(dir::client_name).toString(),
                           int(row.value(dir::visit_count).toDouble()),
                           row.value(dir::spent).toDouble(), utcMomentOf(row.value(dir::last_past)));
}

// The chunk's birthdays onto the entries, found by id.
void applyBirthdays(QList<DirectoryClient> &clients, const QHash<QString, qsizetype> &byId,
                    const QVariantList &rows)
{
    for (const QVariant &row : rows) {
        const QVariantMap r = row.toMap();
        const auto at = byId.constFind(r.value(bd::id).toString());
        if (at == byId.constEnd())
            continue;
        clients[*at].birthday = clientBirthdayOf(r.value(bd::birth_month), r.value(bd::birth_day));
    }
}

} // namespace

ClientDirectoryService::ClientDirectoryService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<QList<DirectoryClient>> ClientDirectoryService::directory(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = ownerParameters(dir::p_pro_id, ownerId);
    const QVariant answer = co_await db.rpc(dir::name, parameters, directoryLimit);
    const QVariantList rows = answer.toMap().value(dir::clients).toList();
    QList<DirectoryClient> clients;
    clients.reserve(rows.size());
    for (const QVariant &row : rows) {
        DirectoryClient entry = entryOf(row.toMap());
        // Rows without an id are dropped, which keeps the entry rule that an id is never empty.
        if (!entry.id.isEmpty())
            clients.append(std::move(entry));
    }
    co_return clients;
}

QCoro::Task<QList<DirectoryClient>>
ClientDirectoryService::withBirthdays(QList<DirectoryClient> clients) const
{
    // Above birthdaysUpTo entries, no birthday is asked for, and every entry is returned without
    // one.
    if (clients.size() > birthdaysUpTo)
        co_return clients;
    backend::SupabaseClient &db = backendClient(m_client);
    QHash<QString, qsizetype> byId;
    // Maps each id to its position so each chunk's answer is placed directly. With a duplicate id,
    // the later position wins.
    for (qsizetype i = 0; i < clients.size(); ++i)
        byId.insert(clients.at(i).id, i);
    // Ranges step by birthdayChunk, and the last one is shortened. For example, 250 entries in
    // chunks of 100 ask for 100, 100, then 50.
    for (qsizetype from = 0; from < clients.size(); from += birthdayChunk) {
        const QVariantMap parameters =
            chunkParameters(clients, from, std::min<qsizetype>(birthdayChunk, clients.size() - from));
        const backend::Outcome<QVariant> answer =
            co_await backend::outcomeOf(db.rpc(bd::name, parameters, birthdayChunkLimit));
        if (!answer.ok()) {
            logError(QStringLiteral("Anniversaires clients indisponibles (ignoré)"), answer.error());
            // The first failed chunk stops the rest. Birthdays from earlier chunks stay, and the
            // list is still returned.
            break;
        }
        applyBirthdays(clients, byId, answer.value().toList());
    }
    co_return clients;
}

QCoro::Task<QList<ExportedClient>> ClientDirectoryService::exportRows(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = ownerParameters(ex::p_pro_id, ownerId);
    // Unlike the other calls, this one passes no row limit.
    const QVariant answer = co_await db.rpc(ex::name, parameters);
    QList<ExportedClient> lines;
    for (const QVariant &row : answer.toList()) {
        const QVariantMap r = row.toMap();
        lines.append({.name = r.value(ex::client_name).toString(),
                      .visitCount = int(r.value(ex::visit_count).toDouble()),
                      .spent = r.value(ex::spent).toDouble(),
                      .firstVisit = momentOf(r.value(ex::first_visit)),
                      .lastVisit = momentOf(r.value(ex::last_visit))});
    }
    co_return lines;
}

QCoro::Task<QList<NewClient>> ClientDirectoryService::newClients(QString ownerId, QDate first,
                                                                 QDate last,
                                                                 QString employeeId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = periodParameters(ownerId, first, last, employeeId);
    const QVariant answer = co_await db.rpc(fresh::name, parameters, newClientsLimit);
    QList<NewClient> clients;
    for (const QVariant &row : answer.toList()) {
        const QVariantMap r = row.toMap();
        const QString id = r.value(fresh::client_id).toString();
        const std::optional<QDateTime> at = momentOf(r.value(fresh::first_appointment));
        // A row without an id or a parsable first appointment is skipped rather than listed with
        // an empty value.
        if (id.isEmpty() || !at)
            continue;
        clients.append({.clientId = id,
                        .name = r.value(fresh::client_name).toString().trimmed(),
                        .firstAppointment = *at,
                        .service = r.value(fresh::service_name).toString()});
    }
    co_return clients;
}

} // namespace brisq::shared
