// What a period's reviews add up to: every review counted, the stars and the mean from real
// ratings only (by rounding and clamping), the category means over the reviews that rated them.
#include "shared_lib/reviews/ReviewFigures.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared::reviews;

namespace {

const QString kRating = QStringLiteral("rating");
const std::array<QString, categoryCount> kCategories{"accueil", "proprete", "cadre", "qualite"};

QVariantMap rated(const QVariant &rating)
{
    return {{kRating, rating}};
}

struct RatingCase {
    const char *name;
    QVariantList ratings;
    QMap<int, int> distribution;
    int rated;
    double average;
};

class ReviewRatings : public ::testing::TestWithParam<RatingCase> {};

TEST_P(ReviewRatings, CountEveryReviewAndRateOnlyRealRatings)
{
    QVariantList rows;
    for (const QVariant &rating : GetParam().ratings)
        rows.append(rated(rating));
    rows.append(QVariantMap{{"comment", "sans note"}}); // no rating at all
    const ReviewStats stats = reviewStatsOf(rows, kRating);
    EXPECT_EQ(stats.distribution, GetParam().distribution);
    EXPECT_EQ(stats.count, GetParam().ratings.size() + 1);
    EXPECT_EQ(stats.rated, GetParam().rated);
    EXPECT_DOUBLE_EQ(stats.average, GetParam().average);
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, ReviewRatings,
    ::testing::Values(
        RatingCase{"None", {}, {}, 0, 0},
        RatingCase{"HalfRoundsUp", {4.5, 4}, {{4, 1}, {5, 1}}, 2, 4.25},
        RatingCase{"ZeroAndNullAreNoRating", {0, QVariant(), 5}, {{5, 1}}, 1, 5},
        RatingCase{"AboveFiveIsFiveStarsWithItsOwnValue", {6, 3}, {{3, 1}, {5, 1}}, 2, 4.5},
        RatingCase{"TextNumbersCount", {"2", "oops"}, {{2, 1}}, 1, 2},
        RatingCase{"SmallRatingIsOneStar", {0.3}, {{1, 1}}, 1, 0.3}),
    brisq::test::byName);

// A review without detailed ratings leaves the category means as the others make them.
TEST(ReviewSummary, CategoriesAverageTheReviewsThatRatedThem)
{
    const QVariantList rows{
        QVariantMap{{kRating, 5}, {"accueil", 4}, {"proprete", 5}, {"cadre", 3}, {"qualite", 5}},
        QVariantMap{{kRating, 3}, {"accueil", 2}},
        QVariantMap{{kRating, 4}}};
    const ReviewSummary summary = reviewSummaryOf(rows, kRating, kCategories);
    EXPECT_EQ(summary.overall.count, 3);
    EXPECT_EQ(summary.overall.rated, 3);
    EXPECT_DOUBLE_EQ(summary.overall.average, 4);
    EXPECT_DOUBLE_EQ(summary.categories[Welcome], 3);
    EXPECT_DOUBLE_EQ(summary.categories[Cleanliness], 5);
    EXPECT_DOUBLE_EQ(summary.categories[Setting], 3);
    EXPECT_DOUBLE_EQ(summary.categories[Quality], 5);
}

} // namespace
