/*
 * Holds the counting rules behind reviewStatsOf and reviewSummaryOf: every value passes realRating
 * before it counts, and Mean keeps the sum and count behind each average.
 */
#include "shared_lib/reviews/ReviewFigures.h"

#include <algorithm>
#include <cmath>

namespace brisq::shared::reviews {

namespace {

// A running mean of the real values met.
struct Mean {
    double sum = 0;
    int count = 0;
    void add(const QVariant &value)
    {
        if (const std::optional<double> rating = realRating(value)) {
            sum += *rating;
            ++count;
        }
    }
    double value() const { return count > 0 ? sum / count : 0; }
};

} // namespace

std::optional<double> realRating(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool number = false;
    const double rating = value.toDouble(&number);
    // A non-numeric string, NaN, infinity, 0 or a negative value all count as no rating.
    if (!number || !std::isfinite(rating) || rating <= 0)
        return std::nullopt;
    return rating;
}

int starOf(double rating)
{
    // For example, 4.5 gives 5, 2.49 gives 2, 0.3 rounds to 0 and is raised to 1, and 7.2 becomes
    // 5.
    return std::clamp(static_cast<int>(std::round(rating)), 1, 5);
}

ReviewStats reviewStatsOf(const QVariantList &rows, const QString &ratingKey)
{
    ReviewStats stats;
    Mean mean;
    for (const QVariant &row : rows) {
        const std::optional<double> rating = realRating(row.toMap().value(ratingKey));
        if (!rating)
            continue;
        mean.add(*rating);
        ++stats.distribution[starOf(*rating)];
    }
    // Every row counts. For example, rows rated 4, unrated and 5 give count 3, rated 2, average
    // 4.5, and stars 4 and 5 once each.
    stats.count = int(rows.size());
    stats.rated = mean.count;
    stats.average = mean.value();
    return stats;
}

ReviewSummary reviewSummaryOf(const QVariantList &rows, const QString &ratingKey,
                              const std::array<QString, categoryCount> &categoryKeys)
{
    ReviewSummary summary;
    summary.overall = reviewStatsOf(rows, ratingKey);
    std::array<Mean, categoryCount> means{};
    for (const QVariant &row : rows) {
        const QVariantMap review = row.toMap();
        // Each category has its own Mean, so a row that lacks one detailed rating still feeds the
        // others.
        for (int c = 0; c < categoryCount; ++c)
            means[c].add(review.value(categoryKeys[c]));
    }
    for (int c = 0; c < categoryCount; ++c)
        summary.categories[c] = means[c].value();
    return summary;
}

} // namespace brisq::shared::reviews
