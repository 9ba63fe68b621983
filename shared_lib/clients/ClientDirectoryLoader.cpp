/*
 * Keeps the directory screen's state. load and refresh both go through reload, which bumps
 * m_generation, awaits the static read (role, then entries, then birthdays) and applies the result
 * only if no later reload, present or presentError has bumped the generation meanwhile. Each
 * change to m_state ends with changed(). The list is sorted again whenever it is replaced or the
 * key or direction changes.
 */
#include "shared_lib/clients/ClientDirectoryLoader.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/clients/ClientDirectoryService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::shared {

// What one load read: the owner (empty when it could not be resolved) and the entries.
struct ClientDirectoryLoader::Loaded {
    QString ownerId;
    bool viewerIsOwner = false;
    QList<DirectoryClient> clients;
};

ClientDirectoryLoader::ClientDirectoryLoader(backend::SupabaseClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
}

QCoro::Task<ClientDirectoryLoader::Loaded>
ClientDirectoryLoader::read(backend::SupabaseClient *client)
{
    Loaded loaded;
    const std::optional<RoleInfo> role = co_await fetchRoleOrNone(
        QStringLiteral("Erreur résolution salonOwnerId (clients)"), client);
    // An unresolved owner ends the read early with an empty ownerId, which reload shows as the
    // error state.
    if (!role || role->ownerId.isEmpty())
        co_return loaded;
    loaded.ownerId = role->ownerId;
    loaded.viewerIsOwner = role->isOwner;
    const ClientDirectoryService reads(client);
    QList<DirectoryClient> clients = co_await reads.directory(loaded.ownerId);
    loaded.clients = co_await reads.withBirthdays(std::move(clients));
    co_return loaded;
}

QCoro::Task<void> ClientDirectoryLoader::load()
{
    co_await reload(false);
}

QCoro::Task<void> ClientDirectoryLoader::refresh()
{
    // Keeps the shown list only after a successful display. While loading or in error, refresh
    // acts as load.
    co_await reload(!m_state.loading && !m_state.error);
}

QCoro::Task<void> ClientDirectoryLoader::reload(bool keepShown)
{
    // Detects the loader's deletion during the wait, before any member is touched.
    QPointer<ClientDirectoryLoader> self(this);
    const quint64 generation = ++m_generation;
    if (!keepShown) {
        m_state.loading = true;
        m_state.error = false;
        Q_EMIT changed();
    }
    const backend::Outcome<Loaded> loaded = co_await backend::outcomeOf(read(m_client));
    // For example, load A takes generation 1 and refresh B takes 2. If A ends after B, it sees 1 ≠
    // 2 and changes nothing.
    if (!self || generation != m_generation)
        co_return;
    m_state.loading = false;
    // On failure, only the flags change: the previous ownerId and entries stay shown.
    if (!loaded.ok()) {
        logError(QStringLiteral("Erreur chargement liste clients"), loaded.error());
        m_state.error = true;
    } else if (loaded.value().ownerId.isEmpty()) {
        m_state.error = true;
    } else {
        m_state.ownerId = loaded.value().ownerId;
        m_state.viewerIsOwner = loaded.value().viewerIsOwner;
        m_state.clients = loaded.value().clients;
        sortClients(m_state.clients, m_state.sort, m_state.ascending);
    }
    Q_EMIT changed();
}

void ClientDirectoryLoader::present(QString ownerId, QList<DirectoryClient> clients)
{
    // Bumped so that a read still waiting finds a newer generation and cannot overwrite what is
    // presented here.
    ++m_generation;
    m_state.loading = false;
    m_state.error = false;
    m_state.ownerId = std::move(ownerId);
    m_state.viewerIsOwner = true;
    m_state.clients = std::move(clients);
    sortClients(m_state.clients, m_state.sort, m_state.ascending);
    Q_EMIT changed();
}

void ClientDirectoryLoader::presentError()
{
    ++m_generation;
    m_state.loading = false;
    m_state.error = true;
    Q_EMIT changed();
}

void ClientDirectoryLoader::setSort(DirectorySort sort)
{
    if (sort == m_state.sort)
        return;
    m_state.sort = sort;
    sortClients(m_state.clients, m_state.sort, m_state.ascending);
    Q_EMIT changed();
}

void ClientDirectoryLoader::toggleOrder()
{
    m_state.ascending = !m_state.ascending;
    sortClients(m_state.clients, m_state.sort, m_state.ascending);
    Q_EMIT changed();
}

} // namespace brisq::shared
