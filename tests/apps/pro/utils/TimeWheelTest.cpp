/*
 * Tests the scrolling wheel behind the time picker and the dialog built from two such wheels. The
 * first two tests check the static snapIndex rounding and then drive a live wheel with the mouse
 * and keys. The dialog tests open pickTimeWheel, find the dialog through its still-open layer, act
 * on it, and await the returned task. That task yields a time on OK and nothing on cancel or
 * dismiss. The "ci" market is set first so the labels read in French.
 */
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/utils/WheelPicker.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "tests/support/Async.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using brisq::app::WheelPicker;

TEST(TimeWheelTest, AWheelComesToRestOnTheNearestItem)
{
    struct Case {
        double offset;
        int count;
        int index;
    };
    // These cases hold with items 40 pixels apart, rounded to the nearest and clamped: 19.9/40
    // stays 0, 20/40 = 0.5 goes to 1, and 61/40 = 1.525 gives 2. -35 and 5000 clamp to 0 and 23,
    // and 2390/40 = 59.75 rounds to 60, which clamps to the last of 60 items, 59.
    const Case cases[] = {
        {0, 24, 0},     {19.9, 24, 0},          {20, 24, 1}, {61, 24, 2}, {-35, 24, 0},
        {5000, 24, 23}, {59 * 40 + 30, 60, 59},
    };
    for (const Case &k : cases)
        EXPECT_EQ(WheelPicker::snapIndex(k.offset, WheelPicker::kItemExtent, k.count), k.index)
            << k.offset;
}

TEST(TimeWheelTest, DraggingAWheelSnapsToAnItem)
{
    // The wheel starts on item 5, as the expected 7 after a two-item drag shows; 64 pixels up is
    // 1.6 items of 40, which rounds to 2.
    WheelPicker wheel(24, 5);
    wheel.resize(60, 170);
    wheel.show();
    // Dragged up by 1.6 items: it settles 2 items further, exactly on the item.
    const QPoint start(30, 85);
    QTest::mousePress(&wheel, Qt::LeftButton, {}, start);
    QTest::mouseMove(&wheel, start + QPoint(0, -30));
    QTest::mouseMove(&wheel, start + QPoint(0, -64));
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, start + QPoint(0, -64));
    EXPECT_EQ(wheel.selectedIndex(), 7);
    // The offset is an exact multiple of the extent, so the wheel has settled on the item rather
    // than stopping between two.
    EXPECT_DOUBLE_EQ(wheel.offset(), 7 * WheelPicker::kItemExtent);
    // Keys and the ends of the list.
    QTest::keyClick(&wheel, Qt::Key_End);
    EXPECT_EQ(wheel.selectedIndex(), 23);
    QTest::keyClick(&wheel, Qt::Key_Down);
    // Down on the last item keeps 23: the list ends there and does not wrap to the top.
    EXPECT_EQ(wheel.selectedIndex(), 23);
}

class TimeWheelDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        window.resize(600, 500);
        ui::OverlayHost::install(&window);
        window.show();
    }

    app::TimeWheelDialog *openDialog() const
    {
        // The one whose layer is still open (a finished dialog is deleted later).
        for (auto *dialog : window.findChildren<app::TimeWheelDialog *>()) {
            if (ui::Layer *layer = ui::Layer::of(dialog); layer && !layer->isFinished())
                return dialog;
        }
        return nullptr;
    }

    QWidget window;
};

TEST_F(TimeWheelDialogTest, OkReturnsTheWheelsTime)
{
    // The dialog is already in the window when the call returns, so openDialog can find it before
    // the task is awaited.
    auto picked = app::pickTimeWheel(&window, QTime(23, 59));
    app::TimeWheelDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->minuteCount(), 60);
    EXPECT_EQ(dialog->hourWheel()->labelAt(dialog->hourWheel()->selectedIndex()), "23");
    EXPECT_EQ(dialog->minuteWheel()->labelAt(dialog->minuteWheel()->selectedIndex()), "59");
    // Hour labels are zero-padded to two digits.
    EXPECT_EQ(dialog->hourWheel()->labelAt(7), "07");
    EXPECT_EQ(dialog->cancelButton()->text(), "Annuler");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(picked)), QTime(23, 59));

    auto turned = app::pickTimeWheel(&window, QTime(8, 0));
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Down moves the hour from 8 to 9; the minute is set directly, giving 09:45.
    QTest::keyClick(dialog->hourWheel(), Qt::Key_Down);
    dialog->minuteWheel()->setSelectedIndex(45);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(turned)), QTime(9, 45));
}

TEST_F(TimeWheelDialogTest, CancelAndDismissGiveNoTime)
{
    auto cancelled = app::pickTimeWheel(&window, QTime(10, 30));
    app::TimeWheelDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(cancelled)), std::nullopt);

    auto dismissed = app::pickTimeWheel(&window, QTime(10, 30));
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Closes the layer without either button being pressed, which must also yield no time.
    ui::Layer::of(dialog)->requestDismiss();
    EXPECT_EQ(test::await(std::move(dismissed)), std::nullopt);
}
