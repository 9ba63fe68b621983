#pragma once

// The profile editor's values as read from the signed-in user's `professionals` row (a legacy
// map: snake_case columns with their camelCase aliases), with every read default and former
// key applied, and what the editor needs to know about how they were read.
//
//   ProfileForm form = profileFormOf(row, privateFieldsLoaded);
//   if (!form.personalPhoneLoaded) showPhoneUnavailable();
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace brisq::shared {

// The editor's text fields, in one place so the screen, the read and the write agree.
enum class ProfileText {
    // The salon's (owner only).
    BusinessName,
    Tagline,
    Description,
    FullAddress,
    Phone,
    GoogleMapsLink,
    Instagram,
    Facebook,
    TikTok,
    Website,
    WhatsApp,
    // The person's own.
    FirstName,
    LastName,
    PersonalBio,
    PersonalPhone,
    PersonalInstagram,
    PersonalFacebook,
    PersonalWebsite,
    PersonalWhatsApp,
};

inline constexpr int kTaglineMaxLength = 90;
inline constexpr int kDescriptionMaxLength = 1500;

struct SalonPosition {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const SalonPosition &, const SalonPosition &) = default;
};

struct ProfileForm {
    QString userId;
    QString role;         // "employee" when the row has none
    bool isOwner = false;
    QString salonId;      // the owner's id for a staff member; may be empty
    QString cedula;       // shown read-only, never written
    QString market;       // the row's market id ("ci", "cr"), may be empty

    QMap<ProfileText, QString> texts;
    // The private fields could not be read: the personal phone is unknown and never written.
    bool personalPhoneLoaded = true;

    std::optional<QString> province; // none when no first region level is stored
    QString canton;
    QString district;
    QStringList categories;
    QStringList subcategories;

    // The featured service as stored, and as chosen in the editor.
    std::optional<QString> storedFeaturedServiceId;
    std::optional<QString> featuredServiceId;

    QString brandAccentColor;     // "" or "#RRGGBB" as stored (a stored value without "#" gains it)
    QString brandDarkAccentColor; // the same for the night page
    QString brandAmbiance;        // one of the four keys; "creme" by default

    bool isBookable = true;
    bool acceptsPets = false;
    std::optional<SalonPosition> position;

    QString profilePhotoUrl;
    // No profile photo of its own is stored: the row's `photo_url` (the salon photo, for the
    // owner) stands for it, and keeps standing for it when replaced or reframed.
    bool profilePhotoFromSalon = false;
    QString salonPhotoUrl;
    QString firstGalleryImage;

    QString text(ProfileText field) const { return texts.value(field); }
};

// The form read from the row (see the file comment). `privateFieldsLoaded`: whether the
// private record (personal phone, tax identifier) could be read.
ProfileForm profileFormOf(const QVariantMap &row, bool privateFieldsLoaded);

// A stored brand colour as the editor shows it: "" stays "", six hexadecimal digits with or
// without a leading "#" read as that colour with the "#", anything else reads as "".
QString brandColourOf(const QVariant &stored);

// A stored ambiance key; a missing or unknown one reads as "creme".
QString ambianceKeyOf(const QVariant &stored);

// The first word of the trimmed full name, and the other words joined by one blank.
std::pair<QString, QString> splitFullName(const QString &fullName);

} // namespace brisq::shared
