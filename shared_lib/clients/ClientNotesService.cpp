/*
 * Reads and writes a client's notes through the backend client, and turns a refused change or one
 * that reached nothing into ClientNoteNotChangedError. list() maps each row through noteOf; add()
 * and edit() trim the text first and stop on blank text. edit() and remove() ask the backend to
 * return the ids they reached, so changedRows and changeOne can tell a change that happened from
 * one that reached nothing. remove() then reads the note once more to tell a note already gone
 * from one that stayed.
 */
#include "shared_lib/clients/ClientNotesService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/WriteRefusal.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::shared {

namespace {
namespace notes = tables::client_notes;

ClientNote noteOf(const QVariantMap &row)
{
    // The creation instant goes through storedInstant; the other columns become strings, so a
    // missing column gives an empty string.
    return ClientNote{row.value(notes::col::id).toString(), row.value(notes::col::text).toString(),
                      row.value(notes::col::author_id).toString(),
                      row.value(notes::col::author_name).toString(),
                      storedInstant(row.value(notes::col::created_at))};
}

// The rows a change reached; a change the backend refused did not happen.
QCoro::Task<QVariantList> changedRows(backend::ReturningWriteQuery query)
{
    const backend::Outcome<QVariantList> changed = co_await backend::outcomeOf(query.execute());
    if (!changed.ok()) {
        // Only a refusal becomes ClientNoteNotChangedError; any other failure, such as a network
        // error, is rethrown as it was.
        if (isWriteRefusal(changed.error()))
            throw ClientNoteNotChangedError();
        changed.rethrow();
    }
    co_return changed.value();
}

// A change that reached no row, or that the backend refused, did not happen.
QCoro::Task<void> changeOne(backend::ReturningWriteQuery query)
{
    const QVariantList changed = co_await changedRows(std::move(query));
    // An update whose filter matched no row returns an empty list without any error, so the empty
    // list is what marks the note as unchanged.
    if (changed.isEmpty())
        throw ClientNoteNotChangedError();
}

} // namespace

bool mayChangeNote(const ClientNote &note, const QString &userId, const QString &ownerId)
{
    // An empty user id never matches, even when the note's author id or the owner id is empty too.
    return !userId.isEmpty() && (userId == note.authorId || userId == ownerId);
}

ClientNotesService::ClientNotesService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<QList<ClientNote>> ClientNotesService::list(QString ownerId, QString clientId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantList rows = co_await db.from(notes::table)
                                  .select()
                                  .eq(notes::col::pro_id, ownerId)
                                  .eq(notes::col::client_id, clientId)
                                  .order(notes::col::created_at)
                                  .execute();
    QList<ClientNote> list;
    for (const QVariant &row : rows)
        list.append(noteOf(row.toMap()));
    co_return list;
}

QCoro::Task<bool> ClientNotesService::add(QString ownerId, QString clientId, QString text,
                                          QString authorName) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return false;
    backend::SupabaseClient &db = backendClient(m_client);
    const QString authorId = signedInUserId(db);
    const QVariantMap row{
        {notes::col::pro_id, ownerId},
        {notes::col::client_id, clientId},
        {notes::col::text, trimmed},
        {notes::col::author_id, authorId.isEmpty() ? QStringLiteral("") : authorId},
        {notes::col::author_name, authorName.isNull() ? QStringLiteral("") : authorName}};
    co_await db.from(notes::table).insert(row).execute();
    co_return true;
}

QCoro::Task<bool> ClientNotesService::edit(QString noteId, QString text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return false;
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap values{{notes::col::text, trimmed}};
    co_await changeOne(
        db.from(notes::table).update(values).eq(notes::col::id, noteId).returning(notes::col::id));
    co_return true;
}

QCoro::Task<void> ClientNotesService::remove(QString noteId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantList deleted = co_await changedRows(
        db.from(notes::table).remove().eq(notes::col::id, noteId).returning(notes::col::id));
    // At least one row came back, so the note was deleted.
    if (!deleted.isEmpty())
        co_return;
    // A note already deleted (elsewhere, or by an earlier try whose reply was lost) is the
    // deletion done; only a note still there was refused.
    const std::optional<QVariantMap> still = co_await db.from(notes::table)
                                                 .select(notes::col::id)
                                                 .eq(notes::col::id, noteId)
                                                 .maybeSingle()
                                                 .execute();
    // The note is still there after a deletion that reached no row, so the deletion was refused.
    if (still)
        throw ClientNoteNotChangedError();
}

} // namespace brisq::shared
