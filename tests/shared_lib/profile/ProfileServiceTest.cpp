#include "shared_lib/profile/ProfileErrors.h"
#include "shared_lib/profile/ProfileSave.h"
#include "shared_lib/profile/ProfileService.h"
#include "shared_lib/search/SearchFolding.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

using namespace brisq;
using namespace brisq::shared;
using test::await;

namespace {

const QString kPros = QStringLiteral("professionals");

bool pathEndsWith(const backend::HttpRequest &request, const char *tail)
{
    return request.url.path().endsWith(QLatin1String(tail));
}

} // namespace

class ProfileServiceTest : public test::ServiceTest {
protected:
    ProfileService profiles() { return ProfileService(pro.get()); }

    QVariantMap ownerRow() { return onlyRow(kPros, "id", ownerId); }

    // A service of the owner, written with the service role; its id.
    QString addService(const QString &name)
    {
        const QString id = QStringLiteral("svc-%1-%2").arg(name, ownerId.left(8));
        insert(QStringLiteral("services"), QVariantMap{{"id", id},
                                                      {"pro_id", ownerId},
                                                      {"employee_id", ownerId},
                                                      {"created_by", ownerId},
                                                      {"name", name},
                                                      {"duration", 30},
                                                      {"price", 10}});
        return id;
    }

    // The personal phone as the private record holds it.
    QString storedPersonalPhone(const QString &id)
    {
        const server::DbResult result = test::TestDatabase::instance().exec(
            QStringLiteral("select personal_phone from private.professional_private_fields"
                           " where id = $1"),
            {id});
        return result.scalar().value_or(QString());
    }
};

// An owner's row opens with every default, and the save writes the salon back as the form
// holds it: names split from the full name, a colour stored without "#" written as the colour,
// an unknown ambiance as "creme", a deleted featured service as null, the search tokens of the
// salon; the status and position columns stay untouched, and the account's first name follows.
TEST_F(ProfileServiceTest, AnOwnersProfileMakesTheRoundTrip)
{
    const QString kept = addService(QStringLiteral("Coupe"));
    update(kPros, ownerId,
           {{"first_name", QVariant()},
            {"last_name", ""},
            {"full_name", " Ana  María Mora "},
            {"brand_accent_color", "a1b2c3"},
            {"brand_ambiance", "neon"},
            {"featured_service_id", "svc-deleted"},
            {"is_bookable", false},
            {"latitude", 9.93},
            {"longitude", -84.08},
            {"cedula", "3-101-123456"},
            {"personal_phone", "+506 8888 0000"}});

    const LoadedProfile loaded = await(profiles().load());
    ProfileForm form = loaded.form;
    EXPECT_TRUE(form.isOwner);
    EXPECT_EQ(form.text(ProfileText::FirstName), "Ana");
    EXPECT_EQ(form.text(ProfileText::LastName), "María Mora");
    EXPECT_EQ(form.text(ProfileText::BusinessName), "Salon Ana");
    EXPECT_EQ(form.text(ProfileText::PersonalPhone), "+506 8888 0000");
    EXPECT_EQ(form.cedula, "3-101-123456");
    EXPECT_TRUE(form.personalPhoneLoaded);
    EXPECT_EQ(form.brandAccentColor, "#a1b2c3");
    EXPECT_EQ(form.brandAmbiance, "creme");
    EXPECT_FALSE(form.isBookable);
    ASSERT_TRUE(form.position.has_value());

    const QVariantList services = await(profiles().salonServices());
    ASSERT_EQ(services.size(), 1);
    form.texts[ProfileText::FirstName] = " Anabel ";
    form.texts[ProfileText::Tagline] = " Coupes et couleurs ";
    form.province = QStringLiteral("San José");
    form.canton = QStringLiteral("Escazú");
    form.categories = {QStringLiteral("Coiffure")};
    await(profiles().save(form, serviceIdsOf(services)));

    const QVariantMap row = ownerRow();
    EXPECT_EQ(row.value("first_name"), "Anabel");
    EXPECT_EQ(row.value("last_name"), "María Mora");
    EXPECT_EQ(row.value("full_name"), "Anabel María Mora");
    EXPECT_EQ(row.value("tagline"), "Coupes et couleurs");
    EXPECT_EQ(row.value("brand_accent_color"), "#a1b2c3");
    EXPECT_EQ(row.value("brand_ambiance"), "creme");
    EXPECT_TRUE(row.value("featured_service_id").isNull());
    EXPECT_EQ(row.value("province"), "San José");
    EXPECT_EQ(row.value("district"), "");
    EXPECT_EQ(row.value("categories").toStringList(), QStringList{"Coiffure"});
    EXPECT_EQ(row.value("search_tokens").toStringList(),
              buildProSearchTokens({"Salon Ana", "Anabel", "María Mora", "San José", "Escazú", "",
                                    "Coiffure"}));
    EXPECT_EQ(row.value("is_bookable"), false);
    EXPECT_EQ(row.value("latitude").toDouble(), 9.93);
    EXPECT_EQ(storedPersonalPhone(ownerId), "+506 8888 0000");
    EXPECT_EQ(pro->auth().currentUser()->userMetadata.value("first_name"), "Anabel");

    // A featured service chosen among the loaded ones is written as chosen.
    ProfileForm again = await(profiles().load()).form;
    again.featuredServiceId = kept;
    await(profiles().save(again, serviceIdsOf(services)));
    EXPECT_EQ(ownerRow().value("featured_service_id"), kept);
}

// While the services are unread or could not be read, the stored featured service stays.
TEST_F(ProfileServiceTest, TheFeaturedServiceSurvivesAFailedServicesRead)
{
    const QString featured = addService(QStringLiteral("Brushing"));
    update(kPros, ownerId, {{"featured_service_id", featured}});
    const ProfileForm form = await(profiles().load()).form;
    transport->loseReply = [](const backend::HttpRequest &r) {
        return pathEndsWith(r, "/rest/v1/services");
    };
    EXPECT_ANY_THROW(await(profiles().salonServices()));
    transport->loseReply = nullptr;
    await(profiles().save(form, std::nullopt));
    EXPECT_EQ(ownerRow().value("featured_service_id"), featured);
}

// A personal phone that could not be read opens as unknown and a save leaves it as stored.
TEST_F(ProfileServiceTest, APhoneThatCouldNotBeReadIsKept)
{
    update(kPros, ownerId, {{"personal_phone", "+506 7000 1111"}});
    transport->loseReply = [](const backend::HttpRequest &r) {
        return pathEndsWith(r, "/rpc/pro_private_fields");
    };
    ProfileForm form = await(profiles().load()).form;
    transport->loseReply = nullptr;
    EXPECT_FALSE(form.personalPhoneLoaded);
    EXPECT_EQ(form.text(ProfileText::PersonalPhone), "");
    form.texts[ProfileText::PersonalBio] = QStringLiteral("Coloriste");
    await(profiles().save(form, QStringList()));
    EXPECT_EQ(ownerRow().value("personal_bio"), "Coloriste");
    EXPECT_EQ(storedPersonalPhone(ownerId), "+506 7000 1111");
}

// A staff member sees their salon's name and saves only their own columns; salon columns of
// their row stay as they were, and the owner's row is not touched.
TEST_F(ProfileServiceTest, AStaffSaveWritesOnlyThePersonalColumns)
{
    QString staffId;
    auto staffClient = signedInStaff(QStringLiteral("employee"), &staffId);
    update(kPros, staffId, {{"business_name", "Own label"}, {"tagline", "kept"}});
    const ProfileService staff(staffClient.get());
    const LoadedProfile loaded = await(staff.load());
    EXPECT_FALSE(loaded.form.isOwner);
    EXPECT_EQ(loaded.salonName, "Salon Ana");

    ProfileForm form = loaded.form;
    form.texts[ProfileText::LastName] = QStringLiteral("Rojas");
    form.texts[ProfileText::BusinessName] = QStringLiteral("Changed");
    form.texts[ProfileText::Tagline] = QStringLiteral("Changed");
    form.categories = {QStringLiteral("Barbier")};
    await(staff.save(form, QStringList()));
    const QVariantMap row = onlyRow(kPros, "id", staffId);
    EXPECT_EQ(row.value("last_name"), "Rojas");
    EXPECT_EQ(row.value("full_name"), "Ana Rojas");
    EXPECT_EQ(row.value("business_name"), "Own label");
    EXPECT_EQ(row.value("tagline"), "kept");
    EXPECT_TRUE(row.value("categories").toList().isEmpty());
    EXPECT_EQ(ownerRow().value("business_name"), "Salon Ana");
}

// An invalid colour stops the save before any request; a failed metadata update is reported
// after the row was written; without a row the load fails by name.
TEST_F(ProfileServiceTest, FailuresAreReportedAtTheirStep)
{
    ProfileForm form = await(profiles().load()).form;
    form.texts[ProfileText::BusinessName] = QStringLiteral("Salon Bea");
    form.brandDarkAccentColor = QStringLiteral("123456");
    const int patchesBefore = transport->count("PATCH", "/rest/v1/professionals");
    try {
        await(profiles().save(form, QStringList()));
        ADD_FAILURE() << "an invalid colour was saved";
    } catch (const ProfileSaveRefused &refused) {
        EXPECT_EQ(refused.problem(), ProfileSaveProblem::InvalidColour);
    }
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/professionals"), patchesBefore);
    EXPECT_EQ(ownerRow().value("business_name"), "Salon Ana");

    form.brandDarkAccentColor.clear();
    form.texts[ProfileText::FirstName] = QStringLiteral("Bea");
    transport->loseReply = [](const backend::HttpRequest &r) {
        return r.method == "PUT" && pathEndsWith(r, "/auth/v1/user");
    };
    EXPECT_ANY_THROW(await(profiles().save(form, QStringList())));
    transport->loseReply = nullptr;
    EXPECT_EQ(ownerRow().value("business_name"), "Salon Bea");

    test::TestDatabase::instance().exec(QStringLiteral("delete from public.professionals where id = $1"),
                                        {ownerId});
    try {
        await(profiles().load());
        ADD_FAILURE() << "a missing row was loaded";
    } catch (const ProfileMissingError &missing) {
        EXPECT_EQ(QString::fromUtf8(missing.what()), "Fiche professionnelle absente pour " + ownerId);
    }
    EXPECT_THROW(await(profiles().setBookable(true)), ProfileNotWritableError);
}

// The status and position controls write their own columns at once, both coordinates in one
// request; a failed write reaches the caller and leaves the row as it was.
TEST_F(ProfileServiceTest, StatusAndPositionAreWrittenAtOnce)
{
    const int patchesBefore = transport->count("PATCH", "/rest/v1/professionals");
    await(profiles().setBookable(false));
    await(profiles().setAcceptsPets(true));
    await(profiles().setPosition(SalonPosition{9.3, -180}));
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/professionals"), patchesBefore + 3);
    QVariantMap row = ownerRow();
    EXPECT_EQ(row.value("is_bookable"), false);
    EXPECT_EQ(row.value("accepts_pets"), true);
    EXPECT_EQ(row.value("latitude").toDouble(), 9.3);
    EXPECT_EQ(row.value("longitude").toDouble(), -180.0);

    transport->offline = true;
    EXPECT_ANY_THROW(await(profiles().setAcceptsPets(false)));
    EXPECT_ANY_THROW(await(profiles().setPosition(SalonPosition{1, 1})));
    transport->offline = false;
    row = ownerRow();
    EXPECT_EQ(row.value("accepts_pets"), true);
    EXPECT_EQ(row.value("latitude").toDouble(), 9.3);
}
