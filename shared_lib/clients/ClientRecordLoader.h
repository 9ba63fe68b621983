#pragma once

// Everything the record of one client holds, and how it is loaded: the salon owner the record
// belongs to (a staff member sees the salon's record), then seven blocks at once (figures,
// first page of appointments, notes, loyalty, the user's name, identity, habits) under one
// time limit of 10 seconds. A block that fails keeps its part as it was, is logged and is
// marked failed (never shown as empty: an allergy note must not read as "no note"), and
// retryFailed() reads the failed blocks again; only a failed owner lookup or the time limit
// turns the record into an error. A block still running at the limit applies its result when
// it comes.
//
//   auto *loader = new ClientRecordLoader(clientId, ownerId, nullptr, screen);
//   connect(loader, &ClientRecordLoader::changed, screen, &Screen::render);
//   co_await loader->loadAll();
#include "shared_lib/clients/ClientNotesService.h"
#include "shared_lib/clients/ClientRecordService.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct ClientRecordState {
    // The blocks shown, as flags of `failed`.
    enum Block {
        Summary = 1,
        History = 2, // the last page read (the first, or the next)
        Notes = 4,
        Loyalty = 8,
        Identity = 16,
        Habits = 32,
    };
    static constexpr int kFigures = Summary | Loyalty | Identity | Habits;

    bool loading = true;
    bool error = false;
    int failed = 0; // the blocks whose last read failed (Block flags)
    QString ownerId;           // the salon owner's id, once resolved
    QString userId;            // the signed-in user ("" when none)
    QVariantList appointments; // legacy maps, newest first, a page at a time
    bool loadingMore = false;  // a page is being read
    ClientSummary summary;     // summary.total decides whether more pages exist
    QHash<QString, QString> staffNames;
    QList<ClientNote> notes;
    ClientLoyalty loyalty;
    QString currentUserName; // written into the notes the user adds
    ClientIdentity identity;
    QVariantMap habits; // empty: no habits to show

    // Fewer appointments loaded than the salon holds for the client.
    bool hasMore() const { return appointments.size() < summary.total; }
    bool hasFailed(int blocks) const { return (failed & blocks) != 0; }
};

class ClientRecordLoader : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds timeLimit{10};

    // ownerId: the salon, a member of it, or none for the signed-in user. client: the backend
    // client to talk through; nullptr: the process's.
    ClientRecordLoader(QString clientId, std::optional<QString> ownerId,
                       backend::SupabaseClient *client = nullptr, QObject *parent = nullptr);

    const QString &clientId() const { return m_clientId; }
    const ClientRecordState &state() const { return m_state; }

    // From the start (also the retry): the owner, then the seven blocks within the limit.
    QCoro::Task<void> loadAll();
    // Shows a state read elsewhere (the gallery), as if loaded.
    void present(ClientRecordState state);
    // The next page; nothing while one is loading or when every appointment is loaded.
    QCoro::Task<void> loadMore();
    // Reads again the blocks whose last read failed.
    QCoro::Task<void> retryFailed();

    // The note actions; each reloads the notes after a change and lets a failure reach the
    // caller (nothing changed then). Blank texts change nothing and answer false.
    QCoro::Task<bool> addNote(QString text);
    QCoro::Task<bool> editNote(QString noteId, QString text);
    QCoro::Task<void> deleteNote(QString noteId);
    // Whether the signed-in user may edit and delete the note.
    bool mayChange(const ClientNote &note) const;

Q_SIGNALS:
    void changed();

private:
    // Marks the block failed, or read.
    void markRead(ClientRecordState::Block block, bool ok);
    QCoro::Task<void> loadEverything();
    QCoro::Task<void> loadPage(bool reset);
    QCoro::Task<void> loadSummary();
    QCoro::Task<void> loadNotes();
    QCoro::Task<void> loadLoyalty();
    QCoro::Task<void> loadCurrentUser();
    QCoro::Task<void> loadIdentity();
    QCoro::Task<void> loadHabits();

    QString m_clientId;
    std::optional<QString> m_requestedOwner;
    backend::SupabaseClient *m_client;
    ClientRecordService m_records;
    ClientNotesService m_notes;
    ClientRecordState m_state;
};

} // namespace brisq::shared
