/*
 * Turns an edited profile form into the column map a save writes, plus the checks and derived
 * values around it. profileSaveValues writes the personal columns for every user and returns early
 * for staff; for an owner it adds the salon texts from a fixed field-to-column table, the region,
 * the categories, recomputed search tokens and the trimmed colours. profileSaveProblem runs on the
 * same trimmed colour texts that are written, so a form it accepts writes only valid colours.
 * featuredToWrite decides the featured-service column for both profileSaveValues and
 * adoptSavedFeaturedService, so given the same inputs the form's stored id matches what the save
 * wrote.
 */
#include "shared_lib/profile/ProfileSave.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/search/SearchFolding.h"

#include <QRegularExpression>

namespace brisq::shared {

namespace pros = tables::professionals;

namespace {

// The column each text field is written under.
struct TextKey {
    ProfileText field;
    QLatin1StringView key;
};

// Personal fields, written for every user, owner or staff.
constexpr TextKey kPersonalKeys[] = {
    {ProfileText::PersonalBio, pros::col::personal_bio},
    {ProfileText::PersonalInstagram, pros::col::personal_instagram},
    {ProfileText::PersonalFacebook, pros::col::personal_facebook},
    {ProfileText::PersonalWebsite, pros::col::personal_website},
    {ProfileText::PersonalWhatsApp, pros::col::personal_whatsapp},
};

// Salon fields, written only when the form's user is the owner.
constexpr TextKey kSalonKeys[] = {
    {ProfileText::BusinessName, pros::col::business_name},
    {ProfileText::Tagline, pros::col::tagline},
    {ProfileText::Description, pros::col::description},
    {ProfileText::FullAddress, pros::col::full_address},
    {ProfileText::Phone, pros::col::phone},
    {ProfileText::GoogleMapsLink, pros::col::google_maps_link},
    {ProfileText::Instagram, pros::col::instagram},
    {ProfileText::Facebook, pros::col::facebook},
    {ProfileText::TikTok, pros::col::tiktok},
    {ProfileText::Website, pros::col::website},
    {ProfileText::WhatsApp, pros::col::whatsapp},
};

// Every text column goes through here, so spaces typed around a value never reach the row.
QString trimmed(const ProfileForm &form, ProfileText field)
{
    return form.text(field).trimmed();
}

// The featured service to write, or none to leave the stored one as it is.
std::optional<QVariant> featuredToWrite(const ProfileForm &form,
                                        const std::optional<QStringList> &loadedServiceIds)
{
    // With services unread, an unchanged choice yields none, so the key is left out and the stored
    // value kept; a changed choice is written as it is, a cleared one as a null variant.
    const bool chosen = form.featuredServiceId != form.storedFeaturedServiceId;
    if (!loadedServiceIds) {
        if (!chosen)
            return std::nullopt;
        return form.featuredServiceId ? QVariant(*form.featuredServiceId) : QVariant();
    }
    // With services loaded, the choice is checked against them: stored "a", chosen "a", loaded
    // ["b"] writes null, clearing a featured service the owner no longer has.
    if (form.featuredServiceId && loadedServiceIds->contains(*form.featuredServiceId))
        return QVariant(*form.featuredServiceId);
    return QVariant();
}

} // namespace

bool isValidHex(const QString &text)
{
    // Static so the pattern is compiled once; the anchors make "#12345678" or " #123456" fail,
    // while the empty text passes as "no colour".
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return text.isEmpty() || hex.match(text).hasMatch();
}

std::optional<ProfileSaveProblem> profileSaveProblem(const ProfileForm &form)
{
    // Staff never write brand colours, so theirs are not checked.
    if (!form.isOwner)
        return std::nullopt;
    if (!isValidHex(form.brandAccentColor.trimmed())
        || !isValidHex(form.brandDarkAccentColor.trimmed()))
        return ProfileSaveProblem::InvalidColour;
    return std::nullopt;
}

QStringList profileSearchTokens(const ProfileForm &form)
{
    QStringList texts{trimmed(form, ProfileText::BusinessName),
                      trimmed(form, ProfileText::FirstName),
                      trimmed(form, ProfileText::LastName),
                      form.province.value_or(QString()),
                      form.canton,
                      form.district};
    texts += form.categories;
    texts += form.subcategories;
    return buildProSearchTokens(texts);
}

void adoptSavedFeaturedService(ProfileForm &form, const ProfileForm &saved,
                               const std::optional<QStringList> &loadedServiceIds)
{
    // Repeats the decision profileSaveValues made for `saved`; none means the key was left out, so
    // the stored id stays as it was.
    const std::optional<QVariant> written = featuredToWrite(saved, loadedServiceIds);
    if (!written)
        return;
    form.storedFeaturedServiceId =
        written->isNull() ? std::nullopt : std::optional<QString>(written->toString());
}

QVariantMap profileSaveValues(const ProfileForm &form,
                              const std::optional<QStringList> &loadedServiceIds)
{
    QVariantMap values;
    const QString first = trimmed(form, ProfileText::FirstName);
    const QString last = trimmed(form, ProfileText::LastName);
    values.insert(pros::col::first_name, first);
    values.insert(pros::col::last_name, last);
    // Trimmed again so a missing half leaves no stray space: first "" and last "Rojas" gives
    // "Rojas", and both empty gives "".
    values.insert(pros::col::full_name, (first + QLatin1Char(' ') + last).trimmed());
    for (const TextKey &entry : kPersonalKeys)
        values.insert(entry.key, trimmed(form, entry.field));
    // Left out when the private fields were not read, so an unread phone is not overwritten with
    // "".
    if (form.personalPhoneLoaded)
        values.insert(pros::col::personal_phone, trimmed(form, ProfileText::PersonalPhone));
    // Staff stop here with only their own columns.
    if (!form.isOwner)
        return values;

    for (const TextKey &entry : kSalonKeys)
        values.insert(entry.key, trimmed(form, entry.field));
    if (const std::optional<QVariant> featured = featuredToWrite(form, loadedServiceIds))
        values.insert(pros::col::featured_service_id, *featured);
    values.insert(pros::col::province, form.province.value_or(QString()));
    values.insert(pros::col::canton, form.canton);
    values.insert(pros::col::district, form.district);
    values.insert(pros::col::categories, form.categories);
    values.insert(pros::col::subcategories, form.subcategories);
    values.insert(pros::col::search_tokens, profileSearchTokens(form));
    values.insert(pros::col::brand_accent_color, form.brandAccentColor.trimmed());
    values.insert(pros::col::brand_ambiance, form.brandAmbiance);
    values.insert(pros::col::brand_dark_accent_color, form.brandDarkAccentColor.trimmed());
    return values;
}

} // namespace brisq::shared
