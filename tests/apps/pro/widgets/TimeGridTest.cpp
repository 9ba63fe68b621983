// The agenda's hour grid: lane packing, the blocks' geometry on hand-made blocks, closed days,
// and what reacts to taps.
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"

#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "shared_lib/theme/BrandColors.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace brisq::app;
using brisq::platform::MemoryPreferences;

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

// The pointer moved over a point of the widget, no button held.
void hover(QWidget *widget, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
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
    QList<QRect> blockRects() const
    {
        QList<QRect> rects;
        for (const DuruvavTimeGrid::BlockArea &b : grid.blockAreas())
            rects.append(b.rect);
        return rects;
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
        EXPECT_EQ(g.blockRects(), c.expected) << c.name;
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

// A booking made before a whole-day closure stays in reach: its block lies over the closed day.
TEST(TimeGrid, AClosedDayShowsItsBlocksOverItsShading)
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
    EXPECT_EQ(asked, 2);
    const auto *closed = grid.findChild<QWidget *>(QStringLiteral("timeGridDay_") +
                                                   kDay.toString(Qt::ISODate));
    ASSERT_NE(closed, nullptr);
    const QList<DuruvavTimeGrid::BlockArea> blocks = grid.blockAreas();
    EXPECT_EQ(blocks.size(), 4);
    EXPECT_EQ(std::count_if(blocks.cbegin(), blocks.cend(),
                            [closed](const DuruvavTimeGrid::BlockArea &b) { return b.column == closed; }),
              2);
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
    appointment.timeLabel = QStringLiteral("10:00");
    DuruvavGridEvent unavailable = block("Indisponible", 12, 0, 120);
    unavailable.timeLabel = QStringLiteral("12:00 – 14:00");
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
    const QList<DuruvavTimeGrid::BlockArea> blocks = grid.blockAreas();
    ASSERT_EQ(blocks.size(), 2);
    QWidget *column = blocks[0].column;

    EXPECT_TRUE(blocks[0].tappable);
    hover(column, blocks[0].rect.center());
    EXPECT_EQ(column->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(column, Qt::LeftButton, {}, blocks[0].rect.center());
    EXPECT_EQ(opened, 1);

    EXPECT_FALSE(blocks[1].tappable);
    hover(column, blocks[1].rect.center());
    EXPECT_EQ(column->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(column, Qt::LeftButton, {}, blocks[1].rect.center());
    EXPECT_EQ(opened, 1);

    // Accessibility reads each block by name; only the one with an action is a button to press.
    QAccessibleInterface *day = QAccessible::queryAccessibleInterface(column);
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->childCount(), 2);
    QAccessibleInterface *button = day->child(0);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("10:00 Coupe"));
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(day->indexOfChild(button), 0);
    const QPoint onButton = column->mapToGlobal(blocks[0].rect.center());
    EXPECT_EQ(day->childAt(onButton.x(), onButton.y()), button);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(day->child(1)->text(QAccessible::Name), QStringLiteral("12:00 – 14:00 Indisponible"));
    EXPECT_NE(day->child(1)->role(), QAccessible::Button);
    EXPECT_EQ(day->child(1)->actionInterface(), nullptr);

    auto *header = grid.findChild<QAbstractButton *>(QStringLiteral("timeGridHeader_") +
                                                     kDay.toString(Qt::ISODate));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isChecked()); // the selected day is marked selected
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(tappedDays, QList<QDate>{kDay});
}

// Where blocks meet, a click opens the one it lands on: each lane of an overlap its own, and
// where a short block's least height runs under the next one, the one drawn on top. The keys
// walk and open the same blocks.
TEST(TimeGrid, AClickOrAKeyOpensTheBlockItLandsOn)
{
    QStringList opened;
    QList<DuruvavGridEvent> events{block("left", 10, 0, 60), block("right", 10, 30, 60),
                                   block("short", 12, 0, 10), block("next", 12, 10, 30)};
    for (DuruvavGridEvent &e : events)
        e.onTap = [&opened, title = e.title] { opened.append(title); };
    OneDayGrid g(events);
    const QList<DuruvavTimeGrid::BlockArea> blocks = g.grid.blockAreas();
    ASSERT_EQ(blocks.size(), 4);
    const QRect under = blocks[2].rect & blocks[3].rect;
    ASSERT_FALSE(under.isEmpty()) << "the short block reaches under the next";

    struct Case {
        const char *name;
        QPoint point;
        QString opens;
    };
    const Case cases[] = {
        {"the first lane", blocks[0].rect.center(), "left"},
        {"the second lane", blocks[1].rect.center(), "right"},
        {"the short block above the next", blocks[2].rect.topLeft() + QPoint(10, 2), "short"},
        {"where both are drawn, the one on top", under.center(), "next"},
    };
    for (const Case &c : cases) {
        opened.clear();
        QTest::mouseClick(blocks[0].column, Qt::LeftButton, {}, c.point);
        EXPECT_EQ(opened, QStringList{c.opens}) << c.name;
    }

    // Pressed on one block and released on another opens neither.
    opened.clear();
    QTest::mousePress(blocks[0].column, Qt::LeftButton, {}, blocks[0].rect.center());
    QTest::mouseRelease(blocks[0].column, Qt::LeftButton, {}, blocks[3].rect.center());
    EXPECT_TRUE(opened.isEmpty());

    // Tab reaches the blocks in start order, Shift+Tab goes back, Space and Enter open.
    opened.clear();
    g.grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.grid));
    QWidget *column = blocks[0].column;
    column->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(column->hasFocus());
    QTest::keyClick(column, Qt::Key_Space);
    QTest::keyClick(column, Qt::Key_Tab);
    QTest::keyClick(column, Qt::Key_Return);
    QTest::keyClick(column, Qt::Key_Backtab);
    QTest::keyClick(column, Qt::Key_Space);
    EXPECT_EQ(opened, (QStringList{"left", "right", "left"}));
}

// A selected block keeps its time readable on the sky fill, in the light theme and the dark
// one (whose gold is the sky's own colour): the time's line holds ink that stands out.
TEST(TimeGrid, ASelectedBlockShowsItsTimeInBothThemes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        MemoryPreferences prefs;
        prefs.setString(ThemeProvider::kPreferenceKey,
                        dark ? QStringLiteral("dark") : QStringLiteral("light"));
        ThemeProvider theme(&prefs);
        DuruvavGridEvent chosen = block("Awa", 10, 0, 90);
        chosen.timeLabel = QStringLiteral("10:00 – 11:30");
        chosen.selected = true;
        OneDayGrid one({chosen});
        const QRect area = one.blockRects().value(0);
        ASSERT_FALSE(area.isEmpty());
        const QImage shot = one.column()->grab().toImage();
        const QColor sky = AppThemeColors::of().sky;
        const st::TimeGridStyle &s = st::timeGrid;
        const int from = area.top() + s.blockPadding.top();
        const int to = from + QFontMetrics(s.blockTime.font()).height();
        int inked = 0;
        for (int y = from; y < to; ++y) {
            for (int x = area.left() + s.blockPadding.left(); x < area.right() - 4; ++x) {
                if (brisq::shared::contrastRatio(shot.pixelColor(x, y), sky) >= 3)
                    ++inked;
            }
        }
        EXPECT_GT(inked, 20) << "the time's line shows nothing on the sky";
    }
}
