// The statistics charts without a backend: round axes for a series' largest value, bar widths
// and label strides, where the plot, the bars and the dashed reference line lie in a widget of
// a known size, what lies under the pointer, and the compact texts of amounts.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/widgets/charts/ChartGeometry.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::app;
using namespace brisq::app::charts;

namespace {

// One row of the revenue-axis table: the case's name for the test listing, the series' largest
// value, and the axis expected for it.
struct AxisCase {
    const char *name;
    double largest;
    ValueAxis axis;
};

class RevenueAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(RevenueAxis, StepsAreRoundAndTheTopClearsTheLargest)
{
    // ValueAxis compares as a pair, top first and step second, as the brace lists show; 900 gives
    // a top of 1000 in steps of 250.
    EXPECT_EQ(revenueTrendAxis(GetParam().largest), GetParam().axis);
}

// The top must lie above the largest, not on it: 100 gives 125 rather than 100, and an all-zero
// series still gets a top of 1 in quarter steps.
INSTANTIATE_TEST_SUITE_P(Largest, RevenueAxis,
                         ::testing::Values(AxisCase{"Zeros", 0, {1, 0.25}},
                                           AxisCase{"NineHundred", 900, {1000, 250}},
                                           AxisCase{"ThirtySevenThousand", 37500, {40000, 10000}},
                                           AxisCase{"Hundred", 100, {125, 25}}),
                         brisq::test::byName);

TEST(BookingAxis, CountStepIsAThirdOfTheLargestTotal)
{
    // Zero bookings get their own axis of 2 in steps of 1.
    EXPECT_EQ(bookingTrendAxis(0), (ValueAxis{2, 1}));
    EXPECT_EQ(bookingTrendAxis(2), (ValueAxis{3, 1}));
    // 10 divided by three is 3.33, taken up to a step of 4, and three steps make the top of 12; 2
    // likewise gives a step of 1 and a top of 3.
    EXPECT_EQ(bookingTrendAxis(10), (ValueAxis{12, 4}));
}

TEST(TrendBars, ThinOutWithManyBuckets)
{
    // Only these widths are pinned: 14 at 16 buckets, about 7.33 at 30, and a floor of 4 for a
    // year of days.
    EXPECT_DOUBLE_EQ(trendBarWidth(16), 14);
    EXPECT_NEAR(trendBarWidth(30), 7.33, 0.01);
    EXPECT_DOUBLE_EQ(trendBarWidth(365), 4);
    EXPECT_EQ(labelStride(30, 4), 8); // labels under 0, 8, 16 and 24
    // With fewer buckets than wanted labels, every bucket is labelled.
    EXPECT_EQ(labelStride(3, 4), 1);
}

TEST(NiceInterval, IsOneTwoFiveOrTenTimesAPowerOfTen)
{
    // An empty series still gets a step of 10.
    EXPECT_DOUBLE_EQ(niceInterval(0), 10);
    EXPECT_DOUBLE_EQ(niceInterval(13500), 2000); // 2,700 → 2 × 1,000
    EXPECT_DOUBLE_EQ(niceInterval(6750), 1000);  // 1,350 → 1 × 1,000
    EXPECT_DOUBLE_EQ(niceInterval(31), 5);       // 6.2 → 5 × 1
    EXPECT_DOUBLE_EQ(niceInterval(45), 10);      // 9 → 10 × 1
}

// Builds a line chart whose points have no label and one series value each, so bucket i holds
// values[i].
ChartData lineOf(QList<double> values, ValueAxis axis)
{
    ChartData data;
    data.kind = ChartKind::Line;
    for (const double value : values)
        data.points.append({QString(), {value}});
    data.axis = axis;
    return data;
}

// A 300 × 200 widget in a style reserving 64 on the left, 52 below, 10 above and on the right.
constexpr st::TrendChartStyle kStyle{.leftReserve = 64,
                                     .bottomReserve = 52,
                                     .topPadding = 10,
                                     .rightPadding = 10,
                                     .labelAtTop = false};

TEST(ChartGeometry, ValuesMapOntoThePlotAndTheReferenceLineLiesAtItsValue)
{
    ChartData data = lineOf({10, 40, 20}, {60, 10});
    data.reference = 30;
    const ChartGeometry geometry(QSizeF(300, 200), data, kStyle);
    // The plot is the widget less the reserves: 300 − 64 − 10 = 226 wide, 200 − 10 − 52 = 138
    // high, so its bottom lies at 148.
    EXPECT_EQ(geometry.plot(), QRectF(64, 10, 226, 138));
    EXPECT_DOUBLE_EQ(geometry.yOf(0), 148);
    EXPECT_DOUBLE_EQ(geometry.yOf(60), 10);
    // Values map linearly from the bottom up: 30 of a top of 60 sits 69 above 148, at 79.
    EXPECT_DOUBLE_EQ(geometry.yOf(*data.reference), 79);
    // A value of 10 on a top of 60 rises a sixth of the 138 high plot.
    EXPECT_EQ(geometry.pointOf(0), QPointF(64, 148 - 138.0 / 6));
    // The last of three points lands on the plot's right edge, 64 + 226, so a line spans the whole
    // width.
    EXPECT_DOUBLE_EQ(geometry.xOf(2), 290);
    // No label at the top of a detail chart.
    EXPECT_EQ(geometry.gridValues(), (QList<double>{0, 10, 20, 30, 40, 50}));
}

TEST(ChartGeometry, ASinglePointSitsAtTheLeftEdge)
{
    const ChartData data = lineOf({5}, {10, 2});
    const ChartGeometry geometry(QSizeF(300, 200), data, kStyle);
    // With one point there is nothing to spread over, and it takes the left edge rather than the
    // middle.
    EXPECT_DOUBLE_EQ(geometry.xOf(0), 64);
}

TEST(ChartGeometry, StackedSegmentsSitOnEachOtherAndAnswerThePointer)
{
    ChartData data;
    data.kind = ChartKind::StackedBars;
    data.points = {{QString(), {2, 1, 0}}, {QString(), {0, 0, 3}}};
    data.axis = {6, 2};
    data.barWidth = 10;
    const ChartGeometry geometry(QSizeF(300, 200), data, kStyle);
    // Two equal slots of 113: bars centred at 120.5 and 233.5.
    const QRectF confirmed = geometry.segmentRect(0, 0);
    const QRectF cancelled = geometry.segmentRect(0, 1);
    // Slot 0 spans 64 to 177; its 10 wide bar is centred in it.
    EXPECT_DOUBLE_EQ(confirmed.center().x(), 64 + 113 * 0.5);
    EXPECT_DOUBLE_EQ(confirmed.width(), 10);
    EXPECT_DOUBLE_EQ(confirmed.bottom(), 148);
    EXPECT_DOUBLE_EQ(confirmed.top(), geometry.yOf(2));
    // The second segment starts where the first ends, so bucket 0's stack runs from yOf(0) to
    // yOf(3).
    EXPECT_DOUBLE_EQ(cancelled.bottom(), confirmed.top());
    EXPECT_DOUBLE_EQ(cancelled.top(), geometry.yOf(3));
    EXPECT_EQ(geometry.hitAt(cancelled.center()), (ChartHit{0, 1}));
    EXPECT_EQ(geometry.hitAt(geometry.segmentRect(1, 2).center()), (ChartHit{1, 2}));
    // A point high in the plot's left part lies over no bar segment and gives no hit.
    EXPECT_FALSE(geometry.hitAt(QPointF(70, 20)).has_value());
}

TEST(ChartGeometry, ALinesPointAnswersWithinTheHitRadius)
{
    const ChartData data = lineOf({10, 40}, {60, 10});
    const ChartGeometry geometry(QSizeF(300, 200), data, kStyle);
    const QPointF point = geometry.pointOf(1);
    // An offset of 6 both ways, about 8.5 away, still hits the point, while 12 straight to the
    // left does not, so the radius lies between these.
    EXPECT_EQ(geometry.hitAt(point + QPointF(-6, 6)), (ChartHit{1, 0}));
    EXPECT_FALSE(geometry.hitAt(point + QPointF(-12, 0)).has_value());
}

// Below the plot the chart keeps the style's reserve, or the room its labels need in the axis
// font when that is more: a date upright or reading upward lies whole inside the widget.
TEST(ChartGeometry, TheLabelsBelowThePlotLieWholeInTheWidget)
{
    for (const bool upward : {false, true}) {
        SCOPED_TRACE(upward ? "reading upward" : "upright");
        st::TrendChartStyle style = kStyle;
        // A reserve of 8 forces the chart to take its room from the labels' measured size instead.
        style.bottomReserve = 8; // less than any label needs
        style.rotateLabels = upward;
        ChartData data = lineOf({10, 40, 20}, {60, 10});
        data.points[0].label = QStringLiteral("16/11");
        data.points[2].label = QStringLiteral("23/11");
        data.labelStride = 2;
        // A stride of 2 over three points labels buckets 0 and 2, the ones given texts.
        const ChartGeometry geometry(QSizeF(300, 200), data, style);
        ASSERT_EQ(geometry.labelledBuckets(), (QList<int>{0, 2}));
        for (const int i : geometry.labelledBuckets()) {
            const QRectF box = geometry.labelBox(i);
            EXPECT_GT(box.height(), style.bottomReserve);
            EXPECT_LE(box.bottom(), 200) << i;
            // The plot's bottom moves up so each label box starts at least labelGap below it.
            EXPECT_GE(box.top(), geometry.plot().bottom() + style.labelGap);
        }
    }
}

TEST(TrendCharts, BookingSeriesOfThirtyDays)
{
    brisq::shared::stats::BookingTrend trend;
    for (int i = 0; i < 30; ++i)
        trend.buckets.append({QDate(2030, 1, 1).addDays(i), {i == 4 ? 8 : 1, 2, 0}});
    const ChartData data = bookingTrendChart(trend);
    EXPECT_EQ(data.kind, ChartKind::StackedBars);
    EXPECT_EQ(data.points.size(), 30);
    EXPECT_EQ(data.points[4].values, (QList<double>{8, 2, 0}));
    // The axis, width and stride match bookingTrendAxis(10), trendBarWidth(30) and labelStride(30,
    // 4) above.
    EXPECT_EQ(data.axis, (ValueAxis{12, 4}));
    EXPECT_NEAR(data.barWidth, 7.33, 0.01);
    EXPECT_EQ(data.labelStride, 8);
}

TEST(StatsFormat, CompactAndAxisTexts)
{
    struct Case {
        double value;
        const char *compact;
        const char *yLabel;
    };
    // The mark is the market's (no market holder here: Costa Rica's), whatever the language;
    // decimals take the market's comma in both languages.
    for (const char *market : {"ci", "cr"}) {
        // AppLanguage is a process-wide instance, so the market set here stays for later tests;
        // each test here sets its own before reading texts.
        AppLanguage::instance()->setMarketId(QString::fromLatin1(market));
        SCOPED_TRACE(market);
        // compact keeps two decimals for millions but none on a round 3M, while yLabel drops a
        // trailing zero: 2,50M against 2,5M.
        for (const Case &c : {Case{2'500'000, "2,50M ₡", "2,5M"}, Case{15'000, "15K ₡", "15K"},
                              Case{12'500, "12,5K ₡", "12,5K"}, Case{950, "950 ₡", "950"},
                              Case{0, "0 ₡", "0"}, Case{3'000'000, "3M ₡", "3M"}}) {
            SCOPED_TRACE(c.value);
            EXPECT_EQ(statsformat::compact(c.value), QString::fromUtf8(c.compact));
            EXPECT_EQ(statsformat::yLabel(c.value), QString::fromUtf8(c.yLabel));
        }
        EXPECT_EQ(statsformat::thousands(2500), "2,5k");
        EXPECT_EQ(statsformat::thousands(40000), "40k");
    }
    // The count line follows the market's language: French for ci, Spanish for cr, with 0 taking
    // the plural.
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    EXPECT_EQ(statsformat::basketCountLine(1), "sur 1 rendez-vous");
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    EXPECT_EQ(statsformat::basketCountLine(1), "sobre 1 cita");
    EXPECT_EQ(statsformat::basketCountLine(0), "sobre 0 citas");
}

TEST(StatsFormat, DetailLabels)
{
    using brisq::shared::stats::DetailBucketKey;
    using brisq::shared::stats::DetailUnit;
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    // Hours are padded to two digits.
    EXPECT_EQ(statsformat::detailLabel({DetailUnit::Hour, 9, {}}, false), "09h");
    EXPECT_EQ(statsformat::detailLabel({DetailUnit::Week, 0, QDate(2029, 12, 31)}, false), "31/12");
    // A week starting on 31 December ends six days later in the next year, on 6 January.
    EXPECT_EQ(statsformat::sheetTitle({DetailUnit::Week, 0, QDate(2029, 12, 31)}, false),
              QString::fromUtf8("Sem. 31/12 – 06/01"));
    // Only the two-digit year after the apostrophe is checked, not the month's name.
    const QString month = statsformat::detailLabel({DetailUnit::Month, 0, QDate(2030, 1, 1)}, true);
    EXPECT_TRUE(month.endsWith("'30")) << month.toStdString();
}

} // namespace
