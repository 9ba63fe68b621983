/*
 * Checks the rules behind the profile screen without any backend. It covers how profileFormOf
 * opens a stored row as a ProfileForm, which columns profileSaveValues writes, and when
 * profileSaveProblem refuses a save. It also covers how search tokens and typed coordinates are
 * derived, and how the region and category pickers cascade. Each test builds a form from a literal
 * row, often through ownerRow, sets the form's fields directly, and checks what the next call
 * returns. The parameterised suites keep their cases in tables and pass brisq::test::byName to
 * INSTANTIATE_TEST_SUITE_P as the name generator.
 */
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/profile/Coordinates.h"
#include "shared_lib/profile/ProfileForm.h"
#include "shared_lib/profile/ProfileSave.h"
#include "shared_lib/profile/SalonPickers.h"
#include "shared_lib/search/SearchFolding.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Starts from id "u1" and role "owner", then inserts the given columns. QVariantMap::insert
// overwrites equal keys, so a test can also replace the id or the role.
QVariantMap ownerRow(const QVariantMap &columns)
{
    QVariantMap row{{"id", "u1"}, {"role", "owner"}};
    row.insert(columns);
    return row;
}

} // namespace

// What a stored row opens as: names split from the full name, former link keys, colours with
// or without "#", unknown ambiances, a position only with both numbers.
TEST(ProfileFormTest, ReadsEveryDefaultAndFormerKey)
{
    // With first_name empty and full_name present, the form splits the full name: the first word
    // becomes the first name and the rest becomes the last name, trimmed and with runs of spaces
    // collapsed. "  Ana   María  Mora Díaz " gives "Ana" and "María Mora Díaz".
    const ProfileForm split =
        profileFormOf(ownerRow({{"first_name", ""}, {"full_name", "  Ana   María  Mora Díaz "}}),
                      true);
    EXPECT_EQ(split.text(ProfileText::FirstName), "Ana");
    EXPECT_EQ(split.text(ProfileText::LastName), "María Mora Díaz");

    // Because last_name is set here, full_name is not split, and the first name stays empty
    // instead of taking "Other".
    const ProfileForm kept =
        profileFormOf(ownerRow({{"last_name", "Mora"}, {"full_name", "Other Name"}}), true);
    EXPECT_EQ(kept.text(ProfileText::FirstName), "");
    EXPECT_EQ(kept.text(ProfileText::LastName), "Mora");

    // One row mixes former and current keys: salonInstagram fills Instagram, while salonTikTok
    // loses to tiktok. A latitude with a null longitude gives no position, and photo_url fills
    // both photo fields.
    const ProfileForm former = profileFormOf(
        ownerRow({{"salonInstagram", "old_insta"}, {"salonTikTok", "old_tok"},
                  {"tiktok", "new_tok"}, {"brand_ambiance", "neon"},
                  {"brand_accent_color", "a1b2c3"}, {"brand_dark_accent_color", "#12345"},
                  {"latitude", 9.93}, {"longitude", QVariant()}, {"photo_url", "https://s/p"}}),
        true);
    EXPECT_EQ(former.text(ProfileText::Instagram), "old_insta");
    EXPECT_EQ(former.text(ProfileText::TikTok), "new_tok");
    // "neon" is not a known ambiance, so the form opens with "creme".
    EXPECT_EQ(former.brandAmbiance, "creme");
    EXPECT_EQ(former.brandAccentColor, "#a1b2c3") << "six digits without '#' are that colour";
    // "#12345" has only five digits, so it is not repaired and opens as the empty default.
    EXPECT_EQ(former.brandDarkAccentColor, "") << "not a colour reads as the default";
    EXPECT_FALSE(former.position.has_value());
    EXPECT_EQ(former.profilePhotoUrl, "https://s/p");
    EXPECT_EQ(former.salonPhotoUrl, "https://s/p");
    // Flags missing from the row open as bookable and not accepting pets, and a missing province
    // opens as no value.
    EXPECT_TRUE(former.isBookable);
    EXPECT_FALSE(former.acceptsPets);
    EXPECT_FALSE(former.province.has_value());

    // A staff member's row never carries the salon's choices into the form.
    const ProfileForm staff = profileFormOf(
        {{"id", "u2"}, {"salon_id", "u1"}, {"featured_service_id", "s1"},
         {"brand_accent_color", "#ABCDEF"}, {"latitude", 1}, {"longitude", 2.5}},
        false);
    // A row without a role but with a salon_id opens as "employee". Passing false as the second
    // argument leaves personalPhoneLoaded false, as the check below shows.
    EXPECT_EQ(staff.role, "employee");
    EXPECT_FALSE(staff.isOwner);
    EXPECT_FALSE(staff.featuredServiceId.has_value());
    EXPECT_EQ(staff.brandAccentColor, "");
    EXPECT_FALSE(staff.personalPhoneLoaded);
    // A staff member still gets a position when both numbers are present; the integer 1 compares
    // equal to 1.0 in SalonPosition.
    ASSERT_TRUE(staff.position.has_value());
    EXPECT_EQ(*staff.position, (SalonPosition{1, 2.5}));
}

// One row of the colour table: the case name, the text given to isValidHex, and whether it must be
// accepted.
struct HexCase {
    const char *name;
    const char *text;
    bool valid;
};

class HexText : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexText, IsEmptyOrHashAndSixDigits)
{
    // Only an empty text or "#" followed by exactly six hex digits of either case passes. A bare
    // "a1b2c3" is refused here, even though profileFormOf repairs it when reading a row.
    EXPECT_EQ(isValidHex(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Colours, HexText,
                         ::testing::Values(HexCase{"Empty", "", true},
                                           HexCase{"UpperCase", "#A1B2C3", true},
                                           HexCase{"LowerCase", "#a1b2c3", true},
                                           HexCase{"WithoutHash", "a1b2c3", false},
                                           HexCase{"FiveDigits", "#a1b2c", false},
                                           HexCase{"SevenDigits", "#a1b2c3d", false},
                                           HexCase{"NotHex", "#a1b2cg", false}),
                         brisq::test::byName);

// A staff member's save carries exactly the nine personal columns; the owner's adds the salon,
// the regions, the categories with their tokens and the colours, never the immediate columns.
TEST(ProfileSaveTest, WritesThePersonalColumnsForEveryoneAndTheSalonsForTheOwner)
{
    // The role "collaborator" is not the owner, so the business name set below must not appear in
    // the save. The true argument makes personal_phone one of the written columns.
    ProfileForm staff = profileFormOf({{"id", "u2"}, {"role", "collaborator"}}, true);
    staff.texts[ProfileText::FirstName] = "  Lu ";
    staff.texts[ProfileText::LastName] = "";
    staff.texts[ProfileText::BusinessName] = "Not mine";
    // QVariantMap keeps its keys sorted, which is why the expected list is alphabetical. The full
    // name is rebuilt from the trimmed parts: "  Lu " and "" give "Lu" with no trailing space.
    const QVariantMap personal = profileSaveValues(staff, QStringList());
    EXPECT_EQ(personal.keys(),
              (QStringList{"first_name", "full_name", "last_name", "personal_bio",
                           "personal_facebook", "personal_instagram", "personal_phone",
                           "personal_website", "personal_whatsapp"}));
    EXPECT_EQ(personal.value("full_name"), "Lu");

    // The owner has both coordinates, yet the position columns must still be absent from this
    // save, because setPosition writes them on its own.
    ProfileForm owner = profileFormOf(ownerRow({{"latitude", 1.0}, {"longitude", 2.0}}), true);
    owner.texts[ProfileText::BusinessName] = " Salon Éclat ";
    const QVariantMap salon = profileSaveValues(owner, QStringList());
    for (const char *column : {"business_name", "tagline", "province", "canton", "district",
                               "categories", "subcategories", "search_tokens",
                               "brand_accent_color", "brand_ambiance", "brand_dark_accent_color",
                               "featured_service_id", "instagram", "whatsapp"})
        EXPECT_TRUE(salon.contains(column)) << column;
    for (const char *column : {"is_bookable", "accepts_pets", "latitude", "longitude",
                               "photo_url", "profile_photo_url", "gallery_images", "cedula"})
        EXPECT_FALSE(salon.contains(column)) << column;
    EXPECT_EQ(salon.value("business_name"), "Salon Éclat");
    // An unset province is written as empty text, not as null.
    EXPECT_EQ(salon.value("province"), "") << "no first level is written as empty text";
}

// The personal phone is written only when it was read; a failed read must not wipe it.
TEST(ProfileSaveTest, APhoneThatCouldNotBeReadIsNeverWritten)
{
    // false means the phone was not read, so the save leaves personal_phone out entirely and the
    // stored number survives.
    ProfileForm form = profileFormOf(ownerRow({}), false);
    EXPECT_FALSE(profileSaveValues(form, QStringList()).contains("personal_phone"));
    form.personalPhoneLoaded = true;
    form.texts[ProfileText::PersonalPhone] = " 8888 0000 ";
    // Once the phone counts as read, it is written trimmed.
    EXPECT_EQ(profileSaveValues(form, QStringList()).value("personal_phone"), "8888 0000");
}

// One featured-service case. stored is the row's column and chosen is what the form holds at save
// time. loaded is the list of service ids given to the save, where nullopt means the list was
// never read or its read failed. written is the expected outcome.
struct FeaturedCase {
    const char *name;
    const char *stored;                   // "" for none
    const char *chosen;                   // "" for none
    std::optional<QStringList> loaded;    // the services' ids once read
    std::optional<const char *> written;  // none: left out; "" : null
};

class FeaturedService : public ::testing::TestWithParam<FeaturedCase> {};

// The stored featured service survives a services list that is unread or failed; a deleted one
// is cleared once the list is known; a choice is written as made.
TEST_P(FeaturedService, IsKeptUnlessChangedOrGone)
{
    const FeaturedCase &c = GetParam();
    ProfileForm form = profileFormOf(ownerRow({{"featured_service_id", c.stored}}), true);
    // An empty chosen text stands for clearing the choice, which is nullopt on the form.
    form.featuredServiceId =
        *c.chosen ? std::optional<QString>(QString::fromUtf8(c.chosen)) : std::nullopt;
    const QVariantMap values = profileSaveValues(form, c.loaded);
    if (!c.written) {
        EXPECT_FALSE(values.contains("featured_service_id"));
        return;
    }
    ASSERT_TRUE(values.contains("featured_service_id"));
    const QVariant written = values.value("featured_service_id");
    // The optional is dereferenced first, then the C string's first character. A non-empty string
    // expects that id, and an empty one expects a null QVariant.
    if (**c.written)
        EXPECT_EQ(written.toString(), QString::fromUtf8(*c.written));
    else
        EXPECT_TRUE(written.isNull());
}

// Trace of LoadedClearsDeleted: "s1" is stored and chosen, but the loaded ids are only {"s2"}, so
// the column is written as null. In UnreadKeepsStored the loaded list is nullopt, so the column is
// not written at all.
INSTANTIATE_TEST_SUITE_P(
    Choices, FeaturedService,
    ::testing::Values(
        FeaturedCase{"UnreadKeepsStored", "s1", "s1", std::nullopt, std::nullopt},
        FeaturedCase{"UnreadWithoutStored", "", "", std::nullopt, std::nullopt},
        FeaturedCase{"LoadedKeepsExisting", "s1", "s1", QStringList{"s0", "s1"}, "s1"},
        FeaturedCase{"LoadedClearsDeleted", "s1", "s1", QStringList{"s2"}, ""},
        FeaturedCase{"ChosenAnother", "s1", "s2", QStringList{"s1", "s2"}, "s2"},
        FeaturedCase{"ChosenNone", "s1", "", QStringList{"s1"}, ""}),
    brisq::test::byName);

// Colours are checked for the owner only, after trimming; a stored colour without "#" opens as
// a valid colour, so it never blocks a save.
TEST(ProfileSaveTest, RefusesOnlyAnInvalidColourOfTheOwner)
{
    // The stored "A1B2C3" opens as "#A1B2C3", so the save is not refused.
    ProfileForm owner = profileFormOf(ownerRow({{"brand_accent_color", "A1B2C3"}}), true);
    EXPECT_FALSE(profileSaveProblem(owner).has_value());
    // The dark accent is trimmed before it is checked, and it is written trimmed as "#abcdef".
    owner.brandDarkAccentColor = " #abcdef ";
    EXPECT_FALSE(profileSaveProblem(owner).has_value());
    EXPECT_EQ(profileSaveValues(owner, {}).value("brand_dark_accent_color"), "#abcdef");
    // Assigning the field directly skips the repair done on reading, so bare digits now make the
    // save fail with InvalidColour.
    owner.brandAccentColor = "A1B2C3";
    EXPECT_EQ(profileSaveProblem(owner), ProfileSaveProblem::InvalidColour);

    // A row without the owner role has its colours ignored, so even "nonsense" raises no problem.
    ProfileForm staff = profileFormOf({{"id", "u2"}}, true);
    staff.brandAccentColor = "nonsense";
    EXPECT_FALSE(profileSaveProblem(staff).has_value());
}

// The tokens come from the business name, the names, the regions, then the category and
// subcategory keys, in that order.
TEST(ProfileSaveTest, SearchTokensFollowTheSalonsTexts)
{
    ProfileForm form = profileFormOf(ownerRow({}), true);
    form.texts[ProfileText::BusinessName] = " Éclat ";
    form.texts[ProfileText::FirstName] = "Ana";
    form.texts[ProfileText::LastName] = "Mora";
    form.canton = "Escazú";
    form.categories = {"Coiffure"};
    form.subcategories = {"Lissage & Défrisage"};
    // The expectation is built by buildProSearchTokens itself from the texts in order: trimmed
    // business name, first name, last name, province, canton, district, categories, then
    // subcategories. The unset province and district keep their places as "".
    const QStringList expected = buildProSearchTokens(
        {"Éclat", "Ana", "Mora", "", "Escazú", "", "Coiffure", "Lissage & Défrisage"});
    EXPECT_EQ(profileSearchTokens(form), expected);
    EXPECT_TRUE(expected.contains("peluqueria")) << "the Spanish label of the category";
    EXPECT_EQ(profileSaveValues(form, {}).value("search_tokens").toStringList(), expected);
}

// One coordinate case; a value of nullopt means parseCoordinate must refuse the text.
struct CoordinateCase {
    const char *name;
    const char *text;
    CoordinateKind kind;
    std::optional<double> value;
};

class TypedCoordinate : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(TypedCoordinate, ReadsACommaAndKeepsTheBounds)
{
    const CoordinateCase &c = GetParam();
    // A decimal comma is read as a point after trimming, so " 9,30 " gives 9.3. The bounds ±90 for
    // latitude and ±180 for longitude are inclusive. A second comma or a blank text gives nullopt.
    EXPECT_EQ(parseCoordinate(QString::fromUtf8(c.text), c.kind), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedCoordinate,
    ::testing::Values(
        CoordinateCase{"DecimalComma", " 9,30 ", CoordinateKind::Latitude, 9.3},
        CoordinateCase{"Negative", "-84.0833", CoordinateKind::Longitude, -84.0833},
        CoordinateCase{"LatitudeBound", "90", CoordinateKind::Latitude, 90.0},
        CoordinateCase{"LongitudeBound", "-180", CoordinateKind::Longitude, -180.0},
        CoordinateCase{"LatitudePastBound", "90.0001", CoordinateKind::Latitude, std::nullopt},
        CoordinateCase{"LongitudePastBound", "180.5", CoordinateKind::Longitude, std::nullopt},
        CoordinateCase{"LatitudeRangeForLongitude", "120", CoordinateKind::Latitude, std::nullopt},
        CoordinateCase{"NotANumber", "9,3,1", CoordinateKind::Latitude, std::nullopt},
        CoordinateCase{"Empty", "  ", CoordinateKind::Latitude, std::nullopt}),
    brisq::test::byName);

// Choosing a level empties those under it, even where the same names exist under the new one;
// the entries follow the market's tree.
TEST(SalonPickersTest, RegionLevelsCascadeInBothMarkets)
{
    ProfileForm form = profileFormOf(ownerRow({{"province", "San José"},
                                               {"canton", "Escazú"},
                                               {"district", "San Antonio"}}),
                                     true);
    // An empty RegionTree means the market's built-in tree is used. The shown values are the
    // stored names that exist at their level of that tree.
    RegionChoices cr = regionChoicesOf(form, CostaRicaMarket, {});
    EXPECT_EQ(cr.shown1, "San José");
    EXPECT_EQ(cr.shown2, "Escazú");
    EXPECT_EQ(cr.shown3, "San Antonio");
    EXPECT_TRUE(cr.level2.contains("Escazú"));

    // Choosing a province empties the canton and the district.
    chooseRegionLevel1(form, "Alajuela");
    EXPECT_EQ(form.canton, "");
    EXPECT_EQ(form.district, "");
    // "Alajuela" is chosen as a canton name under the province of the same name.
    chooseRegionLevel2(form, "Alajuela");
    chooseRegionLevel3(form, "San Antonio");
    cr = regionChoicesOf(form, CostaRicaMarket, {});
    // "San Antonio" exists under Alajuela and Alajuela, so the district chosen above is shown.
    EXPECT_EQ(cr.shown3, "San Antonio");
    chooseRegionLevel2(form, "Grecia");
    // Choosing another canton empties the district chosen a moment ago.
    EXPECT_EQ(form.district, "");

    // The same stored values on the other market's tree are kept but not shown.
    const RegionChoices ci = regionChoicesOf(form, CoteDIvoireMarket, {});
    // "Alajuela" is not a first-level name on this tree, so nothing is shown and no second level
    // is offered. The form still keeps the stored province.
    EXPECT_TRUE(ci.level1.contains("Abidjan"));
    EXPECT_FALSE(ci.shown1.has_value());
    EXPECT_TRUE(ci.level2.isEmpty());
    EXPECT_EQ(form.province, "Alajuela");
    chooseRegionLevel1(form, "Abidjan");
    chooseRegionLevel2(form, "Cocody");
    // After choosing Abidjan and Cocody, the built-in tree offers "Riviera 2" at the third level.
    EXPECT_TRUE(regionChoicesOf(form, CoteDIvoireMarket, {}).level3.contains("Riviera 2"));

    // A loaded tree replaces the built-in one.
    RegionTree loaded;
    loaded.add("Abidjan", "Cocody", "Nouveau quartier");
    // A non-empty loaded tree is used instead of the built-in one, so only its single path is
    // offered.
    const RegionChoices fromLoaded = regionChoicesOf(form, CoteDIvoireMarket, loaded);
    EXPECT_EQ(fromLoaded.level1, QStringList{"Abidjan"});
    EXPECT_EQ(fromLoaded.level3, QStringList{"Nouveau quartier"});
}

// Removing a category removes its chosen subcategories and no others.
TEST(SalonPickersTest, DeselectingACategoryDropsOnlyItsSubcategories)
{
    ProfileForm form = profileFormOf(ownerRow({}), true);
    setCategoryChosen(form, "Coiffure", true);
    setCategoryChosen(form, "Massage", true);
    setCategoryChosen(form, "Notaire", true);
    // Choosing an already chosen category again adds no duplicate.
    setCategoryChosen(form, "Coiffure", true);
    EXPECT_EQ(form.categories, (QStringList{"Coiffure", "Massage", "Notaire"}));
    // Only chosen categories that have subcategories are listed, in the order they were chosen;
    // "Notaire" is chosen but has none.
    EXPECT_EQ(categoriesWithSubcategories(form), (QStringList{"Coiffure", "Massage"}));
    for (const char *sub : {"Coloration & Balayage", "Lissage & Défrisage", "Réflexologie"})
        setSubcategoryChosen(form, sub, true);
    // Two of the three subcategories belong to "Coiffure", so its count is 2. "Réflexologie" is
    // counted under another category.
    EXPECT_EQ(chosenSubcategoryCount(form, "Coiffure"), 2);

    // Deselecting "Coiffure" removes its two subcategories from the form but keeps "Réflexologie".
    setCategoryChosen(form, "Coiffure", false);
    EXPECT_EQ(form.categories, (QStringList{"Massage", "Notaire"}));
    EXPECT_EQ(form.subcategories, QStringList{"Réflexologie"});
    setSubcategoryChosen(form, "Réflexologie", false);
    EXPECT_TRUE(form.subcategories.isEmpty());
}
