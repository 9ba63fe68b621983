/*
 * Tests the value type behind a share card's look and the lists around it. Options are read from a
 * map and written back, with 32-bit ARGB colours kept as unsigned JSON numbers, and keys of the
 * wrong type are treated as missing. copyWith replaces only the fields it is given. The catalogues
 * keep the picker order and resolve unknown ids to a default entry. Style preset lists are read
 * leniently from stored JSON, dropping entries that lack a usable name or options, and round-trip
 * through JSON text.
 */
#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "shared_lib/sharing/ShareStylePreset.h"
#include "tests/support/CaseNames.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// The value as it arrives from a JSON column: text parsed, numbers as JSON gives them.
QVariant fromJsonText(const QByteArray &json)
{
    // Goes through real JSON text, so the tests see the same number and null types a JSON column
    // gives back.
    return QJsonDocument::fromJson(json).toVariant();
}

// Every field is moved off its default, so a round trip that lost or swapped any field fails the
// comparison. The four optional values are all set, so toMap writes every key. textColor has a
// half alpha, checking that alpha is kept.
AvailabilityShareOptions everythingSet()
{
    AvailabilityShareOptions options;
    options.primaryColor = 0xFFF5F4F0;
    options.textColor = 0x801A1A1A;
    options.slotColor = 0xFFFFFFFF; // the largest 32-bit value
    options.decorColor = 0xFF38BDF8;
    options.decorSecondaryColor = 0x00000000;
    options.decorIntensity = 0.35;
    options.businessName = QStringLiteral("Salon Awa");
    options.showBusinessName = false;
    options.showDownloadText = false;
    options.customHeader = QStringLiteral("Demain");
    options.customFooter = QStringLiteral("Appelez-nous");
    options.showServiceInfo = false;
    options.fontFamily = QStringLiteral("serif");
    options.templateId = QStringLiteral("light");
    options.format = QStringLiteral("square");
    options.showLogo = true;
    options.decorationStyle = QStringLiteral("waves");
    return options;
}

} // namespace

TEST(ShareOptions, AnEmptyObjectGivesTheDefaultsAndTheirThirteenKeys)
{
    // An empty map must equal a default-constructed object, which means fromMap fills each missing
    // key with the same default the constructor uses.
    const AvailabilityShareOptions options = AvailabilityShareOptions::fromMap({});
    EXPECT_EQ(options, AvailabilityShareOptions());
    EXPECT_EQ(options.primaryColor, 0xFF2C2C2Cu);
    EXPECT_EQ(options.textColor, 0xFFFFFFFFu);
    EXPECT_EQ(options.templateId, QStringLiteral("charcoal"));
    EXPECT_EQ(options.format, QStringLiteral("tall"));
    EXPECT_EQ(options.fontFamily, QStringLiteral("sans"));
    EXPECT_EQ(options.decorationStyle, QStringLiteral("none"));
    EXPECT_TRUE(options.showBusinessName && options.showDownloadText && options.showServiceInfo);
    EXPECT_FALSE(options.showLogo);

    // With nothing optional set, only the 13 base keys are written. Setting all four optional
    // values gives 13 + 4 = 17, as checked after the JSON round trip.
    const QVariantMap map = options.toMap();
    EXPECT_EQ(map.size(), 13);
    for (const QString &optional : {share_key::slotColor, share_key::decorColor,
                                    share_key::decorSecondaryColor, share_key::decorIntensity})
        EXPECT_FALSE(map.contains(optional)) << optional.toStdString();
}

// Opaque colours are above 2^31: they are written as unsigned numbers and read back whole
// through JSON text, as the backend stores and returns them.
TEST(ShareOptions, EveryFieldSurvivesJsonWithColoursAbove2To31)
{
    const AvailabilityShareOptions options = everythingSet();
    // Compact output has no spaces, so the substring checks can match `"key":value` directly.
    const QByteArray json = QJsonDocument::fromVariant(options.toMap()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(json.contains("\"slotColor\":4294967295")) << json.toStdString();
    // 0xFFF5F4F0 as unsigned is 4294967295 − 0x0A0B0F = 4294967295 − 658191 = 4294309104.
    EXPECT_TRUE(json.contains("\"primaryColor\":4294309104")) << json.toStdString();
    // No ":-" anywhere proves that no colour was written as a negative signed 32-bit number.
    EXPECT_FALSE(json.contains(":-")) << json.toStdString();

    const AvailabilityShareOptions back = AvailabilityShareOptions::fromMap(fromJsonText(json).toMap());
    EXPECT_EQ(back, options);
    EXPECT_EQ(back.toMap().size(), 17);
}

TEST(ShareOptions, ColoursReadFromAnyJsonNumberKeepTheir32Bits)
{
    // Any JSON number type is accepted. The double 4294309104.0 reads as 0xFFF5F4F0, the signed
    // −16777216 reinterprets as 0xFF000000, and 0x1FF2C2C2C keeps only its low 32 bits,
    // 0xFF2C2C2C.
    const QVariantMap map{{share_key::primaryColor, 4294309104.0},    // a double
                          {share_key::textColor, qint64(-16777216)},   // written signed: 0xFF000000
                          {share_key::slotColor, quint64(0x1FF2C2C2CULL)}}; // bits above 32 dropped
    const AvailabilityShareOptions options = AvailabilityShareOptions::fromMap(map);
    EXPECT_EQ(options.primaryColor, 0xFFF5F4F0u);
    EXPECT_EQ(options.textColor, 0xFF000000u);
    EXPECT_EQ(options.slotColor, std::optional<QRgb>(0xFF2C2C2Cu));
}

// Parameters for the wrong-type table: a case name and the JSON object under test.
struct WrongTypeCase {
    const char *name;
    const char *json; // one key of the wrong type, or null
};

class ShareOptionsWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

// A key whose value is null or of another JSON type reads as if it were absent.
TEST_P(ShareOptionsWrongType, ReadsAsTheDefault)
{
    const QVariantMap map = fromJsonText(GetParam().json).toMap();
    // This guards the parse itself: malformed JSON would give an empty map, which would pass the
    // defaults check without testing anything.
    ASSERT_EQ(map.size(), 1);
    EXPECT_EQ(AvailabilityShareOptions::fromMap(map), AvailabilityShareOptions());
}

// Each case puts one JSON type where another is expected: null, text for a colour or an intensity,
// a number or null for a flag (0 is not read as false), and a number or a list for text.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShareOptionsWrongType,
    ::testing::Values(WrongTypeCase{"NullColour", R"({"primaryColor": null})"},
                      WrongTypeCase{"ColourAsText", R"({"textColor": "#FFFFFF"})"},
                      WrongTypeCase{"OptionalColourAsText", R"({"slotColor": "white"})"},
                      WrongTypeCase{"IntensityAsText", R"({"decorIntensity": "0.3"})"},
                      WrongTypeCase{"FlagAsNumber", R"({"showBusinessName": 0})"},
                      WrongTypeCase{"FlagAsNull", R"({"showLogo": null})"},
                      WrongTypeCase{"TextAsNumber", R"({"templateId": 3})"},
                      WrongTypeCase{"TextAsList", R"({"format": ["post"]})"}),
    brisq::test::byName);

// fromMap keeps ids exactly as stored, even unknown or empty ones. Only the lookups fall back: an
// empty template id gives charcoal, and the unknown format "poster" gives tall, 840 high with 15
// slots per page.
TEST(ShareOptions, IdentifiersAreKeptAsStoredAndResolvedByTheLookups)
{
    const AvailabilityShareOptions options = AvailabilityShareOptions::fromMap(
        {{share_key::templateId, QString()}, {share_key::format, QStringLiteral("poster")},
         {share_key::fontFamily, QStringLiteral("cursive")}});
    EXPECT_EQ(options.format, QStringLiteral("poster"));
    EXPECT_EQ(templateFor(options.templateId).id, QStringLiteral("charcoal"));
    const ShareFormat &format = shareFormatFor(options.format);
    EXPECT_EQ(format.id, QStringLiteral("tall"));
    EXPECT_EQ(format.height, 840);
    EXPECT_EQ(format.slotsPerPage, 15);
}

TEST(ShareOptions, CopyWithChangesWhatIsGivenAndAResetWinsOverAValue)
{
    const AvailabilityShareOptions options = everythingSet();
    // Both slotColor and its reset are given; the reset wins. decorIntensity is cleared the same
    // way, while fields not named in the argument are copied unchanged.
    const AvailabilityShareOptions copy = options.copyWith(
        {.textColor = 0xFF000000, .slotColor = 0xFF123456, .decorColor = 0xFF654321,
         .templateId = QStringLiteral("ember"), .resetSlotColor = true,
         .resetDecorIntensity = true});
    EXPECT_EQ(copy.textColor, 0xFF000000u);
    EXPECT_EQ(copy.slotColor, std::nullopt);             // reset wins over the value given
    EXPECT_EQ(copy.decorColor, std::optional<QRgb>(0xFF654321u));
    EXPECT_EQ(copy.decorSecondaryColor, options.decorSecondaryColor); // kept
    EXPECT_EQ(copy.decorIntensity, std::nullopt);
    EXPECT_EQ(copy.templateId, QStringLiteral("ember"));
    EXPECT_EQ(copy.businessName, options.businessName);
    EXPECT_EQ(copy.format, options.format);
    // An empty set of changes must return an equal copy.
    EXPECT_EQ(options.copyWith({}), options);
}

// These lists are what the pickers show, so their order is checked as well as their content. The
// square format's 6 per page is the size the page-cutting test relies on.
TEST(ShareCatalogues, ListTheFormatsTemplatesFontsAndDecorationsInPickerOrder)
{
    QStringList formats, templates;
    for (const ShareFormat &format : shareFormats())
        formats << format.id;
    for (const ShareTemplate &entry : shareTemplates())
        templates << entry.id;
    EXPECT_EQ(formats, (QStringList{"tall", "story", "post", "square"}));
    EXPECT_EQ(templates, (QStringList{"charcoal", "sage", "ocean", "light", "ember"}));
    EXPECT_EQ(shareFontIds(), (QStringList{"sans", "serif", "mono"}));
    EXPECT_EQ(shareDecorationIds().size(), 12);
    EXPECT_EQ(shareDecorationIds().first(), QStringLiteral("none"));
    EXPECT_EQ(shareFormatFor(QStringLiteral("square")).slotsPerPage, 6);
    EXPECT_EQ(templateFor(QStringLiteral("light")).text, 0xFF1A1A1Au);
}

TEST(ShareStylePresets, KeepOnlyNamedPresetsWithOptionsInOrderAndTrimmed)
{
    // Entries that must be dropped: a bare number, a name that is blank after trimming, options
    // that are not an object, and a missing name. "  Soir " survives trimmed, and the two
    // survivors keep their order.
    const QVariant stored = fromJsonText(R"([
        7,
        {"name": "   ", "options": {}},
        {"name": "  Soir ", "options": {"templateId": "ocean"}},
        {"name": "Sans options", "options": "ocean"},
        {"options": {}},
        {"name": "Matin", "options": {"primaryColor": 4294967295}}
    ])");
    const QList<ShareStylePreset> presets = ShareStylePreset::listFromJson(stored);
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0].name, QStringLiteral("Soir"));
    EXPECT_EQ(presets[0].options.templateId, QStringLiteral("ocean"));
    EXPECT_EQ(presets[1].name, QStringLiteral("Matin"));
    EXPECT_EQ(presets[1].options.primaryColor, 0xFFFFFFFFu);

    // The written list is turned into JSON text and parsed again, so the round trip goes through
    // the same path as a stored column.
    const QVariantList written = ShareStylePreset::listToJson(presets);
    EXPECT_EQ(written[0].toMap().value(QStringLiteral("name")), QStringLiteral("Soir"));
    EXPECT_EQ(ShareStylePreset::listFromJson(fromJsonText(QJsonDocument::fromVariant(written).toJson())),
              presets);
}

// Only a JSON list yields presets: null and a single object both give none, and a non-map entry
// gives no preset at all.
TEST(ShareStylePresets, AnythingButAListReadsAsNoPresets)
{
    EXPECT_TRUE(ShareStylePreset::listFromJson(QVariant()).isEmpty());
    EXPECT_TRUE(ShareStylePreset::listFromJson(fromJsonText(R"({"name": "x", "options": {}})")).isEmpty());
    EXPECT_FALSE(ShareStylePreset::fromMap(QVariant(QStringLiteral("Soir"))).has_value());
}
