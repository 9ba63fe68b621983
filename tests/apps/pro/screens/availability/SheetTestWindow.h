#pragma once

// What the availability sheet tests share: the application on the real gateway, a window that
// is an overlay area for the sheets and dialogs, and the time wheel answered as a user would.
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/utils/WheelPicker.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "tests/support/AppHarness.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace brisq::test {

class SheetTestWindow : public ::testing::Test {
protected:
    // tourId: the sheet's own tour, marked seen so that it does not cover the sheet.
    explicit SheetTestWindow(const char *tourId)
    {
        app::TourProgress::markTourSeen(QString::fromLatin1(tourId));
        window.resize(1000, 800);
        ui::OverlayHost::install(&window);
        window.show();
    }

    // The widget of that type whose layer is still open (a finished one is deleted later).
    template <typename T> T *openLayer() const
    {
        for (T *widget : window.findChildren<T *>()) {
            if (ui::Layer *layer = ui::Layer::of(widget); layer && !layer->isFinished())
                return widget;
        }
        return nullptr;
    }

    // Taps the tile, answers the time wheel with that time and waits until the screen has
    // taken it (`taken`).
    void pickTime(QAbstractButton *tile, QTime time, const std::function<bool()> &taken)
    {
        // A tile made by the last render is shown by the next turn of the event loop. The
        // press and the release are delivered at the tile's place in the window, with the
        // event loop turning between them: a layout still pending (the error line just shown
        // or changed) would move the tile under the release, and the tap would be lost. So the
        // window is laid out first, and the tap waits until the tile is what lies under it.
        ASSERT_TRUE(AppHarness::waitUntil([this, tile] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!tile->isVisible())
                return false;
            QWidget *under = window.childAt(tile->mapTo(&window, tile->rect().center()));
            return under && (under == tile || tile->isAncestorOf(under));
        }));
        QTest::mouseClick(tile, Qt::LeftButton);
        ASSERT_TRUE(AppHarness::waitUntil([this] { return openLayer<app::TimeWheelDialog>(); }));
        app::TimeWheelDialog *dialog = openLayer<app::TimeWheelDialog>();
        dialog->hourWheel()->setSelectedIndex(time.hour());
        dialog->minuteWheel()->setSelectedIndex(time.minute());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<app::TimeWheelDialog>(); }));
        ASSERT_TRUE(AppHarness::waitUntil(taken));
    }

    AppHarness app;
    QWidget window;
};

} // namespace brisq::test
