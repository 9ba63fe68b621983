// The salon page's colours in the editor's form: default mode, ready-made themes, the colours
// the previews paint with, and when a colour reads poorly under the text put on it.
#include "shared_lib/profile/BrandChoice.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Starts as an owner with ambiance "creme". This is the ambiance a reset restores, so a fresh form
// counts as the default mode.
ProfileForm ownerForm()
{
    ProfileForm form;
    form.isOwner = true;
    form.brandAmbiance = QStringLiteral("creme");
    return form;
}

} // namespace

// The warning compares a colour with the text actually put on it (onBrandColor): light accents
// carry dark ink and read well; mid tones under white do not.
TEST(BrandChoiceTest, TheContrastWarningUsesTheTextPutOnTheColour)
{
    // The two greys sit on either side of the warning threshold, and their names give their
    // contrast ratios. `#767676` passes and `#777777` warns.
    const struct {
        const char *name;
        QColor colour;
        bool warns;
    } cases[] = {
        {"lightYellowUnderDarkInk", QColor("#F2C94C"), false},
        {"whiteUnderDarkInk", QColor("#FFFFFF"), false},
        {"darkGreenUnderWhite", QColor("#22503F"), false},
        {"greyAt4_54", QColor("#767676"), false},
        {"greyAt4_48", QColor("#777777"), true},
        {"sunsetOrangeAt3", QColor("#E07A35"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(needsContrastWarning(c.colour), c.warns) << c.name;
}

TEST(BrandChoiceTest, ModesThemesAndTheReset)
{
    ProfileForm form = ownerForm();
    EXPECT_TRUE(isDefaultBrandMode(form));
    for (const BrandAccent &accent : kBrandAccents())
        EXPECT_FALSE(isAccentApplied(form, accent)) << accent.key.toStdString();

    // Leaving "creme" is enough to leave the default mode, even with no accent colour set.
    form.brandAmbiance = QStringLiteral("sable");
    EXPECT_FALSE(isDefaultBrandMode(form)) << "an ambiance alone leaves the default mode";

    const BrandAccent &ocean = kBrandAccents().front();
    applyBrandAccent(form, ocean);
    EXPECT_EQ(form.brandAccentColor, "#1F7EAD");
    EXPECT_EQ(form.brandDarkAccentColor, "#137BAE");
    EXPECT_EQ(form.brandAmbiance, "sable") << "a theme leaves the ambiance";
    EXPECT_TRUE(isAccentApplied(form, ocean));
    // Changing only the night colour makes the theme no longer applied, so both colours must
    // match.
    form.brandDarkAccentColor = QStringLiteral("#000000");
    EXPECT_FALSE(isAccentApplied(form, ocean));

    // The reset clears the day accent and restores "creme", but leaves a custom night accent as it
    // is.
    resetBrandToDefault(form);
    EXPECT_EQ(form.brandAccentColor, "");
    EXPECT_EQ(form.brandAmbiance, "creme");
    EXPECT_EQ(form.brandDarkAccentColor, "#000000") << "the night accent is kept";
    EXPECT_TRUE(isDefaultBrandMode(form));
}

TEST(BrandChoiceTest, ThePreviewsColours)
{
    ProfileForm form = ownerForm();
    // With no accents set, both modes fall back to `#22503F`.
    EXPECT_EQ(previewAccent(form, false), QColor("#22503F"));
    EXPECT_EQ(previewAccent(form, true), QColor("#22503F")) << "neither accent: the default";
    form.brandAccentColor = QStringLiteral("#112233");
    EXPECT_EQ(previewAccent(form, true), QColor("#112233")) << "no night accent: the day one";
    form.brandDarkAccentColor = QStringLiteral("#445566");
    EXPECT_EQ(previewAccent(form, true), QColor("#445566"));
    EXPECT_EQ(previewAccent(form, false), QColor("#112233"));

    form.brandAmbiance = QStringLiteral("encre");
    EXPECT_EQ(previewAmbiance(form, false).key, "encre");
    // The night preview uses the "_night" ambiance whatever ambiance the form has chosen.
    EXPECT_EQ(previewAmbiance(form, true).key, "_night");

    // Only six hex digits are accepted, with an optional '#'. Parsing ignores letter case, and too
    // few, too many or non-hex digits give no colour.
    const struct {
        const char *text;
        std::optional<QColor> colour;
    } texts[] = {{"", std::nullopt},          {"#a1b2c3", QColor("#A1B2C3")},
                 {"a1b2c3", QColor("#A1B2C3")}, {"#a1b2c", std::nullopt},
                 {"#a1b2c3d", std::nullopt},  {"#g1b2c3", std::nullopt}};
    for (const auto &t : texts)
        EXPECT_EQ(brandColourValue(QString::fromLatin1(t.text)), t.colour) << t.text;
}
