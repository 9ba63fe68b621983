/*
 * Both public reads go through periodReviews, which builds the same filtered query. They differ
 * only in the columns asked for and in how the rows are shaped: reviewStats reduces them with
 * reviewStatsOf, while reviews renames them to entry keys with rowsToLegacy. The service keeps no
 * state beyond its optional client.
 */
#include "shared_lib/reviews/ReviewService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/PeriodBounds.h"

namespace brisq::shared {

namespace {

namespace rev = tables::reviews;

// The entry keys of the columns read (rowsToLegacy's camelCase, `service_name` as "service").
const QString kRating = QStringLiteral("rating");

// These are the columns behind the entries listed in the header; rowsToLegacy renames them
// afterwards.
QString entryColumns()
{
    return columnList({rev::col::employee_id, rev::col::created_at, rev::col::rating,
                       rev::col::accueil, rev::col::proprete, rev::col::cadre, rev::col::qualite,
                       rev::col::comment, rev::col::service_name, rev::col::professional_name});
}

// The salon's reviews of the period, newest first, narrowed to one member unless the filter
// names the whole salon.
QCoro::Task<QVariantList> periodReviews(backend::SupabaseClient &client, QString columns,
                                        QString ownerId, DateTimeRange period,
                                        QString employeeId)
{
    // The range is half-open: a review stamped exactly at the second bound is left out, while one
    // at the first bound is kept.
    const QPair<QString, QString> bounds = periodBoundsUtc(period);
    backend::SelectQuery query = client.from(rev::table)
                                     .select(columns)
                                     .eq(rev::col::pro_id, ownerId)
                                     .gte(rev::col::created_at, bounds.first)
                                     .lt(rev::col::created_at, bounds.second);
    // An empty id and stats::staff::all both leave the query covering the whole salon.
    if (!employeeId.isEmpty() && employeeId != stats::staff::all)
        query = query.eq(rev::col::employee_id, employeeId);
    // false requests descending created_at, which puts the newest review first.
    co_return co_await query.order(rev::col::created_at, false).execute();
}

} // namespace

ReviewService::ReviewService(backend::SupabaseClient *client)
    : m_client(client)
{
}

ReviewService &ReviewService::instance()
{
    static ReviewService service;
    return service;
}

QString ReviewService::ratingKey()
{
    // This is the entry key after renaming; reviewStats works on raw rows and keys them by the
    // column instead.
    return kRating;
}

// The array is built on the first call and reused after that. Its order must follow
// reviews::Category, because reviewSummaryOf pairs keys with categories by index.
const std::array<QString, reviews::categoryCount> &ReviewService::categoryKeys()
{
    static const std::array<QString, reviews::categoryCount> keys{
        QString(rev::col::accueil), QString(rev::col::proprete), QString(rev::col::cadre),
        QString(rev::col::qualite)};
    return keys;
}

QCoro::Task<reviews::ReviewStats> ReviewService::reviewStats(QString ownerId, DateTimeRange period,
                                                             QString employeeId) const
{
    // Only the rating column is fetched, because the figures need nothing else.
    const QVariantList rows =
        co_await periodReviews(backendClient(m_client), QString(rev::col::rating),
                               std::move(ownerId), std::move(period), std::move(employeeId));
    co_return reviews::reviewStatsOf(rows, QString(rev::col::rating));
}

QCoro::Task<QVariantList> ReviewService::reviews(QString ownerId, DateTimeRange period,
                                                 QString employeeId) const
{
    const QVariantList rows =
        co_await periodReviews(backendClient(m_client), entryColumns(), std::move(ownerId),
                               std::move(period), std::move(employeeId));
    co_return rowsToLegacy(rows, renames::reviews());
}

} // namespace brisq::shared
