/*
 * Turns typed text into a backend client search. search trims the text and returns an empty list
 * without any call when it is shorter than search::minQueryLength. Otherwise it sends the trimmed
 * text as the RPC's query parameter under the table's timeout. foundClientsOf then maps the
 * answer's rows to ids and trimmed names.
 */
#include "shared_lib/services/ClientSearchService.h"

#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ServiceSupport.h"

#include <chrono>

namespace brisq::shared {

namespace {
namespace search = tables::search_clients;
} // namespace

QList<FoundClient> foundClientsOf(const QVariant &answer)
{
    QList<FoundClient> found;
    if (answer.typeId() != QMetaType::QVariantList)
        return found;
    for (const QVariant &value : answer.toList()) {
        const QVariantMap row = value.toMap();
        QString name = row.value(search::col::full_name).toString();
        // A row without the snake_case name is read again under its camelCase key, so either shape
        // of answer yields a name.
        if (name.isEmpty())
            name = row.value(brisq::detail::_camel(QString(search::col::full_name))).toString();
        found.append({row.value(search::col::id).toString(), name.trimmed()});
    }
    return found;
}

bool searchableClientQuery(const QString &text)
{
    return text.trimmed().size() >= search::minQueryLength;
}

ClientSearchService::ClientSearchService(backend::SupabaseClient *client)
    : m_client(client)
{
}

ClientSearchService &ClientSearchService::instance()
{
    static ClientSearchService service;
    return service;
}

QCoro::Task<QList<FoundClient>> ClientSearchService::search(QString text) const
{
    const QString query = text.trimmed();
    // The text is already trimmed here; searchableClientQuery trims again, which gives the same
    // result.
    if (!searchableClientQuery(query))
        co_return QList<FoundClient>();
    const QVariantMap parameters{{search::p_query, query}};
    const QVariant answer = co_await backendClient(m_client).rpc(
        search::name, parameters, std::chrono::seconds(search::timeoutSeconds));
    co_return foundClientsOf(answer);
}

} // namespace brisq::shared
