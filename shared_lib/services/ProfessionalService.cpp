/*
 * Reads and writes the professionals table for the signed-in professional and their salon. Every
 * query lives in a coroutine in the anonymous namespace that takes the backend client by
 * reference. ProfessionalService's methods only resolve the client with backendClient and return
 * that coroutine's task. Most reads go through ownRowOn, which fetches chosen columns of one row
 * by id. Staff rows are joined with private fields that come from a separate procedure call. The
 * free functions at the end wrap the role and member reads in retryTransient, or turn a failure
 * into a logged none.
 */
#include "shared_lib/services/ProfessionalService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/TableReaders.h"
#include "shared_lib/profile/ProfileErrors.h"
#include "shared_lib/profile/ProfileSummary.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QHash>
#include <QPointer>
#include <QSet>

namespace brisq::shared {

namespace pros = tables::professionals;
namespace privateFields = tables::pro_private_fields;

namespace {

// The coroutines work on the client itself, never on the service object, so a temporary
// service may start them.

// The one read of a professional's own row: the given columns of the row whose id is the
// user's; none without one, and none without a user id (nobody signed in).
QCoro::Task<std::optional<QVariantMap>> ownRowOn(backend::SupabaseClient &client, QString userId,
                                                 QString columns)
{
    // An empty user id returns none without any query, so a signed-out session reads as having no
    // row.
    if (userId.isEmpty())
        co_return std::nullopt;
    // maybeSingle makes a missing row come back as none instead of as an error.
    const backend::SingleRowQuery query =
        client.from(pros::table).select(columns).eq(pros::col::id, userId).maybeSingle();
    co_return co_await query.execute();
}

QCoro::Task<std::optional<ProAccount>> accountOn(backend::SupabaseClient &client, QString userId)
{
    const QString columns = columnList({pros::col::id, pros::col::market});
    const std::optional<QVariantMap> row = co_await ownRowOn(client, userId, columns);
    if (!row)
        co_return std::nullopt;
    const QString market = row->value(pros::col::market).toString();
    // A market id that marketById does not recognise is reduced to an empty text, which
    // adoptAccountMarket treats as nothing to adopt.
    co_return ProAccount{row->value(pros::col::id).toString(),
                         marketById(market) ? market : QString()};
}

QCoro::Task<std::optional<ProNames>> currentNamesOn(backend::SupabaseClient &client)
{
    const QString columns = columnList({pros::col::first_name, pros::col::business_name});
    const std::optional<QVariantMap> row =
        co_await ownRowOn(client, signedInUserId(client), columns);
    if (!row)
        co_return std::nullopt;
    co_return ProNames{row->value(pros::col::first_name).toString(),
                       row->value(pros::col::business_name).toString()};
}

// The role of a user's row (an empty row reads as an employee of their own salon).
RoleInfo roleInfoOf(const QVariantMap &row, const QString &userId)
{
    const QString salonId = row.value(pros::col::salon_id).toString();
    RoleInfo info;
    info.role = tables::professionalRoleOf(row);
    info.isOwner = info.role == pros::role::owner;
    // An owner, or a member with no salon_id, is their own owner id; anyone else takes the salon
    // id. For example, a row with role owner and salon_id s1 gives ownerId = userId, not s1.
    info.ownerId = info.isOwner || salonId.isEmpty() ? userId : salonId;
    info.userId = userId;
    return info;
}

QCoro::Task<std::optional<RoleInfo>> currentRoleInfoOn(backend::SupabaseClient &client)
{
    const QString userId = signedInUserId(client);
    const QString columns = columnList({pros::col::role, pros::col::salon_id});
    const std::optional<QVariantMap> row = co_await ownRowOn(client, userId, columns);
    if (!row)
        co_return std::nullopt;
    co_return roleInfoOf(*row, userId);
}

QCoro::Task<std::optional<ProMember>> currentMemberOn(backend::SupabaseClient &client)
{
    const QString userId = signedInUserId(client);
    if (userId.isEmpty())
        co_return std::nullopt;
    const QString columns =
        columnList({pros::col::role, pros::col::salon_id, pros::col::full_name});
    // Unlike the other reads, a missing row does not give none: the empty map yields a member of
    // their own salon with an empty full name. Only a signed-out user gives none.
    const QVariantMap row = (co_await ownRowOn(client, userId, columns)).value_or(QVariantMap());
    co_return ProMember{roleInfoOf(row, userId), row.value(pros::col::full_name).toString()};
}

QCoro::Task<std::optional<OnboardingState>> onboardingStateOn(backend::SupabaseClient &client)
{
    const QString columns =
        columnList({pros::col::onboarding_completed, pros::col::first_name, pros::col::role});
    const std::optional<QVariantMap> row =
        co_await ownRowOn(client, signedInUserId(client), columns);
    if (!row)
        co_return std::nullopt;
    OnboardingState state;
    // toBool on a missing column gives false, so a flag that cannot be read counts as not
    // completed.
    state.completed = row->value(pros::col::onboarding_completed).toBool();
    state.firstName = row->value(pros::col::first_name).toString();
    state.role = tables::professionalRoleOf(*row);
    co_return state;
}

QCoro::Task<std::optional<ProfileSummary>> profileSummaryOn(backend::SupabaseClient &client)
{
    const QString columns =
        columnList({pros::col::full_name, pros::col::profile_photo_url, pros::col::photo_url,
                    pros::col::role, pros::col::salon_id, pros::col::max_advance_booking_date,
                    pros::col::rating, pros::col::review_count});
    const std::optional<QVariantMap> row =
        co_await ownRowOn(client, signedInUserId(client), columns);
    if (!row)
        co_return std::nullopt;
    ProfileSummary summary = profileSummaryOf(*row);
    // Only a member attached to a salon needs the owner's photo; an owner or a member without a
    // salon returns after the single read.
    if (summary.isOwner() || summary.salonId.isEmpty())
        co_return summary;
    // The salon owner's photo only decorates the header: its failure costs the photo alone.
    const QString photoColumn = columnList({pros::col::photo_url});
    // outcomeOf turns a failed read of the owner's row into a value, so the summary is still
    // returned, without the photo.
    const backend::Outcome<std::optional<QVariantMap>> owner =
        co_await backend::outcomeOf(ownRowOn(client, summary.salonId, photoColumn));
    if (!owner.ok())
        logError(QStringLiteral("Erreur lecture photo du salon"), owner.error());
    else if (owner.value())
        summary.ownerPhotoLink = owner.value()->value(pros::col::photo_url).toString();
    co_return summary;
}

QCoro::Task<void> markOnboardingCompletedOn(backend::SupabaseClient &client)
{
    const QString userId = signedInUserId(client);
    // When nobody is signed in, nothing is written and no error is raised.
    if (userId.isEmpty())
        co_return;
    const QVariantMap values{{QString(pros::col::onboarding_completed), true}};
    co_await client.from(pros::table).update(values).eq(pros::col::id, userId).execute();
}

QCoro::Task<QVariant> ownColumnOn(backend::SupabaseClient &client, QString column)
{
    const std::optional<QVariantMap> row =
        co_await ownRowOn(client, signedInUserId(client), column);
    // A missing row or a missing column both yield an invalid QVariant.
    co_return row.value_or(QVariantMap()).value(column);
}

// A list column of the signed-in user's row as texts; empty without a row or a list.
QCoro::Task<QStringList> ownTextListOn(backend::SupabaseClient &client, QString column)
{
    const std::optional<QVariantMap> row =
        co_await ownRowOn(client, signedInUserId(client), column);
    QStringList texts;
    // storedList gives none for a value that is not a list, and that is read as empty; each
    // element becomes its text.
    for (const QVariant &text :
         detail::storedList(row.value_or(QVariantMap()).value(column)).value_or(QVariantList()))
        texts.append(text.toString());
    co_return texts;
}

QCoro::Task<void> setGroupOrderOn(backend::SupabaseClient &client, QStringList groupOrder)
{
    // The list is written as the whole column value, replacing the previous order.
    const QVariantMap values{{QString(pros::col::service_group_order), groupOrder}};
    co_await client.from(pros::table)
        .update(values)
        .eq(pros::col::id, signedInUserId(client))
        .execute();
}

// Keeps the first occurrence of each non-empty id in row order; for example, rows with ids a, b, a
// and an empty one give [a, b].
QVariantList distinctIds(const QVariantList &rows)
{
    QVariantList ids;
    QSet<QString> seen;
    for (const QVariant &row : rows) {
        const QString id = row.toMap().value(pros::col::id).toString();
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

// Procedure records are indexed by id, and a later record with the same id replaces an earlier
// one; entries that are not maps are skipped.
QVariantList withPrivateFields(QVariantList rows, const QVariant &result)
{
    QHash<QString, QVariantMap> records;
    for (const QVariant &record : result.toList()) {
        if (record.typeId() == QMetaType::QVariantMap)
            records.insert(record.toMap().value(pros::col::id).toString(), record.toMap());
    }
    for (QVariant &row : rows) {
        QVariantMap map = row.toMap();
        const auto record = records.constFind(map.value(pros::col::id).toString());
        // A row with no private record is left unchanged.
        if (record == records.constEnd())
            continue;
        const QString phone = record->value(pros::col::personal_phone).toString();
        map.insert(pros::col::email, record->value(pros::col::email).toString());
        map.insert(pros::col::cedula, record->value(pros::col::cedula).toString());
        map.insert(pros::col::personal_phone, phone);
        // The phone goes in under both the column name and personalPhone, so readers of either key
        // find it.
        map.insert(QStringLiteral("personalPhone"), phone);
        row = map;
    }
    return rows;
}

// The rows with their private fields; none (logged) when they could not be read.
QCoro::Task<std::optional<QVariantList>> withPrivateFieldsOn(backend::SupabaseClient &client,
                                                             QVariantList rows)
{
    const QVariantList ids = distinctIds(rows);
    // With no ids there is nothing to ask for, so the rows come back unchanged as a success, not
    // as none.
    if (ids.isEmpty())
        co_return rows;
    const QVariantMap params{{privateFields::p_ids, ids}};
    const backend::Outcome<QVariant> fields =
        co_await backend::outcomeOf(client.rpc(privateFields::name, params));
    if (!fields.ok()) {
        logError(QStringLiteral("Champs privés du professionnel indisponibles"), fields.error());
        // none separates "could not read" from "nothing to add"; ownProfileOn records that
        // difference as privateFieldsLoaded.
        co_return std::nullopt;
    }
    co_return withPrivateFields(std::move(rows), fields.value());
}

QCoro::Task<QVariantList> attachPrivateFieldsOn(backend::SupabaseClient &client, QVariantList rows)
{
    const std::optional<QVariantList> filled = co_await withPrivateFieldsOn(client, rows);
    // Falls back to the rows without private fields when the call failed; withPrivateFieldsOn has
    // already logged that failure.
    co_return filled.value_or(rows);
}

QCoro::Task<OwnProfileRow> ownProfileOn(backend::SupabaseClient &client)
{
    const QString userId = signedInUserId(client);
    // Reads every column. A missing row throws ProfileMissingError carrying the user id, which is
    // empty when nobody is signed in.
    const std::optional<QVariantMap> row = co_await ownRowOn(client, userId, QStringLiteral("*"));
    if (!row)
        throw ProfileMissingError(userId);
    OwnProfileRow profile;
    const QVariantList one{rowToLegacy(*row)};
    const std::optional<QVariantList> filled = co_await withPrivateFieldsOn(client, one);
    profile.privateFieldsLoaded = filled.has_value();
    // value(0) takes the single row, from the filled list when there is one and from the original
    // list otherwise.
    profile.row = filled.value_or(one).value(0).toMap();
    const QString salonId = row->value(pros::col::salon_id).toString();
    // Only a non-owner attached to a salon gets a salonName, read as the owner row's
    // business_name. A missing owner row leaves it empty, while a failed read here propagates.
    if (tables::professionalRoleOf(*row) != pros::role::owner && !salonId.isEmpty()) {
        const std::optional<QVariantMap> salon =
            co_await ownRowOn(client, salonId, QString(pros::col::business_name));
        profile.salonName = salon.value_or(QVariantMap()).value(pros::col::business_name).toString();
    }
    co_return profile;
}

QCoro::Task<void> updateOwnRowOn(backend::SupabaseClient &client, QVariantMap columns)
{
    const QString userId = signedInUserId(client);
    if (userId.isEmpty())
        throw ProfileNotWritableError();
    // Asking for the id back makes the backend return the changed rows, so an empty result means
    // no row was changed and is reported as ProfileNotWritableError.
    const QVariantList written = co_await client.from(pros::table)
                                     .update(columns)
                                     .eq(pros::col::id, userId)
                                     .returning(QString(pros::col::id))
                                     .execute();
    if (written.isEmpty())
        throw ProfileNotWritableError();
}

QCoro::Task<QVariantList> employeesOn(backend::SupabaseClient &client, QString ownerId)
{
    // Lists the salon's active employees and collaborators; the role filter keeps the owner's row
    // out.
    const QVariantList roles{QString(pros::role::employee), QString(pros::role::collaborator)};
    const QVariantList rows = co_await client.from(pros::table)
                                  .select()
                                  .eq(pros::col::salon_id, ownerId)
                                  .in(pros::col::role, roles)
                                  .eq(pros::col::active, true)
                                  .execute();
    QVariantList legacy = rowsToLegacy(rows);
    // Private fields are added on a best-effort basis: if their call fails, the staff list still
    // comes back without them.
    co_return co_await attachPrivateFieldsOn(client, std::move(legacy));
}

// For a member: the salon's owner (when the row can be read), then the staff but the member.
QCoro::Task<QVariantList> salonProvidersOn(backend::SupabaseClient &client, RoleInfo viewer)
{
    // An owner gets the staff list as is, and it holds no owner row because of the role filter.
    QVariantList staff = co_await employeesOn(client, viewer.ownerId);
    if (viewer.isOwner)
        co_return staff;
    // The owner's row is read with three columns only and, unlike the staff, gets no private
    // fields; a missing row just leaves the owner out.
    const backend::SingleRowQuery ownerRow =
        client.from(pros::table)
            .select(columnList({pros::col::id, pros::col::full_name, pros::col::role}))
            .eq(pros::col::id, viewer.ownerId)
            .maybeSingle();
    const std::optional<QVariantMap> owner = co_await ownerRow.execute();
    QVariantList providers;
    if (owner)
        providers.append(rowToLegacy(*owner));
    providers.append(staff);
    // The viewer is removed by id, so a member does not appear in their own providers list, whose
    // order is the owner first, then the staff.
    providers.removeIf([&viewer](const QVariant &row) {
        return row.toMap().value(pros::col::id).toString() == viewer.userId;
    });
    co_return providers;
}

} // namespace

bool OnboardingState::isOwner() const
{
    return role == pros::role::owner;
}

// A null client defers to backendClient, which resolves the process's client each time a method
// runs.
ProfessionalService::ProfessionalService(backend::SupabaseClient *client)
    : m_client(client)
{
}

ProfessionalService &ProfessionalService::instance()
{
    // The shared instance uses the default null client.
    static ProfessionalService service;
    return service;
}

QCoro::Task<std::optional<ProAccount>> ProfessionalService::getAccount(QString userId) const
{
    // Each method below only resolves the client and forwards to the matching coroutine, whose
    // work depends on that client and not on this object.
    return accountOn(backendClient(m_client), std::move(userId));
}

QCoro::Task<std::optional<ProNames>> ProfessionalService::getCurrentNames() const
{
    return currentNamesOn(backendClient(m_client));
}

QCoro::Task<std::optional<RoleInfo>> ProfessionalService::getCurrentRoleInfo() const
{
    return currentRoleInfoOn(backendClient(m_client));
}

QCoro::Task<std::optional<OnboardingState>> ProfessionalService::getOnboardingState() const
{
    return onboardingStateOn(backendClient(m_client));
}

QCoro::Task<void> ProfessionalService::markOnboardingCompleted() const
{
    return markOnboardingCompletedOn(backendClient(m_client));
}

QCoro::Task<std::optional<ProMember>> ProfessionalService::getCurrentMember() const
{
    return currentMemberOn(backendClient(m_client));
}

QCoro::Task<QStringList> ProfessionalService::getServiceGroupOrder() const
{
    // The service-group order and the gallery images share ownTextListOn and differ only in the
    // column they read.
    return ownTextListOn(backendClient(m_client), QString(pros::col::service_group_order));
}

QCoro::Task<void> ProfessionalService::setServiceGroupOrder(QStringList groupOrder) const
{
    return setGroupOrderOn(backendClient(m_client), std::move(groupOrder));
}

QCoro::Task<QVariant> ProfessionalService::getOwnColumn(QString column) const
{
    return ownColumnOn(backendClient(m_client), std::move(column));
}

QCoro::Task<QStringList> ProfessionalService::getGalleryImages() const
{
    return ownTextListOn(backendClient(m_client), QString(pros::col::gallery_images));
}

QCoro::Task<OwnProfileRow> ProfessionalService::getOwnProfile() const
{
    return ownProfileOn(backendClient(m_client));
}

QCoro::Task<void> ProfessionalService::updateOwnRow(QVariantMap columns) const
{
    return updateOwnRowOn(backendClient(m_client), std::move(columns));
}

QCoro::Task<QVariantList> ProfessionalService::getEmployees(QString ownerId) const
{
    return employeesOn(backendClient(m_client), std::move(ownerId));
}

QCoro::Task<QVariantList> ProfessionalService::getSalonProviders(RoleInfo viewer) const
{
    return salonProvidersOn(backendClient(m_client), std::move(viewer));
}

QCoro::Task<QVariantList> ProfessionalService::attachPrivateFields(QVariantList rows) const
{
    return attachPrivateFieldsOn(backendClient(m_client), std::move(rows));
}

// Declared beside ProfileSummary; read here, by the one reader of the professionals' rows.
QCoro::Task<std::optional<ProfileSummary>> readProfileSummary(backend::SupabaseClient *client)
{
    return profileSummaryOn(backendClient(client));
}

// A plain function, not a coroutine: a lambda built in a co_await statement loses its captures
// under GCC 12 (docs/coroutines.md).
QCoro::Task<std::optional<RoleInfo>> fetchRole(backend::SupabaseClient *client)
{
    // Each attempt builds a fresh ProfessionalService over the same client, which works because
    // the coroutines need only the client.
    return retryTransient<std::optional<RoleInfo>>(
        [client] { return ProfessionalService(client).getCurrentRoleInfo(); });
}

// Any failure left after the retries is logged under label and becomes none, the same value a
// missing row gives.
QCoro::Task<std::optional<RoleInfo>> fetchRoleOrNone(QString label, backend::SupabaseClient *client)
{
    const backend::Outcome<std::optional<RoleInfo>> role =
        co_await backend::outcomeOf(fetchRole(client));
    if (role.ok())
        co_return role.value();
    logError(label, role.error());
    co_return std::nullopt;
}

QCoro::Task<std::optional<ProMember>> fetchMember(backend::SupabaseClient *client)
{
    return retryTransient<std::optional<ProMember>>(
        [client] { return ProfessionalService(client).getCurrentMember(); });
}

QCoro::Task<bool> adoptAccountMarket(MarketProvider *holder, ProAccount account)
{
    // The QPointer detects a provider that was deleted during either await, and false is returned
    // without touching it again.
    const QPointer<MarketProvider> alive(holder);
    // An empty market, which accountOn produces for an unknown id, leads to no change.
    if (!alive || account.market.isEmpty())
        co_return false;
    co_await alive->setMarket(account.market);
    if (!alive)
        co_return false;
    co_await alive->confirmMarket();
    // true means both setMarket and confirmMarket were awaited on a provider that was still alive.
    co_return true;
}

} // namespace brisq::shared
