#pragma once

// The directory of the signed-in user's salon and how it is loaded: the salon owner (a staff
// member sees their salon's clients), the entries, then their birthdays; the list is kept in
// the chosen order. When loads overlap, the one started last decides what is shown: an
// earlier one that ends later is dropped.
//
//   auto *loader = new ClientDirectoryLoader(nullptr, screen);
//   connect(loader, &ClientDirectoryLoader::changed, screen, &Screen::render);
//   co_await loader->load();
#include "shared_lib/clients/ClientDirectory.h"

#include <QCoroTask>
#include <QObject>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct ClientDirectoryState {
    bool loading = true;
    bool error = false;
    QString ownerId;                // the salon owner's id, empty until resolved
    bool viewerIsOwner = false;     // the signed-in user is that owner (false until resolved)
    QList<DirectoryClient> clients; // in the sort order below
    DirectorySort sort = DirectorySort::Appointments;
    bool ascending = false;
};

class ClientDirectoryLoader : public QObject {
    Q_OBJECT
public:
    // client: the backend client to talk through; nullptr: the process's.
    explicit ClientDirectoryLoader(backend::SupabaseClient *client = nullptr,
                                   QObject *parent = nullptr);

    const ClientDirectoryState &state() const { return m_state; }

    // From the start (also the retry): owner, entries, birthdays. A failure is logged and
    // shown as the error state; the previous entries stay. Unless a later load started
    // meanwhile, in which case this one changes nothing.
    QCoro::Task<void> load();
    // Reads the directory again while the entries shown stay until the new ones arrive (a load
    // when none are shown); ends as load() does.
    QCoro::Task<void> refresh();
    // Shows entries read elsewhere (the gallery), as a load would for the owner, in the current
    // order.
    void present(QString ownerId, QList<DirectoryClient> clients);
    // Shows the error state (the gallery).
    void presentError();

    // The key changes (the direction stays) and the list is sorted again; the current key
    // changes nothing.
    void setSort(DirectorySort sort);
    // The direction flips and the list is sorted again.
    void toggleOrder();

Q_SIGNALS:
    void changed();

private:
    struct Loaded;
    // Static: the loader may be deleted while a read waits; the read goes on with the client.
    static QCoro::Task<Loaded> read(backend::SupabaseClient *client);
    QCoro::Task<void> reload(bool keepShown);

    backend::SupabaseClient *m_client;
    ClientDirectoryState m_state;
    quint64 m_generation = 0;
};

} // namespace brisq::shared
