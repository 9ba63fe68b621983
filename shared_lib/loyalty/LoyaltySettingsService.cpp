/*
 * Talks to the loyalty settings table through the backend client. read fetches at most one row
 * matching the owner id. save builds the full row with a localized title and the current clock
 * time, then upserts it on pro_id. Refusals become LoyaltySettingsRefusedError and other failures
 * are rethrown unchanged. loadForEditing chains owner resolution, the row read and the salon's
 * services, in that order.
 */
#include "shared_lib/loyalty/LoyaltySettingsService.h"

#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/profile/ProfileService.h"
#include "shared_lib/services/LoyaltyService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/WriteRefusal.h"

namespace brisq::shared {

namespace ls = tables::loyalty_settings;

LoyaltySettingsService::LoyaltySettingsService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<std::optional<QVariantMap>> LoyaltySettingsService::read(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // maybeSingle yields no value rather than a row when the owner has none, and fromRow turns
    // that into the defaults.
    co_return co_await db.from(ls::table)
        .select()
        .eq(ls::col::pro_id, ownerId)
        .maybeSingle()
        .execute();
}

QCoro::Task<void> LoyaltySettingsService::save(QString ownerId, LoyaltySettings settings,
                                               LoyaltyLanguage language) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap row = settings.toRow(ownerId, rewardTitleOf(settings.defaultReward, language),
                                           backend::Clock::instance().now());
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(db.from(ls::table).upsert(row, ls::col::pro_id).execute());
    if (!written.ok()) {
        if (isWriteRefusal(written.error()))
            throw LoyaltySettingsRefusedError();
        // Any failure that is not a refusal reaches the caller as the backend reported it.
        written.rethrow();
    }
}

QCoro::Task<LoyaltySettingsEditing> LoyaltySettingsService::loadForEditing() const
{
    // The service may be a temporary: nothing after the first wait reads through `this`.
    backend::SupabaseClient *const given = m_client;
    backend::SupabaseClient &db = backendClient(given);
    LoyaltySettingsEditing editing;
    // The row is read under the id resolveOwnerId returns for the signed-in user, not under that
    // user's id directly.
    editing.ownerId = co_await LoyaltyService::resolveOwnerId(db, signedInUserId(db));
    // A fresh service over the same client pointer does the read, so this coroutine never touches
    // `this` after suspending.
    const LoyaltySettingsService reads(given);
    const std::optional<QVariantMap> row = co_await reads.read(editing.ownerId);
    editing.settings = LoyaltySettings::fromRow(row);
    editing.services = co_await ProfileService(given).salonServices();
    co_return editing;
}

} // namespace brisq::shared
