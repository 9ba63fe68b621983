#pragma once

// The notes a salon's team keeps on a client. Every member of the salon reads them; a member
// adds notes under their own name; the author edits and deletes their notes, the salon owner
// any of them. The backend holds the same rules: a change it refuses, or an edit that reaches no
// note, fails with ClientNoteNotChangedError, never passes for done; deleting a note that is
// already gone is done.
//
//   ClientNotesService notes;
//   co_await notes.add(ownerId, clientId, text, authorName); // false: blank, nothing written
//   const QList<ClientNote> list = co_await notes.list(ownerId, clientId);
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct ClientNote {
    QString id;
    QString text;
    QString authorId;
    QString authorName;
    std::optional<QDateTime> createdAt; // local time

    bool operator==(const ClientNote &) const = default;
};

// The note the change named was not changed: another salon's, not the user's to change, or
// gone.
class ClientNoteNotChangedError : public std::runtime_error {
public:
    ClientNoteNotChangedError()
        : std::runtime_error("permission-denied: the note was not changed")
    {
    }
};

// Whether the user may edit and delete the note: its author, or the salon's owner.
bool mayChangeNote(const ClientNote &note, const QString &userId, const QString &ownerId);

class ClientNotesService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ClientNotesService(backend::SupabaseClient *client = nullptr);

    // The salon's notes on the client, newest first.
    QCoro::Task<QList<ClientNote>> list(QString ownerId, QString clientId) const;
    // Adds the trimmed text under the signed-in user (id "" without one) and the name given;
    // false, and nothing written, when the text is blank.
    QCoro::Task<bool> add(QString ownerId, QString clientId, QString text,
                          QString authorName) const;
    // Replaces the note's text by the trimmed text; false, and nothing written, when blank.
    QCoro::Task<bool> edit(QString noteId, QString text) const;
    // Done also when the note is gone already; ClientNoteNotChangedError when it is still there.
    QCoro::Task<void> remove(QString noteId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
