// The agenda's hour grid: lane packing, the blocks' geometry on hand-made blocks, closed days,
// and what reacts to taps.
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq::app;

namespace {

const QDate kDay(2030, 3, 12);

DuruvavGridEvent block(const char *title, int hour, int minute, int minutes)
{
    DuruvavGridEvent e;
    e.start = QDateTime(kDay, QTime(hour, minute));
    e.durationMinutes = minutes;
    e.title = QString::fromLatin1(title);
    e.tone = DuruvavEventTone::neutral();
    return e;
}

struct Placed {
    QString title;
    int lane;
    int laneCount;
    bool operator==(const Placed &) const = default;
};

void PrintTo(const Placed &p, std::ostream *os)
{
    *os << p.title.toStdString() << " lane " << p.lane << "/" << p.laneCount;
}

QList<Placed> placedOf(const QList<DuruvavGridEvent> &events)
{
    QList<Placed> out;
    for (const DuruvavLanePlacement &p : packLanes(events))
        out.append({p.event.title, p.lane, p.laneCount});
    return out;
}

// A grid of one day from 08:00 to 20:00, 266 wide (a 208-pixel column after the 58-pixel
// gutter) and tall enough that the body never scrolls.
struct OneDayGrid {
    explicit OneDayGrid(QList<DuruvavGridEvent> events, int startHour = 8, int endHour = 20)
        : grid({.days = {kDay},
                .startHour = startHour,
                .endHour = endHour,
                .weekdayLabel = [](QDate) { return QStringLiteral("mar."); },
                .dayLabel = [](QDate d) { return QString::number(d.day()); },
                .isClosed = {},
                .isToday = {},
                .isSelected = {},
                .eventsFor = [events](QDate) { return events; },
                .onDayTap = {},
                .closedLabel = QStringLiteral("Fermé")})
    {
        grid.resize(266, 1800);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QWidget *column() const
    {
        return grid.findChild<QWidget *>(QStringLiteral("timeGridDay_") +
                                         kDay.toString(Qt::ISODate));
    }
    QList<QWidget *> blocks() const
    {
        return column()->findChildren<QWidget *>(QStringLiteral("timeGridBlock"));
    }
    DuruvavTimeGrid grid;
};

} // namespace

TEST(PackLanes, OverlappingBlocksShareLanesByCluster)
{
    struct Case {
        const char *name;
        QList<DuruvavGridEvent> events;
        QList<Placed> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"two overlapping",
         {block("a", 10, 0, 60), block("b", 10, 30, 60)},
         {{"a", 0, 2}, {"b", 1, 2}}},
        {"touching blocks are two clusters",
         {block("a", 10, 0, 30), block("b", 10, 30, 30)},
         {{"a", 0, 1}, {"b", 0, 1}}},
        {"a chain reuses the first lane",
         {block("a", 9, 0, 60), block("b", 9, 30, 60), block("c", 10, 0, 60)},
         {{"a", 0, 2}, {"b", 1, 2}, {"c", 0, 2}}},
        {"sorted by start, the caller's order aside",
         {block("late", 14, 0, 30), block("early", 9, 0, 30)},
         {{"early", 0, 1}, {"late", 0, 1}}},
        {"three at once, then a lone one",
         {block("a", 9, 0, 90), block("b", 9, 0, 30), block("c", 9, 15, 30), block("d", 11, 0, 15)},
         {{"a", 0, 3}, {"b", 1, 3}, {"c", 2, 3}, {"d", 0, 1}}},
        {"a long block keeps the cluster open",
         {block("long", 8, 0, 240), block("x", 9, 0, 30), block("y", 11, 0, 30)},
         {{"long", 0, 2}, {"x", 1, 2}, {"y", 1, 2}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placedOf(c.events), c.expected) << c.name;

    // The caller's list keeps its order.
    const QList<DuruvavGridEvent> mine{block("late", 14, 0, 30), block("early", 9, 0, 30)};
    packLanes(mine);
    EXPECT_EQ(mine.first().title, "late");
}

TEST(TimeGrid, BlocksSitByStartAndLengthInTheirLanes)
{
    // Column 208 wide: usable 200; 12 rows of 62 make 744.
    struct Case {
        const char *name;
        QList<DuruvavGridEvent> events;
        QList<QRect> expected; // in packLanes order
    };
    const Case cases[] = {
        {"two overlapping share the width",
         {block("a", 10, 0, 60), block("b", 10, 30, 60)},
         {QRect(4, 124, 97, 62), QRect(104, 155, 97, 62)}},
        {"touching blocks take the full width",
         {block("a", 10, 0, 30), block("b", 10, 30, 30)},
         {QRect(4, 124, 196, 31), QRect(4, 155, 196, 31)}},
        {"a short block is 26 high", {block("a", 12, 0, 10)}, {QRect(4, 248, 196, 26)}},
        {"before the first hour: from the top, full height",
         {block("a", 7, 0, 90)},
         {QRect(4, 0, 196, 93)}},
        {"in the last 26 pixels: lifted to 26 above the bottom",
         {block("a", 19, 50, 30)},
         {QRect(4, 718, 196, 31)}},
        {"after the end: the same", {block("a", 21, 0, 30)}, {QRect(4, 718, 196, 31)}},
        {"longer than the grid: as high as the grid", {block("a", 8, 0, 900)}, {QRect(4, 0, 196, 744)}},
    };
    for (const Case &c : cases) {
        OneDayGrid g(c.events);
        ASSERT_EQ(g.column()->width(), 208) << c.name;
        QList<QRect> actual;
        for (QWidget *b : g.blocks())
            actual.append(b->geometry());
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST(TimeGrid, HoursAreKeptWithinOneAndTwentyFour)
{
    struct Case {
        const char *name;
        int start;
        int end;
        int hours;
    };
    const Case cases[] = {
        {"usual day", 8, 20, 12}, {"empty range", 9, 9, 1}, {"reversed", 12, 8, 1}, {"too long", 0, 30, 24}};
    for (const Case &c : cases) {
        OneDayGrid g({}, c.start, c.end);
        EXPECT_EQ(g.grid.hourCount(), c.hours) << c.name;
        EXPECT_EQ(g.grid.body()->widget()->height(), c.hours * 62) << c.name;
    }
}

TEST(TimeGrid, AClosedDayShowsNoBlockAndIsNotAsked)
{
    int asked = 0;
    DuruvavTimeGrid grid({.days = {kDay, kDay.addDays(1)},
                          .startHour = 8,
                          .endHour = 20,
                          .weekdayLabel = [](QDate) { return QStringLiteral("mer."); },
                          .dayLabel = [](QDate d) { return QString::number(d.day()); },
                          .isClosed = [](QDate d) { return d == kDay; },
                          .isToday = {},
                          .isSelected = {},
                          .eventsFor =
                              [&asked](QDate d) {
                                  ++asked;
                                  DuruvavGridEvent later = block("later", 11, 0, 30);
                                  later.start = QDateTime(d, QTime(11, 0));
                                  return QList<DuruvavGridEvent>{block("open", 10, 0, 60), later};
                              },
                          .onDayTap = {},
                          .closedLabel = QStringLiteral("Fermé")});
    grid.resize(500, 900);
    EXPECT_EQ(asked, 1); // only the open day
    const auto *closed = grid.findChild<QWidget *>(QStringLiteral("timeGridDay_") +
                                                   kDay.toString(Qt::ISODate));
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->findChildren<QWidget *>(QStringLiteral("timeGridBlock")).isEmpty());
    const auto *header = grid.findChild<QAbstractButton *>(QStringLiteral("timeGridHeader_") +
                                                           kDay.toString(Qt::ISODate));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->accessibleName().startsWith(QStringLiteral("MER."))); // upper-cased
}

TEST(TimeGrid, OnlyBlocksWithAnActionReactToTaps)
{
    int opened = 0;
    QList<QDate> tappedDays;
    DuruvavGridEvent appointment = block("Coupe", 10, 0, 60);
    appointment.onTap = [&opened] { ++opened; };
    const DuruvavGridEvent unavailable = block("Indisponible", 12, 0, 120);
    DuruvavTimeGrid grid({.days = {kDay},
                          .startHour = 8,
                          .endHour = 20,
                          .weekdayLabel = [](QDate) { return QStringLiteral("mar."); },
                          .dayLabel = [](QDate d) { return QString::number(d.day()); },
                          .isClosed = {},
                          .isToday = [](QDate) { return true; },
                          .isSelected = [](QDate) { return true; },
                          .eventsFor = [&](QDate) { return QList{appointment, unavailable}; },
                          .onDayTap = [&tappedDays](QDate d) { tappedDays.append(d); },
                          .closedLabel = {}});
    grid.resize(300, 1800);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QList<QWidget *> blocks = grid.findChildren<QWidget *>(QStringLiteral("timeGridBlock"));
    ASSERT_EQ(blocks.size(), 2);

    auto *tappable = qobject_cast<QAbstractButton *>(blocks[0]);
    ASSERT_NE(tappable, nullptr);
    EXPECT_EQ(tappable->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(tappable, Qt::LeftButton, {}, tappable->rect().center());
    EXPECT_EQ(opened, 1);

    EXPECT_EQ(qobject_cast<QAbstractButton *>(blocks[1]), nullptr); // not a button
    EXPECT_EQ(blocks[1]->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(blocks[1], Qt::LeftButton, {}, blocks[1]->rect().center());
    EXPECT_EQ(opened, 1);

    auto *header = grid.findChild<QAbstractButton *>(QStringLiteral("timeGridHeader_") +
                                                     kDay.toString(Qt::ISODate));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isChecked()); // the selected day is marked selected
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(tappedDays, QList<QDate>{kDay});
}
