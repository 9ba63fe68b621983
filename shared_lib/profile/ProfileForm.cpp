/*
 * Turns one professionals row map into a ProfileForm and applies the read defaults. Missing or
 * null values read as empty text, former link keys fill in for null columns, names fall back to
 * the full name, and the profile photo falls back to photo_url. The salon photo, featured service
 * and brand colours are read only for an owner, so a staff member's form keeps them empty and gets
 * the default ambiance.
 */
#include "shared_lib/profile/ProfileForm.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/TableReaders.h"

#include <QRegularExpression>

namespace brisq::shared {

namespace pros = tables::professionals;

namespace {

// Keys older rows may still carry for the salon's links.
namespace former {
// Read only as fallbacks, when the current link column is missing or null.
inline constexpr QLatin1StringView salonInstagram{"salonInstagram"};
inline constexpr QLatin1StringView salonFacebook{"salonFacebook"};
inline constexpr QLatin1StringView salonTikTok{"salonTikTok"};
inline constexpr QLatin1StringView salonWebsite{"salonWebsite"};
} // namespace former

QString textOf(const QVariantMap &row, QLatin1StringView column)
{
    // A missing key gives an invalid QVariant, which is null too, so both read as an empty string.
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

// The column's text, else the former key's when the column is missing or null.
QString textOrFormer(const QVariantMap &row, QLatin1StringView column, QLatin1StringView key)
{
    const QVariant value = row.value(column);
    // An empty but non-null column wins over the former key; only a null or missing column falls
    // back.
    return value.isNull() ? textOf(row, key) : value.toString();
}

QStringList textsOf(const QVariant &value)
{
    QStringList texts;
    // Null entries are skipped rather than read as empty strings.
    for (const QVariant &item : value.toList()) {
        if (!item.isNull())
            texts.append(item.toString());
    }
    return texts;
}

std::optional<double> numberOf(const QVariant &value)
{
    // Only numeric types count; a number stored as text, or null, gives none, which leaves the
    // position unset.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

QString brandColourOf(const QVariant &stored)
{
    // Example: " 0a1B2c " trims to "0a1B2c" and reads as "#0a1B2c" with its case kept; five or
    // seven digits read as "".
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = hex.match(stored.toString().trimmed());
    return match.hasMatch() ? QLatin1Char('#') + match.captured(1) : QString();
}

QString ambianceKeyOf(const QVariant &stored)
{
    const QString key = stored.toString();
    // An exact, case-sensitive match against the four known keys; "Creme" or "" reads as the creme
    // key.
    for (QLatin1StringView known : {pros::brand_ambiance::creme, pros::brand_ambiance::ivoire,
                                    pros::brand_ambiance::sable, pros::brand_ambiance::encre}) {
        if (key == known)
            return key;
    }
    return pros::brand_ambiance::creme;
}

std::pair<QString, QString> splitFullName(const QString &fullName)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Example: "  alpha  beta gamma " gives "alpha" and "beta gamma"; a blank name gives two empty
    // strings.
    QStringList words = fullName.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString first = words.takeFirst();
    return {first, words.join(QLatin1Char(' '))};
}

ProfileForm profileFormOf(const QVariantMap &row, bool privateFieldsLoaded)
{
    ProfileForm form;
    form.userId = textOf(row, pros::col::id);
    form.role = tables::professionalRoleOf(row);
    form.isOwner = form.role == pros::role::owner;
    form.salonId = textOf(row, pros::col::salon_id);
    form.cedula = textOf(row, pros::col::cedula);
    form.market = textOf(row, pros::col::market);

    auto &t = form.texts;
    t[ProfileText::FirstName] = textOf(row, pros::col::first_name).trimmed();
    t[ProfileText::LastName] = textOf(row, pros::col::last_name).trimmed();
    // The full name is split only when both name columns are empty after trimming; a single filled
    // name is kept as it is.
    if (t[ProfileText::FirstName].isEmpty() && t[ProfileText::LastName].isEmpty()) {
        const auto [first, last] = splitFullName(textOf(row, pros::col::full_name));
        t[ProfileText::FirstName] = first;
        t[ProfileText::LastName] = last;
    }
    t[ProfileText::PersonalBio] = textOf(row, pros::col::personal_bio);
    t[ProfileText::PersonalPhone] = textOf(row, pros::col::personal_phone);
    t[ProfileText::PersonalInstagram] = textOf(row, pros::col::personal_instagram);
    t[ProfileText::PersonalFacebook] = textOf(row, pros::col::personal_facebook);
    t[ProfileText::PersonalWebsite] = textOf(row, pros::col::personal_website);
    t[ProfileText::PersonalWhatsApp] = textOf(row, pros::col::personal_whatsapp);
    form.personalPhoneLoaded = privateFieldsLoaded;

    const QString photo = textOf(row, pros::col::photo_url);
    const QString profilePhoto = textOf(row, pros::col::profile_photo_url);
    // Example: no profile_photo_url but a photo_url gives that photo_url link with
    // profilePhotoFromSalon true; both empty give "" and true.
    form.profilePhotoUrl = profilePhoto.isEmpty() ? photo : profilePhoto;
    form.profilePhotoFromSalon = profilePhoto.isEmpty();
    const QStringList gallery = textsOf(row.value(pros::col::gallery_images));
    // Only the first gallery link is kept; an empty or missing list gives "".
    form.firstGalleryImage = gallery.value(0);

    // A missing or null is_bookable reads as bookable, whereas a missing accepts_pets reads as
    // false.
    form.isBookable = row.value(pros::col::is_bookable).isNull()
                          ? true
                          : row.value(pros::col::is_bookable).toBool();
    form.acceptsPets = row.value(pros::col::accepts_pets).toBool();
    const std::optional<double> latitude = numberOf(row.value(pros::col::latitude));
    const std::optional<double> longitude = numberOf(row.value(pros::col::longitude));
    // Both coordinates must be numbers; one alone leaves the position none.
    if (latitude && longitude)
        form.position = SalonPosition{*latitude, *longitude};

    t[ProfileText::BusinessName] = textOf(row, pros::col::business_name);
    t[ProfileText::Tagline] = textOf(row, pros::col::tagline);
    t[ProfileText::Description] = textOf(row, pros::col::description);
    t[ProfileText::FullAddress] = textOf(row, pros::col::full_address);
    t[ProfileText::Phone] = textOf(row, pros::col::phone);
    t[ProfileText::GoogleMapsLink] = textOf(row, pros::col::google_maps_link);
    t[ProfileText::Instagram] = textOrFormer(row, pros::col::instagram, former::salonInstagram);
    t[ProfileText::Facebook] = textOrFormer(row, pros::col::facebook, former::salonFacebook);
    t[ProfileText::TikTok] = textOrFormer(row, pros::col::tiktok, former::salonTikTok);
    t[ProfileText::Website] = textOrFormer(row, pros::col::website, former::salonWebsite);
    t[ProfileText::WhatsApp] = textOf(row, pros::col::whatsapp);
    // A stored empty province still gives a value, unlike a null or missing one.
    if (!row.value(pros::col::province).isNull())
        form.province = row.value(pros::col::province).toString();
    form.canton = textOf(row, pros::col::canton);
    form.district = textOf(row, pros::col::district);
    form.categories = textsOf(row.value(pros::col::categories));
    form.subcategories = textsOf(row.value(pros::col::subcategories));

    if (form.isOwner) {
        form.salonPhotoUrl = photo;
        const QString featured = textOf(row, pros::col::featured_service_id);
        // An empty stored id counts as no featured service.
        if (!featured.isEmpty())
            form.storedFeaturedServiceId = featured;
        // The editor's choice starts equal to the stored one.
        form.featuredServiceId = form.storedFeaturedServiceId;
        form.brandAccentColor = brandColourOf(row.value(pros::col::brand_accent_color));
        form.brandDarkAccentColor = brandColourOf(row.value(pros::col::brand_dark_accent_color));
    }
    // A non-owner's ambiance is read from a null value, which ambianceKeyOf turns into creme.
    form.brandAmbiance = ambianceKeyOf(form.isOwner ? row.value(pros::col::brand_ambiance)
                                                    : QVariant());
    return form;
}

} // namespace brisq::shared
