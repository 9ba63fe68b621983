/*
 * Reads and writes the `services` table for ServiceCatalogueService. Each public method resolves
 * its client through backendClient, either the given one or the process's, and hands it to a
 * coroutine in the anonymous namespace along with the moved arguments. Reads go through retried
 * and come back as legacy maps through rowsToLegacy with renames::services(). save and remove hold
 * a SetupChangeNotice, so servicesChanged fires when they finish, whether or not they succeeded.
 * Updates and deletes ask for the id back, so an empty answer means no row was reached.
 */
#include "shared_lib/services/ServiceCatalogueService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/catalogue/CatalogueErrors.h"
#include "shared_lib/catalogue/ServiceLists.h"
#include "shared_lib/catalogue/ServiceOrder.h"
#include "shared_lib/catalogue/ServiceWrite.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/services/SalonSetupChanges.h"
#include "shared_lib/services/ServiceSupport.h"

#include <QDateTime>
#include <QSet>

#include <exception>
#include <vector>

namespace brisq::shared {

namespace {

namespace svc = tables::services;

// The coroutines work on the client itself, never on the service object, so a temporary
// service may start them.

QCoro::Task<QVariantList> servicesOn(backend::SupabaseClient &client, QString professionalId)
{
    // A single retried select of every column; a failure that outlasts the retries reaches the
    // caller.
    const backend::TransformQuery query =
        client.from(svc::table).select().eq(svc::col::pro_id, professionalId);
    const QVariantList rows = co_await retried(query);
    co_return rowsToLegacy(rows, renames::services());
}

QCoro::Task<QVariantList> bookableOn(backend::SupabaseClient &client, RoleInfo member)
{
    // bookableCatalogues gives the catalogue ids in the order they are wanted; an empty list
    // returns at once, without any query.
    const QStringList catalogues = bookableCatalogues(member);
    if (catalogues.isEmpty())
        co_return QVariantList();
    // in() takes a QVariantList, so the string ids are copied into variants one by one.
    QVariantList ids;
    for (const QString &id : catalogues)
        ids.append(id);
    const backend::TransformQuery query =
        client.from(svc::table).select().in(QString(svc::col::pro_id), ids);
    const QVariantList rows = co_await retried(query);
    // Catalogue by catalogue, each in the order the backend gave.
    QVariantList ordered;
    // Rows are regrouped by the order of catalogues, not by the order of the reply. For catalogues
    // [own, salon], every own row comes first, then every salon row, each group in reply order. A
    // row whose pro_id is not in the list is left out.
    for (const QString &catalogue : catalogues) {
        for (const QVariant &row : rows) {
            if (row.toMap().value(svc::col::pro_id).toString() == catalogue)
                ordered.append(row);
        }
    }
    co_return rowsToLegacy(ordered, renames::services());
}

QCoro::Task<QVariantList> myServicesOn(backend::SupabaseClient &client)
{
    // With nobody signed in, the result is empty and the backend is never called.
    const QString userId = signedInUserId(client);
    if (userId.isEmpty())
        co_return QVariantList();
    const QVariantList services = co_await servicesOn(client, userId);
    // sortedServices works on the renamed legacy maps that servicesOn returns.
    co_return sortedServices(services);
}

QCoro::Task<QStringList> groupNamesOn(backend::SupabaseClient &client)
{
    // Only the group column is selected, because the names are all that is needed.
    const backend::TransformQuery query = client.from(svc::table)
                                              .select(svc::col::service_group)
                                              .eq(svc::col::pro_id, signedInUserId(client));
    const QVariantList rows = co_await retried(query);
    QSet<QString> names;
    for (const QVariant &row : rows) {
        // storedText yields nothing for a value that is not stored text, and that becomes an empty
        // string. Trimming folds " Nails" and "Nails" into one name, and blank names are skipped.
        const QString name = detail::storedText(row.toMap().value(svc::col::service_group))
                                 .value_or(QString())
                                 .trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    // The QSet has no order, so the names are sorted afterwards. QStringList::sort compares
    // case-sensitively by default, so "nails" and "Nails" both stay.
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    co_return sorted;
}

// An update or delete by id that must reach its row.
QCoro::Task<void> writeOne(backend::ReturningWriteQuery query)
{
    // The query asks for ids back, so an empty list means the filter reached no row.
    const QVariantList written = co_await retried(query);
    if (written.isEmpty())
        throw ServiceNotWritableError();
}

QCoro::Task<void> writeDraft(backend::SupabaseClient &client, ServiceDraft draft)
{
    // Validation comes first: a draft with a problem throws before the user lookup, and nothing is
    // sent.
    if (const std::optional<DraftProblem> problem = firstDraftProblem(draft))
        throw ServiceRefusedError(*problem);
    const QString userId = signedInUserId(client);
    if (userId.isEmpty())
        throw ServiceNotWritableError();
    // Both branches write the same row, built with the current UTC time.
    QVariantMap row = serviceRowOf(draft, QDateTime::currentDateTimeUtc());
    if (draft.isNew()) {
        row.insert(svc::col::pro_id, userId);
        row.insert(svc::col::employee_id, userId);
        row.insert(svc::col::created_by, userId);
        // No retry: the backend makes the id, so a repeated insert would be a second service.
        co_await client.from(svc::table).insert(row).execute();
        co_return;
    }
    // An edit keeps the row's owner: whoever saves, the service stays in its catalogue.
    co_await writeOne(client.from(svc::table)
                          .update(row)
                          .eq(svc::col::id, draft.id)
                          .returning(QString(svc::col::id)));
}

// The draft written; the backend's own refusal of a deposit nobody can pay as the draft's
// problem, like the same check made before writing.
QCoro::Task<void> saveOn(backend::SupabaseClient &client, ServiceDraft draft)
{
    const SetupChangeNotice notice(&SalonSetupChanges::servicesChanged);
    // outcomeOf captures writeDraft's failure so it can be inspected before rethrowing. The notice
    // above still fires when this coroutine ends.
    const backend::Outcome<void> saved = co_await backend::outcomeOf(writeDraft(client, draft));
    if (saved.ok())
        co_return;
    // A backend error whose message contains the deposit marker becomes the same
    // ServiceRefusedError that the local check would raise, with an empty second field. Callers
    // therefore handle one error type for both checks. Any other failure, including a refusal by
    // firstDraftProblem, is rethrown unchanged.
    if (const backend::RestError *error = saved.errorAs<backend::RestError>();
        error && error->message().contains(svc::deposit_without_payment_means))
        throw ServiceRefusedError(DraftProblem{ServiceProblem::DepositWithoutPaymentMeans, {}});
    saved.rethrow();
}

QCoro::Task<void> sortOrdersOn(backend::SupabaseClient &client, QVariantList services)
{
    // Every update is created before any is awaited, and tasks start at once, so the writes run
    // concurrently. Wrapping each in outcomeOf keeps one failure from leaving the later tasks
    // unawaited.
    std::vector<QCoro::Task<backend::Outcome<void>>> writes; // tasks move, never copy
    for (const QVariant &value : services) {
        const QVariantMap service = value.toMap();
        // Each update writes only sort_order, taken from the legacy sortOrder key and matched by
        // the legacy id.
        const QVariantMap values{
            {QString(svc::col::sort_order), service.value(svc::legacy::sortOrder)}};
        writes.push_back(backend::outcomeOf(writeOne(client.from(svc::table)
                                                      .update(values)
                                                      .eq(svc::col::id, service.value(svc::legacy::id))
                                                      .returning(QString(svc::col::id)))));
    }
    // All writes are awaited, but only the first failure in list order is kept. For example, if
    // writes 2 and 4 fail, write 2's error is thrown once write 5 has finished. An empty list
    // writes nothing and returns normally.
    std::exception_ptr firstFailure;
    for (QCoro::Task<backend::Outcome<void>> &write : writes) {
        const backend::Outcome<void> written = co_await std::move(write);
        if (!written.ok() && !firstFailure)
            firstFailure = written.error();
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

QCoro::Task<void> removeOn(backend::SupabaseClient &client, QString serviceId)
{
    const SetupChangeNotice notice(&SalonSetupChanges::servicesChanged);
    // The delete is retried, so an earlier attempt may already have removed the row; that is why
    // the check below follows.
    const QVariantList deleted = co_await retried(client.from(svc::table)
                                                      .remove()
                                                      .eq(svc::col::id, serviceId)
                                                      .returning(QString(svc::col::id)));
    if (!deleted.isEmpty())
        co_return;
    // When an earlier try's reply was lost, that try deleted the row and the retry finds
    // none: a row that is gone is a delete that went through. Only a row still there was
    // refused.
    const std::optional<QVariantMap> still = co_await retried(client.from(svc::table)
                                                                  .select(svc::col::id)
                                                                  .eq(svc::col::id, serviceId)
                                                                  .maybeSingle());
    // maybeSingle yields nothing when no row matches. A row that is still present after a delete
    // returned nothing is one this caller may not delete.
    if (still)
        throw ServiceNotWritableError();
}

} // namespace

// Only the pointer is stored; a nullptr is resolved at each call, so SupabaseConfig must be ready
// only by the time a method runs.
ServiceCatalogueService::ServiceCatalogueService(backend::SupabaseClient *client)
    : m_client(client)
{
}

// Each method returns the coroutine's task directly, with its arguments moved into the coroutine
// frame by value, so the caller's strings need not outlive the call.
QCoro::Task<QVariantList> ServiceCatalogueService::servicesOf(QString professionalId) const
{
    return servicesOn(backendClient(m_client), std::move(professionalId));
}

QCoro::Task<QVariantList> ServiceCatalogueService::bookableServices(RoleInfo member) const
{
    return bookableOn(backendClient(m_client), std::move(member));
}

QCoro::Task<QVariantList> ServiceCatalogueService::myServices() const
{
    return myServicesOn(backendClient(m_client));
}

QCoro::Task<QStringList> ServiceCatalogueService::myGroupNames() const
{
    return groupNamesOn(backendClient(m_client));
}

QCoro::Task<void> ServiceCatalogueService::save(ServiceDraft draft) const
{
    return saveOn(backendClient(m_client), std::move(draft));
}

QCoro::Task<void> ServiceCatalogueService::writeSortOrders(QVariantList services) const
{
    return sortOrdersOn(backendClient(m_client), std::move(services));
}

QCoro::Task<void> ServiceCatalogueService::remove(QString serviceId) const
{
    return removeOn(backendClient(m_client), std::move(serviceId));
}

} // namespace brisq::shared
