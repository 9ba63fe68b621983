/*
 * Reads and writes the share look stored on the signed-in professional's row. load fetches six
 * columns in one query and turns the presets JSON and the brand colour text into typed values. For
 * a staff member it reads the owner's business name in a second query. The two save methods each
 * write a single JSON column through ProfessionalService's own-row update.
 */
#include "shared_lib/sharing/ShareLookService.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/profile/ProfileErrors.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/theme/ColorCodes.h"

namespace brisq::shared {

namespace pros = tables::professionals;

namespace {

// The id and column list are taken by value so they stay alive across the coroutine's suspension;
// an empty optional stands for no matching row.
QCoro::Task<std::optional<QVariantMap>> rowOf(backend::SupabaseClient &client, QString id,
                                              QString columns)
{
    const backend::SingleRowQuery query =
        client.from(pros::table).select(columns).eq(pros::col::id, id).maybeSingle();
    co_return co_await query.execute();
}

// The column and value go into a one-entry map, so the update sends only that column and leaves
// the row's other columns as they are.
QCoro::Task<void> writeOwn(backend::SupabaseClient *client, QLatin1StringView column,
                           QVariant value)
{
    QVariantMap columns;
    columns.insert(QString(column), value);
    co_await ProfessionalService(client).updateOwnRow(columns);
}

} // namespace

AvailabilityShareOptions ShareLook::optionsOr(const QString &fallbackName) const
{
    // Anything but a map, such as null, a missing value or a list, counts as never saved and
    // yields the defaults.
    if (storedOptions.typeId() == QMetaType::QVariantMap)
        return AvailabilityShareOptions::fromMap(storedOptions.toMap());
    AvailabilityShareOptions defaults;
    defaults.businessName = fallbackName;
    return defaults;
}

std::optional<QColor> parseBrandHex(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Only one leading "#" is dropped before colorFromHexDigits parses the rest; an empty text
    // returns early without parsing.
    return colorFromHexDigits(text.startsWith(QLatin1Char('#')) ? text.mid(1) : text);
}

ShareLookService::ShareLookService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<ShareLook> ShareLookService::load(QString ownerId) const
{
    backend::SupabaseClient &client = backendClient(m_client);
    const QString userId = signedInUserId(client);
    // Without a signed-in user there is no row to read, so the same error as for a missing row is
    // thrown.
    if (userId.isEmpty())
        throw ProfileMissingError(userId);
    const QString columns =
        columnList({pros::col::default_share_options, pros::col::share_style_presets,
                    pros::col::full_name, pros::col::business_name, pros::col::photo_url,
                    pros::col::brand_accent_color});
    const std::optional<QVariantMap> row = co_await rowOf(client, userId, columns);
    if (!row)
        throw ProfileMissingError(userId);
    ShareLook look;
    look.storedOptions = row->value(pros::col::default_share_options);
    look.presets = ShareStylePreset::listFromJson(row->value(pros::col::share_style_presets));
    look.fullName = row->value(pros::col::full_name).toString();
    look.businessName = row->value(pros::col::business_name).toString();
    look.photoUrl = row->value(pros::col::photo_url).toString();
    look.brandAccent = parseBrandHex(row->value(pros::col::brand_accent_color).toString());
    // An empty ownerId or the user's own id keeps the business name from the user's row; another
    // id replaces it with the owner's.
    if (!ownerId.isEmpty() && ownerId != userId) {
        const std::optional<QVariantMap> salon =
            co_await rowOf(client, ownerId, QString(pros::col::business_name));
        // A missing owner row leaves the business name empty rather than keeping the staff
        // member's own.
        look.businessName = salon ? salon->value(pros::col::business_name).toString() : QString();
    }
    co_return look;
}

QCoro::Task<void> ShareLookService::saveOptions(AvailabilityShareOptions options) const
{
    // The task from writeOwn is returned directly; the options are serialised to a map at call
    // time.
    return writeOwn(m_client, pros::col::default_share_options, options.toMap());
}

QCoro::Task<void> ShareLookService::savePresets(QList<ShareStylePreset> presets) const
{
    return writeOwn(m_client, pros::col::share_style_presets,
                    ShareStylePreset::listToJson(presets));
}

} // namespace brisq::shared
