/*
 * Checks how an image's focal point rides in its link as a "#focus=x,y" fragment. alignmentOf
 * reads it, clamping each coordinate to [-1, 1], and yields the centre {0, 0} for any malformed or
 * absent fragment. withAlignment writes two decimals and drops the fragment for the centre, and
 * strip removes it.
 */
#include "shared_lib/theme/ImageFocus.h"

#include <gtest/gtest.h>

using brisq::shared::ImageAlignment;
using brisq::shared::ImageFocus;

TEST(ImageFocus, ReadsTheFragmentOrFallsBackToTheCentre)
{
    const QString base = QStringLiteral("https://cdn.example/p/1.jpg");
    const struct {
        const char *fragment; // appended to the link; nullptr: no fragment
        ImageAlignment expected;
    } cases[] = {
        {nullptr, {0, 0}},
        {"#focus=0.25,-0.50", {0.25, -0.5}},
        {"#focus=0.3,-2", {0.3, -1}},
        {"#focus=7,1.5", {1, 1}},
        {"#focus=abc,0.2", {0, 0}},
        {"#focus=0.1", {0, 0}},
        {"#focus=0.1,0.2,0.3", {0, 0}},
        {"#zoom=2", {0, 0}},
        {"#focus=nan,0.5", {0, 0}},
        {"#focus=0.1,0.2#focus=0.9,0.9", {0, 0}}, // the first '#' counts; its tail is garbage
    };
    for (const auto &c : cases) {
        const QString link = c.fragment ? base + QLatin1String(c.fragment) : base;
        EXPECT_EQ(ImageFocus::alignmentOf(link), c.expected) << link.toStdString();
    }
}

TEST(ImageFocus, WritesTwoDecimalsClampsAndRoundTrips)
{
    const QString base = QStringLiteral("https://cdn.example/p/1.jpg");
    EXPECT_EQ(ImageFocus::withAlignment(base, {0.25, -0.5}), base + "#focus=0.25,-0.50");
    EXPECT_EQ(ImageFocus::withAlignment(base, {0.333, -0.5}), base + "#focus=0.33,-0.50");
    EXPECT_EQ(ImageFocus::withAlignment(base, {3, -9}), base + "#focus=1.00,-1.00");
    // The centre is written as no fragment at all, not "#focus=0.00,0.00".
    EXPECT_EQ(ImageFocus::withAlignment(base + "#focus=0.5,0.5", {0, 0}), base);
    EXPECT_EQ(ImageFocus::withAlignment(base + "#focus=0.5,0.5", {0, 0.1}),
              base + "#focus=0.00,0.10");

    EXPECT_EQ(ImageFocus::strip(base + "#focus=0.1,0.2"), base);
    EXPECT_EQ(ImageFocus::strip(base), base);

    // Only values with at most two decimals survive the round trip exactly, since the writer
    // rounds to two places.
    for (const ImageAlignment a :
         {ImageAlignment{0.25, -0.75}, ImageAlignment{-1, 1}, ImageAlignment{0.1, 0}}) {
        const QString link = ImageFocus::withAlignment(base, a);
        EXPECT_EQ(ImageFocus::alignmentOf(link), a);
        EXPECT_EQ(ImageFocus::strip(link), base);
        // Rewriting a link with its own alignment leaves it unchanged.
        EXPECT_EQ(ImageFocus::withAlignment(link, ImageFocus::alignmentOf(link)), link);
    }
}
