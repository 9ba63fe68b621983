#pragma once

// Each professional's catalogue of services (`services`, pro_id = the professional): the one
// reader and writer of its rows. Rows travel as legacy maps (rowToLegacy with
// renames::services(), so "group" is `service_group`); the form's drafts are written here.
//
//   const QVariantList mine = co_await ServiceCatalogueService().myServices();
//   co_await ServiceCatalogueService().save(draft); // insert, or update keeping the owner
#include "shared_lib/catalogue/ServiceDraft.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariantList>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class ServiceCatalogueService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ServiceCatalogueService(backend::SupabaseClient *client = nullptr);

    // Every service of the professional, every column, as legacy maps in the backend's order.
    QCoro::Task<QVariantList> servicesOf(QString professionalId) const;

    // The services the member books with (bookableCatalogues): their own, then for an employee
    // the salon's, each catalogue in the backend's order; every column, as legacy maps. One
    // read; its failure reaches the caller. None without a user.
    QCoro::Task<QVariantList> bookableServices(RoleInfo member) const;

    // The signed-in professional's services in list order (sortedServices); none when nobody
    // is signed in.
    QCoro::Task<QVariantList> myServices() const;

    // The distinct group names of the signed-in professional's services, trimmed, sorted.
    QCoro::Task<QStringList> myGroupNames() const;

    // Writes the draft: a new service is inserted with the signed-in user as its owner
    // (`pro_id`, `employee_id`, `created_by`); a stored one is updated by id and keeps its
    // owner's columns. A draft with a problem fails with ServiceRefusedError and writes
    // nothing; an update that reaches no row fails with ServiceNotWritableError.
    QCoro::Task<void> save(ServiceDraft draft) const;

    // Writes each service's `sortOrder` (concurrently, by id) and waits for all. Fails with the
    // first failure, or ServiceNotWritableError when one of them reached no row.
    QCoro::Task<void> writeSortOrders(QVariantList services) const;

    // Deletes the service. A service already gone counts as deleted (a retry after a lost
    // reply finds nothing left); ServiceNotWritableError when the row stays (not the user's).
    QCoro::Task<void> remove(QString serviceId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
