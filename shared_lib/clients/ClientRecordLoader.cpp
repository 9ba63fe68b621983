/*
 * Loads a client's record into one ClientRecordState and emits changed() after each step.
 * loadAll() wraps loadEverything(), which resolves the salon owner, then starts the seven block
 * loaders and waits for them under timeLimit. Each loader catches its own failure through
 * outcomeOf, logs it and sets or clears its bit in failed through markRead, so only the owner
 * lookup or the time limit reaches loadAll's error flag. Every coroutine holds a QPointer to the
 * loader and stops touching state once the loader is destroyed. The note actions go through
 * ClientNotesService and then read the notes again.
 */
#include "shared_lib/clients/ClientRecordLoader.h"

#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/common/Timeout.h"
#include "shared_lib/clients/ClientRecordRules.h"
#include "shared_lib/services/LoyaltyService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

#include <vector>

namespace brisq::shared {

namespace {

struct Page {
    // The appointments of this page only; loadPage decides whether they replace or extend the
    // list.
    QVariantList appointments;
    QHash<QString, QString> staffNames; // the names known before, and those of this page
};

// A page and the names of its staff not known yet (one read for them at most).
QCoro::Task<Page> pageWithNames(ClientRecordService records, QString clientId, QString ownerId,
                                int first, QHash<QString, QString> known)
{
    // The known names come in by value, so the state's map is replaced only when the whole page
    // succeeds.
    Page page;
    page.appointments = co_await records.appointmentsPage(clientId, ownerId, first);
    QStringList missing;
    for (const QVariant &appointment : page.appointments) {
        const QString id = performerOf(appointment.toMap());
        // Collects each performer once: with three appointments by the same unknown staff member,
        // missing holds one id and one staffNames read is made.
        if (!id.isEmpty() && !known.contains(id) && !missing.contains(id))
            missing.append(id);
    }
    if (!missing.isEmpty()) {
        const QHash<QString, QString> found = co_await records.staffNames(missing);
        for (auto it = found.begin(); it != found.end(); ++it)
            known.insert(it.key(), it.value());
    }
    page.staffNames = std::move(known);
    co_return page;
}

QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> tasks)
{
    // The tasks are awaited in order, but each was started when it was created, so the blocks run
    // at the same time and this only waits for the last of them.
    for (QCoro::Task<void> &task : tasks)
        co_await std::move(task);
}

} // namespace

ClientRecordLoader::ClientRecordLoader(QString clientId, std::optional<QString> ownerId,
                                       backend::SupabaseClient *client, QObject *parent)
    : QObject(parent)
    , m_clientId(std::move(clientId))
    , m_requestedOwner(std::move(ownerId))
    , m_client(client)
    , m_records(client)
    , m_notes(client)
{
}

QCoro::Task<void> ClientRecordLoader::loadAll()
{
    // The loader may be destroyed while a read is pending; after each await, a null self means
    // nothing of it may be touched.
    QPointer<ClientRecordLoader> self(this);
    m_state.loading = true;
    m_state.error = false;
    Q_EMIT changed();
    const backend::Outcome<void> loaded = co_await backend::outcomeOf(loadEverything());
    // A loader destroyed during the load gets no error flag and no signal.
    if (!self)
        co_return;
    if (!loaded.ok()) {
        logError(QStringLiteral("Erreur chargement historique client"), loaded.error());
        m_state.error = true;
    }
    m_state.loading = false;
    Q_EMIT changed();
}

void ClientRecordLoader::present(ClientRecordState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadEverything()
{
    QPointer<ClientRecordLoader> self(this);
    backend::SupabaseClient &db = backendClient(m_client);
    const QString userId = signedInUserId(db);
    const QString candidate =
        m_requestedOwner && !m_requestedOwner->isEmpty() ? *m_requestedOwner : userId;
    const QString owner = co_await LoyaltyService::resolveOwnerId(db, candidate);
    if (!self)
        co_return;
    // ownerId must be set before the blocks start, since every block except identity and the
    // user's name reads with it.
    m_state.ownerId = owner;
    m_state.userId = userId;
    std::vector<QCoro::Task<void>> blocks;
    blocks.push_back(loadSummary());
    blocks.push_back(loadPage(true));
    blocks.push_back(loadNotes());
    blocks.push_back(loadLoyalty());
    blocks.push_back(loadCurrentUser());
    blocks.push_back(loadIdentity());
    blocks.push_back(loadHabits());
    QCoro::Task<void> all = awaitAll(std::move(blocks));
    // Reaching the limit fails loadAll, while the blocks still running later write their results
    // and emit changed() on their own.
    co_await backend::withTimeout(std::move(all), timeLimit, backend::Clock::instance());
}

void ClientRecordLoader::markRead(ClientRecordState::Block block, bool ok)
{
    // Clearing the bit on success is what removes a block from the next retryFailed().
    if (ok)
        m_state.failed &= ~block;
    else
        m_state.failed |= block;
}

QCoro::Task<void> ClientRecordLoader::retryFailed()
{
    using Block = ClientRecordState::Block;
    std::vector<QCoro::Task<void>> blocks;
    // The user's name has no block flag, so a failed read of it is never retried here.
    if (m_state.hasFailed(Block::Summary))
        blocks.push_back(loadSummary());
    if (m_state.hasFailed(Block::History))
        blocks.push_back(loadPage(m_state.appointments.isEmpty()));
    if (m_state.hasFailed(Block::Notes))
        blocks.push_back(loadNotes());
    if (m_state.hasFailed(Block::Loyalty))
        blocks.push_back(loadLoyalty());
    if (m_state.hasFailed(Block::Identity))
        blocks.push_back(loadIdentity());
    if (m_state.hasFailed(Block::Habits))
        blocks.push_back(loadHabits());
    co_await awaitAll(std::move(blocks));
}

QCoro::Task<void> ClientRecordLoader::loadSummary()
{
    QPointer<ClientRecordLoader> self(this);
    const backend::Outcome<std::optional<ClientSummary>> read =
        co_await backend::outcomeOf(m_records.summary(m_clientId, m_state.ownerId));
    // The failure is logged even when the loader is gone, before the self check.
    if (!read.ok())
        logError(QStringLiteral("Erreur chargement compteurs fiche client"), read.error());
    if (!self)
        co_return;
    markRead(ClientRecordState::Summary, read.ok());
    // A successful read that found no summary keeps the previous figures.
    if (read.ok() && read.value())
        m_state.summary = *read.value();
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadPage(bool reset)
{
    // Only one page read at a time, so a loadMore during the first page read does nothing.
    if (m_state.loadingMore)
        co_return;
    // No next page once the count reaches summary.total; with 20 loaded and a total of 20, nothing
    // is read.
    if (!reset && m_state.appointments.size() >= m_state.summary.total)
        co_return;
    QPointer<ClientRecordLoader> self(this);
    m_state.loadingMore = true;
    // For example, with 20 appointments shown, the next page starts at offset 20.
    const int first = reset ? 0 : int(m_state.appointments.size());
    const backend::Outcome<Page> read = co_await backend::outcomeOf(
        pageWithNames(m_records, m_clientId, m_state.ownerId, first, m_state.staffNames));
    if (!self)
        co_return;
    m_state.loadingMore = false;
    markRead(ClientRecordState::History, read.ok());
    // A failed page leaves the appointments and names as they were and only marks History failed.
    if (!read.ok()) {
        logError(QStringLiteral("Erreur chargement RDV fiche client"), read.error());
        Q_EMIT changed();
        co_return;
    }
    if (reset)
        m_state.appointments = read.value().appointments;
    else
        m_state.appointments.append(read.value().appointments);
    // The page's map holds the names known before plus the new ones, so replacing it loses none.
    m_state.staffNames = read.value().staffNames;
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadMore()
{
    QPointer<ClientRecordLoader> self(this);
    // The first signal lets the screen redraw before the page read starts.
    Q_EMIT changed();
    co_await loadPage(false);
    if (self)
        Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadNotes()
{
    QPointer<ClientRecordLoader> self(this);
    const backend::Outcome<QList<ClientNote>> read =
        co_await backend::outcomeOf(m_notes.list(m_state.ownerId, m_clientId));
    if (!read.ok())
        logError(QStringLiteral("Erreur chargement notes"), read.error());
    if (!self)
        co_return;
    markRead(ClientRecordState::Notes, read.ok());
    if (read.ok())
        m_state.notes = read.value();
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadLoyalty()
{
    QPointer<ClientRecordLoader> self(this);
    const backend::Outcome<ClientLoyalty> read =
        co_await backend::outcomeOf(m_records.loyalty(m_clientId, m_state.ownerId));
    if (!read.ok())
        logError(QStringLiteral("Erreur chargement fidélité"), read.error());
    if (!self)
        co_return;
    markRead(ClientRecordState::Loyalty, read.ok());
    if (read.ok())
        m_state.loyalty = read.value();
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadCurrentUser()
{
    QPointer<ClientRecordLoader> self(this);
    const ProfessionalService professionals(m_client);
    const backend::Outcome<std::optional<ProMember>> read =
        co_await backend::outcomeOf(professionals.getCurrentMember());
    // The user's name is only logged on failure: it has no block flag and the record is not marked
    // failed for it.
    if (!read.ok()) {
        logError(QStringLiteral("Erreur chargement nom utilisateur courant"), read.error());
        co_return;
    }
    if (!self)
        co_return;
    // An empty name is written when the user has no member profile, and later notes are added
    // under it.
    m_state.currentUserName = read.value() ? read.value()->fullName : QString();
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadIdentity()
{
    QPointer<ClientRecordLoader> self(this);
    const backend::Outcome<std::optional<ClientIdentity>> read =
        co_await backend::outcomeOf(m_records.identity(m_clientId));
    if (!read.ok())
        logError(QStringLiteral("Erreur chargement profil client"), read.error());
    if (!self)
        co_return;
    markRead(ClientRecordState::Identity, read.ok());
    // A missing identity keeps the one shown before.
    if (read.ok() && read.value())
        m_state.identity = *read.value();
    Q_EMIT changed();
}

QCoro::Task<void> ClientRecordLoader::loadHabits()
{
    QPointer<ClientRecordLoader> self(this);
    const backend::Outcome<std::optional<QVariantMap>> read =
        co_await backend::outcomeOf(m_records.habits(m_state.ownerId, m_clientId));
    if (!read.ok())
        logError(QStringLiteral("Habitudes client indisponibles"), read.error());
    if (!self)
        co_return;
    markRead(ClientRecordState::Habits, read.ok());
    // A missing habits row keeps the previous map, so an empty map means no habits to show.
    if (read.ok() && read.value())
        m_state.habits = *read.value();
    Q_EMIT changed();
}

QCoro::Task<bool> ClientRecordLoader::addNote(QString text)
{
    QPointer<ClientRecordLoader> self(this);
    const bool added =
        co_await m_notes.add(m_state.ownerId, m_clientId, text, m_state.currentUserName);
    // The notes are read again only after a real addition; a blank text returns false without a
    // read.
    if (added && self)
        co_await loadNotes();
    co_return added;
}

QCoro::Task<bool> ClientRecordLoader::editNote(QString noteId, QString text)
{
    QPointer<ClientRecordLoader> self(this);
    const bool edited = co_await m_notes.edit(noteId, text);
    if (edited && self)
        co_await loadNotes();
    co_return edited;
}

QCoro::Task<void> ClientRecordLoader::deleteNote(QString noteId)
{
    QPointer<ClientRecordLoader> self(this);
    // A failed deletion throws here, so the notes are not read again and the error reaches the
    // caller.
    co_await m_notes.remove(noteId);
    if (self)
        co_await loadNotes();
}

bool ClientRecordLoader::mayChange(const ClientNote &note) const
{
    return mayChangeNote(note, m_state.userId, m_state.ownerId);
}

} // namespace brisq::shared
