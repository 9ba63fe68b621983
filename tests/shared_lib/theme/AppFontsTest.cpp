/*
 * Checks the text-style helpers: each sets only the attributes listed for it and leaves the rest
 * unset. applyTo overrides only those set attributes on a base font and keeps the others, such as
 * italic.
 */
#include "shared_lib/theme/AppFonts.h"

#include <gtest/gtest.h>

using brisq::shared::AppFonts;

TEST(AppFonts, StylesSetOnlyTheirListedAttributes)
{
    const QColor ink(0x1B, 0x19, 0x17);
    const auto label = AppFonts::monoLabel(ink);
    EXPECT_EQ(label.family, QStringLiteral("DM Mono"));
    EXPECT_EQ(label.fontSize, 10.0);
    EXPECT_EQ(label.weight, 500);
    EXPECT_EQ(label.letterSpacing, 1.6);
    EXPECT_EQ(label.color, ink);
    // An unset attribute tests false, so the label leaves line height to whatever it is applied
    // to.
    EXPECT_FALSE(label.height);

    const auto mono = AppFonts::mono(ink, 13);
    EXPECT_EQ(mono.weight, 500);
    EXPECT_FALSE(mono.letterSpacing);
    // Extra arguments give letter spacing and then weight, replacing the default 500.
    EXPECT_EQ(AppFonts::mono(ink, 13, 0.4, 700).weight, 700);

    const auto serif = AppFonts::serif(ink, 24, 1.1);
    EXPECT_EQ(serif.family, QStringLiteral("Instrument Serif"));
    EXPECT_EQ(serif.weight, 400);
    EXPECT_EQ(serif.height, 1.1);
    EXPECT_FALSE(serif.letterSpacing);

    QFont base(QStringLiteral("DM Sans"));
    base.setItalic(true);
    const QFont applied = label.applyTo(base);
    EXPECT_EQ(applied.families().value(0), QStringLiteral("DM Mono"));
    EXPECT_EQ(applied.pixelSize(), 10);
    // Weight 500 maps onto QFont::Medium.
    EXPECT_EQ(applied.weight(), QFont::Medium);
    EXPECT_NEAR(applied.letterSpacing(), 1.6, 0.01);
    EXPECT_TRUE(applied.italic()); // inherited
}
