/*
 * search() cleans the typed text, then starts two backend reads together: the owner's appointments
 * whose client or service name holds the text, and the services of the given catalogues whose name
 * holds it. rank() turns the rows into hits. clientHits picks distinct clients from the
 * appointment rows, appointmentHits orders and caps the appointments, and serviceHits maps the
 * service rows. rank and these helpers work only on rows and a time, and make no request.
 */
#include "shared_lib/search/GlobalSearchService.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/rest/Filter.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QSet>

#include <algorithm>

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;
namespace svc = tables::services;

// Matching is case-insensitive because both sides are lowercased. The backend also returned rows
// that matched only on the service name, so rows whose client name lacks the text are dropped
// here.
QList<GlobalSearchHit> clientHits(const QString &q, const QVariantList &appointments)
{
    QList<GlobalSearchHit> hits;
    QSet<QString> taken;
    const QString needle = q.toLower();
    for (const QVariant &value : appointments) {
        const QVariantMap row = value.toMap();
        const QString clientId = row.value(appt::col::client_id).toString();
        const QString name = row.value(appt::col::client_name).toString().trimmed();
        // The first row of each client id wins, together with its date. Rows without an id or a
        // name never become hits.
        if (clientId.isEmpty() || name.isEmpty() || !name.toLower().contains(needle) ||
            taken.contains(clientId))
            continue;
        taken.insert(clientId);
        GlobalSearchHit hit;
        hit.kind = GlobalSearchKind::Client;
        hit.id = clientId;
        hit.title = name;
        hit.date = storedInstant(row.value(appt::col::appointment_date));
        hits.append(hit);
        // The loop stops at kMaxPerKind distinct clients, even when rows remain.
        if (hits.size() == GlobalSearchService::kMaxPerKind)
            break;
    }
    return hits;
}

QList<GlobalSearchHit> appointmentHits(const QVariantList &appointments, const QDateTime &now)
{
    QList<GlobalSearchHit> hits;
    for (const QVariant &value : appointments) {
        const QVariantMap row = value.toMap();
        const std::optional<QDateTime> start = storedInstant(row.value(appt::col::appointment_date));
        // Rows with an unreadable date are dropped, because the sort below dereferences every
        // date.
        if (!start)
            continue;
        const QString client = row.value(appt::col::client_name).toString().trimmed();
        const QString service = row.value(appt::col::service_name).toString();
        GlobalSearchHit hit;
        hit.kind = GlobalSearchKind::Appointment;
        hit.id = row.value(appt::col::id).toString();
        // An appointment with no client name is titled by its service.
        hit.title = client.isEmpty() ? service : client;
        hit.subtitle = service;
        hit.payload = rowToLegacy(row, renames::appointments());
        hit.date = start;
        hits.append(hit);
    }
    // Upcoming first, soonest first; then the past, latest first.
    std::stable_sort(hits.begin(), hits.end(),
                     [&now](const GlobalSearchHit &a, const GlobalSearchHit &b) {
                         // For example, with now at 10:00 and starts at 9:00, 11:00, 14:00 and
                         // 8:00, the order is 11:00, 14:00, 9:00, 8:00. A start equal to now
                         // counts as upcoming, and equal starts keep their row order.
                         const bool aAhead = *a.date >= now;
                         const bool bAhead = *b.date >= now;
                         if (aAhead != bAhead)
                             return aAhead;
                         return aAhead ? *a.date < *b.date : *a.date > *b.date;
                     });
    // The cut happens after sorting, so the soonest upcoming appointments are the ones kept.
    if (hits.size() > GlobalSearchService::kMaxPerKind)
        hits.resize(GlobalSearchService::kMaxPerKind);
    return hits;
}

// There is no cap here, because the services query is already limited to kMaxPerKind rows.
QList<GlobalSearchHit> serviceHits(const QVariantList &services)
{
    QList<GlobalSearchHit> hits;
    for (const QVariant &value : services) {
        const QVariantMap row = value.toMap();
        GlobalSearchHit hit;
        hit.kind = GlobalSearchKind::Service;
        hit.id = row.value(svc::col::id).toString();
        hit.payload = rowToLegacy(row, renames::services());
        // Title and group are read from the renamed map; a null group leaves the subtitle empty.
        hit.title = hit.payload.value(svc::legacy::name).toString();
        const QVariant group = hit.payload.value(svc::legacy::group);
        if (!group.isNull())
            hit.subtitle = group.toString();
        hits.append(hit);
    }
    return hits;
}

} // namespace

GlobalSearchService::GlobalSearchService(backend::SupabaseClient *client)
    : m_client(client)
{
}

GlobalSearchService &GlobalSearchService::instance()
{
    static GlobalSearchService shared;
    return shared;
}

// Each reserved character becomes a space instead of being removed, so "(lisa)" gives "lisa" after
// trimming and "a,b" gives "a b".
QString GlobalSearchService::sanitize(const QString &query)
{
    static const QString reserved = QStringLiteral(",()%_*\\");
    QString cleaned = query;
    for (QChar &c : cleaned) {
        if (reserved.contains(c))
            c = QLatin1Char(' ');
    }
    return cleaned.trimmed();
}

QList<GlobalSearchHit> GlobalSearchService::rank(const QString &q,
                                                 const QVariantList &appointmentRows,
                                                 const QVariantList &serviceRows,
                                                 const QDateTime &now)
{
    // This fixes the order of the result: clients, then appointments, then services.
    QList<GlobalSearchHit> hits = clientHits(q, appointmentRows);
    hits += appointmentHits(appointmentRows, now);
    hits += serviceHits(serviceRows);
    return hits;
}

QCoro::Task<QList<GlobalSearchHit>> GlobalSearchService::search(QString query, QString ownerId,
                                                                std::optional<QString> employeeId,
                                                                QStringList serviceCatalogues)
{
    const QString q = sanitize(query);
    // The length is checked after cleaning, so "%a" becomes "a", one character, and returns an
    // empty list without any request.
    if (q.size() < kMinQueryLength || ownerId.isEmpty())
        co_return QList<GlobalSearchHit>{};
    // Wildcards on both sides turn ilike into a case-insensitive "contains" match.
    const QString pattern = QLatin1Char('%') + q + QLatin1Char('%');
    backend::SupabaseClient &db = backendClient(m_client);

    // The values below travel as data: the filter layer quotes them inside the "or" group
    // and percent-encodes every parameter.
    const QList<backend::Filter> nameOrService{
        backend::Filter::ilike(appt::col::client_name, pattern),
        backend::Filter::ilike(appt::col::service_name, pattern)};
    backend::SelectQuery appointments =
        db.from(appt::table).select().eq(appt::col::pro_id, ownerId).any(nameOrService);
    if (employeeId)
        appointments = appointments.eq(appt::col::employee_id, *employeeId);
    // Both run at once and both are awaited, whatever the first gives: a failure of one
    // never leaves the other running unheard. Each failure is logged; the first reaches the
    // caller.
    QCoro::Task<backend::Outcome<QVariantList>> appointmentRows = backend::outcomeOf(
        appointments.order(appt::col::appointment_date).limit(kAppointmentRows).execute());
    QVariantList catalogues;
    for (const QString &catalogue : std::as_const(serviceCatalogues))
        catalogues.append(catalogue);
    // With no catalogues given, the services are looked up under the owner's id as pro_id.
    if (catalogues.isEmpty())
        catalogues.append(ownerId);
    QCoro::Task<backend::Outcome<QVariantList>> serviceRows =
        backend::outcomeOf(db.from(svc::table)
                               .select()
                               .in(QString(svc::col::pro_id), catalogues)
                               .ilike(svc::col::name, pattern)
                               .limit(kMaxPerKind)
                               .execute());
    // Any failure stays inside its Outcome and is checked only after both awaits have finished.
    const backend::Outcome<QVariantList> appointmentList = co_await std::move(appointmentRows);
    const backend::Outcome<QVariantList> serviceList = co_await std::move(serviceRows);
    if (!appointmentList.ok())
        logError(QStringLiteral("GlobalSearchService.appointments"), appointmentList.error());
    if (!serviceList.ok())
        logError(QStringLiteral("GlobalSearchService.services"), serviceList.error());
    // When both reads fail, the appointments' error is the one rethrown.
    if (!appointmentList.ok())
        appointmentList.rethrow();
    if (!serviceList.ok())
        serviceList.rethrow();
    co_return rank(q, appointmentList.value(), serviceList.value(), nowUtc());
}

} // namespace brisq::shared
