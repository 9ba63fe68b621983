#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"
#include "apps/pro/widgets/duruvav/DuruvavSplit.h"

#include "platform/ui/Navigator.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

TEST(DesktopKitTest, LayoutScopeAnswersByWidthAndOnlyInsideTheWorkspace)
{
    ui::Navigator root;
    auto *screen = new QLabel(QStringLiteral("section"));
    auto *scope = new DuruvavLayout(screen);
    auto shell = root.pushPage(scope);
    root.resize(899, 600);
    root.show();
    QSignalSpy flips(scope, &DuruvavLayout::desktopChanged);
    EXPECT_FALSE(DuruvavLayout::isDesktopOf(screen)) << "899 is compact";
    root.resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(DuruvavLayout::isDesktopOf(screen)) << "900 is desktop";
    root.resize(1400, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(flips.count(), 1) << "only a flip notifies";

    // A page pushed on the root navigator is outside the workspace.
    auto *outside = new QLabel(QStringLiteral("pushed"));
    auto pushed = root.pushPage(outside);
    EXPECT_EQ(DuruvavLayout::maybeOf(outside), nullptr);
    EXPECT_FALSE(DuruvavLayout::isDesktopOf(outside));
    QWidget loose;
    EXPECT_FALSE(DuruvavLayout::isDesktopOf(&loose));
}

TEST(DesktopKitTest, PaneKeepsItsRootAndHoldsWhatItOpens)
{
    auto *section = new QLabel(QStringLiteral("root"));
    DuruvavPane pane(section);
    EXPECT_EQ(pane.depth(), 1);
    EXPECT_EQ(pane.currentRouteName(), DuruvavPane::kRootRoute);
    EXPECT_FALSE(pane.pop());
    auto *detail = new QLabel(QStringLiteral("detail"));
    auto opened = ui::Navigator::of(section)->pushPage(detail);
    EXPECT_EQ(ui::Navigator::of(detail), &pane);
    pane.popToRoot();
    EXPECT_EQ(pane.currentPage(), section);
}

TEST(DesktopKitTest, BellBadge)
{
    const std::pair<int, const char *> cases[] = {
        {0, ""}, {-1, ""}, {5, "5"}, {99, "99"}, {100, "99+"}};
    for (const auto &[unread, text] : cases)
        EXPECT_EQ(DuruvavHeaderBell::badgeText(unread), QString::fromLatin1(text)) << unread;

    int rang = 0;
    DuruvavDesktopHeader::Options options;
    options.title = QStringLiteral("Clients");
    options.onBell = [&]() { ++rang; };
    options.unreadCount = 3;
    DuruvavDesktopHeader header(options);
    header.resize(1000, 140);
    header.show();
    ASSERT_NE(header.bell(), nullptr);
    EXPECT_EQ(header.primaryButton(), nullptr);
    QTest::mouseClick(header.bell(), Qt::LeftButton);
    EXPECT_EQ(rang, 1);
    EXPECT_FALSE(header.isNarrow());
    header.resize(500, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(header.isNarrow());
}

// "99+" grows away from the bell: it covers no more of the bell icon's 18-pixel box (10 in
// from the square's corner, the square 4 below the button's top) than a one-figure badge does,
// so the bell stays recognisable.
TEST(DesktopKitTest, AWideBadgeCoversNoMoreOfTheBellThanOneFigure)
{
    const QRect icon(10, 4 + 10, 18, 18);
    const QImage plain = DuruvavHeaderBell(0).grab().toImage();
    auto covered = [&](int unread) {
        const QImage badged = DuruvavHeaderBell(unread).grab().toImage();
        int pixels = 0;
        for (int y = icon.top(); y <= icon.bottom(); ++y) {
            for (int x = icon.left(); x <= icon.right(); ++x)
                pixels += plain.pixel(x, y) != badged.pixel(x, y) ? 1 : 0;
        }
        return pixels;
    };
    const int oneFigure = covered(5);
    EXPECT_GT(oneFigure, 0);
    EXPECT_LE(covered(120), oneFigure + 4);
    EXPECT_GT(DuruvavHeaderBell(120).width(), DuruvavHeaderBell(5).width());
}

TEST(DesktopKitTest, SidebarTooltipsOnlyWithAShortcut)
{
    int tapped = -1;
    QList<DuruvavNavItem> entries = {
        {QStringLiteral("Aujourd'hui"),
         KitIcon::Today,
         {},
         true,
         [&]() { tapped = 0; },
         QStringLiteral("sidebar_item_0"),
         QStringLiteral("Ctrl+1")},
        {QStringLiteral("Agenda"),
         KitIcon::Calendar,
         {},
         false,
         [&]() { tapped = 1; },
         QStringLiteral("sidebar_item_1"),
         QString()},
    };
    DuruvavSidebar sidebar(QStringLiteral("Brisqueval Pro"), entries,
                           QStringLiteral("Organisation"), {}, nullptr);
    sidebar.resize(236, 700);
    sidebar.show();
    ASSERT_EQ(sidebar.rows().size(), 2);
    EXPECT_EQ(sidebar.rows()[0]->toolTip(), "Aujourd'hui · Ctrl+1");
    EXPECT_TRUE(sidebar.rows()[1]->toolTip().isEmpty());
    EXPECT_EQ(sidebar.rows()[1]->objectName(), "sidebar_item_1");
    QTest::mouseClick(sidebar.rows()[1], Qt::LeftButton);
    EXPECT_EQ(tapped, 1);
    EXPECT_FALSE(sidebar.rows()[1]->isChecked()) << "the owner moves the selection";
}

TEST(DesktopKitTest, SplitColumnsFrom1080)
{
    DuruvavSplit split(new QLabel(QStringLiteral("main")), new QLabel(QStringLiteral("side")));
    split.show();
    const std::pair<int, bool> cases[] = {{1080, true}, {1079, false}, {1300, true}, {900, false}};
    for (const auto &[width, two] : cases) {
        split.resize(width, 600);
        QCoreApplication::processEvents();
        EXPECT_EQ(split.isTwoColumns(), two) << width;
        EXPECT_TRUE(split.mainPart()->isVisible());
        EXPECT_TRUE(split.sidePart()->isVisible());
    }
}

TEST(DesktopKitTest, SearchClearReportsTheEmptyTextOnce)
{
    DuruvavSearchField field(QStringLiteral("Rechercher"));
    field.show();
    QStringList reports;
    QObject watching; // the slot's context: gone before `reports`
    QObject::connect(&field, &DuruvavSearchField::changed, &watching,
                     [&](const QString &t) { reports.append(t); });
    EXPECT_FALSE(field.clearButton()->isVisible());
    QTest::keyClicks(field.input(), QStringLiteral("ab"));
    EXPECT_TRUE(field.clearButton()->isVisible());
    reports.clear();
    QTest::mouseClick(field.clearButton(), Qt::LeftButton);
    EXPECT_EQ(reports, QStringList{QString()});
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_FALSE(field.clearButton()->isVisible());
    EXPECT_EQ(field.findChild<DuruvavSearchInput *>(), field.input());
}

TEST(DesktopKitTest, ChoicesReportTheTappedValue)
{
    DuruvavSegmented segmented({{QStringLiteral("day"), QStringLiteral("Jour")},
                                {QStringLiteral("week"), QStringLiteral("Semaine")}},
                               QStringLiteral("day"));
    segmented.show();
    QStringList reports;
    QObject watching; // the slot's context: gone before `reports`
    QObject::connect(&segmented, &DuruvavChoiceRow::changed, &watching,
                     [&](const QString &v) { reports.append(v); });
    QTest::mouseClick(segmented.buttonFor(QStringLiteral("week")), Qt::LeftButton);
    EXPECT_EQ(reports, QStringList{QStringLiteral("week")});
    EXPECT_EQ(segmented.selected(), "day");
    segmented.setSelected(QStringLiteral("week"));
    EXPECT_TRUE(segmented.buttonFor(QStringLiteral("week"))->isChecked());
    EXPECT_FALSE(segmented.buttonFor(QStringLiteral("day"))->isChecked());
}
