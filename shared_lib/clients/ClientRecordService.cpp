/*
 * Reads one client's record at a salon from the backend. Stored procedures give the summary
 * figures, the identity and the habits, and table queries give the appointment pages, the staff
 * names, the loyalty card and the salon's loyalty programme. Each public method gets its backend
 * client through backendClient(m_client), builds its parameters with a helper from the anonymous
 * namespace, and turns the raw answer into the record's types or into legacy maps. An answer of an
 * unexpected shape becomes an empty optional, while failures of the requests themselves are not
 * caught here. Only the loyalty read runs two queries at once, and it runs them under a time
 * limit.
 */
#include "shared_lib/clients/ClientRecordService.h"

#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Timeout.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::shared {

namespace {
namespace summary_ = tables::client_history_summary;
namespace identity_ = tables::client_identity;
namespace habits_ = tables::client_habits;
namespace appt = tables::appointments;
namespace pros = tables::professionals;
namespace card = tables::loyalty;
namespace ls = tables::loyalty_settings;

// This bound covers the card read and the programme read together in loyalty(), not each query on
// its own.
constexpr std::chrono::seconds kLoyaltyLimit{10};

// A visit date the procedure gives as text: none when missing, empty or unparsable.
std::optional<QDateTime> visitOf(const QVariant &value)
{
    // A null or missing value also converts to an empty string, so storedInstant only sees text
    // that has content.
    if (value.toString().isEmpty())
        return std::nullopt;
    return storedInstant(value);
}

// Accepts only a value that converts to int and lies within low..high inclusive. A string such as
// "abc" can pass canConvert but fails toInt's ok flag, and 13 as a month fails the range; both
// give none.
std::optional<int> wholeIn(const QVariant &value, int low, int high)
{
    if (value.isNull() || !value.canConvert<int>())
        return std::nullopt;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

QVariantMap summaryParameters(const QString &clientId, const QString &ownerId)
{
    return {{summary_::p_client_id, clientId}, {summary_::p_pro_id, ownerId}};
}

QVariantMap habitsParameters(const QString &ownerId, const QString &clientId)
{
    return {{habits_::p_pro_id, ownerId}, {habits_::p_client_id, clientId}};
}

QVariantMap identityParameters(const QString &clientId)
{
    return {{identity_::p_client_id, clientId}};
}

// Only the two columns that staffNames reads, so the query does not fetch whole professional rows.
QString staffColumns()
{
    return columnList({pros::col::id, pros::col::full_name});
}

// maybeSingle gives none when the client has no card with this owner; loyaltyPair then leaves the
// counts at zero.
QCoro::Task<std::optional<QVariantMap>> cardOf(backend::SupabaseClient &db, QString clientId,
                                               QString ownerId)
{
    co_return co_await db.from(card::table)
        .select()
        .eq(card::col::client_id, clientId)
        .eq(card::col::pro_id, ownerId)
        .maybeSingle()
        .execute();
}

QCoro::Task<std::optional<QVariantMap>> programmeOf(backend::SupabaseClient &db, QString ownerId)
{
    co_return co_await db.from(ls::table)
        .select()
        .eq(ls::col::pro_id, ownerId)
        .maybeSingle()
        .execute();
}

QCoro::Task<ClientLoyalty> loyaltyPair(backend::SupabaseClient &db, QString clientId,
                                       QString ownerId)
{
    // QCoro tasks start running when they are created, so both queries are sent before the first
    // await. Awaiting each one right after creating it would run them one after the other.
    QCoro::Task<std::optional<QVariantMap>> cardRead = cardOf(db, clientId, ownerId);
    QCoro::Task<std::optional<QVariantMap>> programmeRead = programmeOf(db, ownerId);
    const std::optional<QVariantMap> cardRow = co_await std::move(cardRead);
    const std::optional<QVariantMap> programmeRow = co_await std::move(programmeRead);
    ClientLoyalty loyalty;
    // Without a card, visitCount and rewardsClaimed stay 0 and lastVisit stays empty.
    if (cardRow) {
        loyalty.visitCount = cardRow->value(card::col::visit_count).toInt();
        loyalty.rewardsClaimed = cardRow->value(card::col::rewards_claimed).toInt();
        loyalty.lastVisit = storedInstant(cardRow->value(card::col::last_visit));
    }
    // Converted to the legacy map shape that loyaltyProgressOf and activeReward read.
    if (programmeRow)
        loyalty.settings = rowToLegacy(*programmeRow);
    co_return loyalty;
}

} // namespace

std::optional<ClientBirthday> clientBirthdayOf(const QVariant &month, const QVariant &day)
{
    // The day is checked only against 1..31 and not against the month, so month 2 with day 31 is
    // kept as it is.
    const std::optional<int> m = wholeIn(month, 1, 12);
    const std::optional<int> d = wholeIn(day, 1, 31);
    if (!m || !d)
        return std::nullopt;
    return ClientBirthday{*m, *d};
}

ClientRecordService::ClientRecordService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<std::optional<ClientSummary>> ClientRecordService::summary(QString clientId,
                                                                       QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = summaryParameters(clientId, ownerId);
    // Any answer that is not an object gives none, a null answer included. Keys missing from the
    // object read as 0 below through QVariant's conversions.
    const QVariant answer = co_await db.rpc(summary_::name, parameters);
    if (answer.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    const QVariantMap m = answer.toMap();
    ClientSummary s;
    s.total = m.value(summary_::total).toInt();
    s.spent = m.value(summary_::spent).toDouble();
    s.forecast = m.value(summary_::forecast).toDouble();
    s.avgBasket = m.value(summary_::avgBasket).toDouble();
    s.confirmed = m.value(summary_::confirmed).toInt();
    s.noShows = m.value(summary_::noShows).toInt();
    // Visit dates arrive as text; an empty or missing one leaves the optional empty.
    s.firstVisit = visitOf(m.value(summary_::firstVisit));
    s.lastVisit = visitOf(m.value(summary_::lastVisit));
    co_return s;
}

QCoro::Task<std::optional<ClientIdentity>> ClientRecordService::identity(QString clientId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = identityParameters(clientId);
    const QVariant answer = co_await db.rpc(identity_::name, parameters);
    // The type test below requires a real list, so a value that toList could still convert gives
    // none.
    const QVariantList rows = answer.toList();
    if (answer.typeId() != QMetaType::QVariantList || rows.isEmpty())
        co_return std::nullopt;
    // Only the first row is read; any further rows are ignored.
    const QVariantMap row = rows.first().toMap();
    ClientIdentity identity;
    // Trimmed so that a name made only of blanks reads as empty, the unknown case of
    // ClientIdentity.
    identity.name = row.value(identity_::full_name).toString().trimmed();
    identity.birthday =
        clientBirthdayOf(row.value(identity_::birth_month), row.value(identity_::birth_day));
    co_return identity;
}

QCoro::Task<std::optional<QVariantMap>> ClientRecordService::habits(QString ownerId,
                                                                    QString clientId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = habitsParameters(ownerId, clientId);
    // Returned as the raw map; habitFactsOf interprets it.
    const QVariant answer = co_await db.rpc(habits_::name, parameters);
    if (answer.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return answer.toMap();
}

QCoro::Task<QVariantList> ClientRecordService::appointmentsPage(QString clientId, QString ownerId,
                                                                int first) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantList rows = co_await db.from(appt::table)
                                  .select()
                                  .eq(appt::col::client_id, clientId)
                                  .eq(appt::col::pro_id, ownerId)
                                  .order(appt::col::appointment_date)
                                  .range(first, first + pageSize - 1)
                                  .execute();
    // Renames the columns to the legacy keys that history rows read.
    co_return rowsToLegacy(rows, renames::appointments());
}

QCoro::Task<QHash<QString, QString>> ClientRecordService::staffNames(QStringList ids) const
{
    QHash<QString, QString> names;
    // An empty list sends no request and returns an empty hash.
    if (ids.isEmpty())
        co_return names;
    backend::SupabaseClient &db = backendClient(m_client);
    // The in filter takes a QVariantList, so the ids are copied into one.
    QVariantList wanted;
    for (const QString &id : ids)
        wanted.append(id);
    const QVariantList rows =
        co_await db.from(pros::table).select(staffColumns()).in(pros::col::id, wanted).execute();
    // Ids with no matching row are absent from the hash. A row without a name maps its id to an
    // empty string.
    for (const QVariant &row : rows) {
        const QVariantMap r = row.toMap();
        names.insert(r.value(pros::col::id).toString(), r.value(pros::col::full_name).toString());
    }
    co_return names;
}

QCoro::Task<ClientLoyalty> ClientRecordService::loyalty(QString clientId, QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // The 10-second limit is measured on the shared Clock and applies to the whole pair started by
    // loyaltyPair.
    co_return co_await backend::withTimeout(loyaltyPair(db, clientId, ownerId), kLoyaltyLimit,
                                            backend::Clock::instance());
}

} // namespace brisq::shared
