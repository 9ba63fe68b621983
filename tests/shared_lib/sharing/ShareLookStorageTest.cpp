// The saved look and styles on the professional's row, written by the owner and read back
// through the real gateway and database: the JSON columns keep every value, opaque colours
// (above 2^31) included.
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareLookService.h"
#include "shared_lib/sharing/ShareStylePreset.h"
#include "shared_lib/profile/ProfileErrors.h"
#include "tests/support/GatewayClient.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
namespace pro_col = shared::tables::professionals::col;

using ShareLookStorage = test::ServiceTest;

TEST_F(ShareLookStorage, OptionsAndPresetsComeBackWhole)
{
    AvailabilityShareOptions options;
    options.primaryColor = 0xFFF5F4F0;
    options.textColor = 0xFF1A1A1A;
    options.slotColor = 0xFFFFFFFF;
    options.decorIntensity = 0.25;
    options.templateId = QStringLiteral("light");
    options.decorationStyle = QStringLiteral("leaf");
    const QList<ShareStylePreset> presets{
        {QStringLiteral("Soir"), options.copyWith({.templateId = QStringLiteral("ocean")})},
        {QStringLiteral("Clair"), options}};

    const QString table(shared::tables::professionals::table);
    test::await(pro->from(table)
                    .update({{QString(pro_col::default_share_options), options.toMap()},
                             {QString(pro_col::share_style_presets),
                              ShareStylePreset::listToJson(presets)}})
                    .eq(QString(pro_col::id), ownerId)
                    .execute());

    const QVariantMap row = onlyRow(table, QString(pro_col::id), ownerId);
    const QVariantMap stored = row.value(QString(pro_col::default_share_options)).toMap();
    EXPECT_EQ(stored.size(), 15); // the thirteen keys, the slot colour and the intensity
    EXPECT_EQ(AvailabilityShareOptions::fromMap(stored), options);
    EXPECT_EQ(ShareStylePreset::listFromJson(row.value(QString(pro_col::share_style_presets))),
              presets);
}

// The look as the sharing reads and writes it: the stored options and styles come back whole,
// with the names, photo and brand colour of the row; a staff member gets the salon's name.
TEST_F(ShareLookStorage, LookWrittenAndReadBackThroughTheService)
{
    const ShareLookService looks(pro.get());
    const ShareLook empty = test::await(looks.load(ownerId));
    EXPECT_FALSE(empty.storedOptions.isValid() && !empty.storedOptions.isNull());
    AvailabilityShareOptions fallback;
    fallback.businessName = QStringLiteral("Salon Ana");
    EXPECT_EQ(empty.optionsOr(QStringLiteral("Salon Ana")), fallback);
    EXPECT_TRUE(empty.presets.isEmpty());

    AvailabilityShareOptions options;
    options.templateId = QStringLiteral("sage");
    options.decorColor = 0xFF38BDF8;
    options.businessName = QStringLiteral("Chez Ana");
    const QList<ShareStylePreset> presets{{QStringLiteral("Été"), options}};
    test::await(looks.saveOptions(options));
    test::await(looks.savePresets(presets));
    update(QString(shared::tables::professionals::table), ownerId,
           {{QString(pro_col::brand_accent_color), "#1a2b3c"},
            {QString(pro_col::photo_url), "https://example.invalid/salon.png"}});

    const ShareLook look = test::await(looks.load(ownerId));
    EXPECT_EQ(look.optionsOr(QStringLiteral("ignored")), options);
    EXPECT_EQ(look.presets, presets);
    EXPECT_EQ(look.fullName, QStringLiteral("Ana Mora"));
    EXPECT_EQ(look.businessName, QStringLiteral("Salon Ana"));
    EXPECT_EQ(look.photoUrl, QStringLiteral("https://example.invalid/salon.png"));
    EXPECT_EQ(look.brandAccent, std::optional<QColor>(QColor(0x1A, 0x2B, 0x3C)));

    QString staffId;
    const std::unique_ptr<backend::SupabaseClient> staff = signedInStaff("employee", &staffId);
    const ShareLook staffLook = test::await(ShareLookService(staff.get()).load(ownerId));
    EXPECT_EQ(staffLook.businessName, QStringLiteral("Salon Ana"));
    EXPECT_TRUE(staffLook.presets.isEmpty()); // the owner's styles are the owner's
}

// Nobody signed in: nothing is written and the caller hears it.
TEST_F(ShareLookStorage, SaveWithoutSignedInUserFails)
{
    const std::unique_ptr<backend::SupabaseClient> anonymous = test::makeGatewayClient(false);
    EXPECT_THROW(test::await(ShareLookService(anonymous.get()).saveOptions({})),
                 ProfileNotWritableError);
    EXPECT_THROW(test::await(ShareLookService(anonymous.get()).load(ownerId)), ProfileMissingError);
}
