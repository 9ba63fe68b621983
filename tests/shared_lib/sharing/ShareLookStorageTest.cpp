// The saved look and styles on the professional's row, written by the owner and read back
// through the real gateway and database: the JSON columns keep every value, opaque colours
// (above 2^31) included.
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareStylePreset.h"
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
