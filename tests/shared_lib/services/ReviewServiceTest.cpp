// The salon's reviews of a period through the gateway: the same bounds as the period lists
// (the last day whole on the salon's clock), the staff filter, real ratings only.
#include "shared_lib/reviews/ReviewService.h"

#include "shared_lib/utils/PeriodBounds.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

// Monday 7 to Sunday 13 January 2030; the end is the last day's midnight, as the picker gives.
const DateTimeRange kWeek{salonTime("2030-01-07T00:00"), salonTime("2030-01-13T00:00")};

class ReviewServiceTest : public test::ServiceTest {
protected:
    void review(const char *salonWallClock, const QVariantMap &columns)
    {
        QVariantMap row = columns;
        row.insert("created_at", salonTime(QString::fromLatin1(salonWallClock)));
        clientReview(row);
    }
    ReviewService service{nullptr};
};

TEST_F(ReviewServiceTest, TheWeeksReviewsWithTheirRealRatings)
{
    service = ReviewService(pro.get());
    const QString member = addStaff();
    review("2030-01-06T23:59", {{"rating", 1}});                        // before the week
    review("2030-01-14T00:00", {{"rating", 1}});                        // after it
    review("2030-01-07T00:00", {{"rating", 4.5}, {"employee_id", member}});
    review("2030-01-13T23:30", {{"rating", 3}, {"service_name", "Coupe"},
                                {"professional_name", "Lu"}, {"comment", "Bien"}});
    review("2030-01-10T12:00", {{"rating", 0}, {"employee_id", member}}); // no real rating
    review("2030-01-11T12:00", {{"comment", "Sans note"}});

    // Every review counts, as the page lists them; only real ratings make the stars and mean.
    const reviews::ReviewStats all = await(service.reviewStats(ownerId, kWeek));
    EXPECT_EQ(all.count, 4);
    EXPECT_EQ(all.rated, 2);
    EXPECT_DOUBLE_EQ(all.average, 3.75);
    EXPECT_EQ(all.distribution, (QMap<int, int>{{3, 1}, {5, 1}}));
    EXPECT_EQ(await(service.reviewStats(ownerId, kWeek, "all")), all);

    const reviews::ReviewStats mine = await(service.reviewStats(ownerId, kWeek, member));
    EXPECT_EQ(mine.count, 2);
    EXPECT_EQ(mine.rated, 1);
    EXPECT_EQ(mine.distribution, (QMap<int, int>{{5, 1}}));

    // The page's entries: every review of the week, newest first.
    const QVariantList entries = await(service.reviews(ownerId, kWeek));
    ASSERT_EQ(entries.size(), 4);
    const QVariantMap newest = entries.first().toMap();
    EXPECT_EQ(newest.value("service"), "Coupe");
    EXPECT_EQ(newest.value("professionalName"), "Lu");
    EXPECT_EQ(newest.value("comment"), "Bien");
    EXPECT_EQ(await(service.reviews(ownerId, kWeek, member)).size(), 2);
}

} // namespace
