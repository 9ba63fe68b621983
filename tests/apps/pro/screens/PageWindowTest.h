#pragma once

// A shown window with a navigator over the overlay layer and a blank first page, the
// application on the real gateway, and the texts of the snack bars shown in it. Pages are
// pushed onto `navigator`; dialog answers set by a test are forgotten when it ends.
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/support/AppHarness.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace brisq::test {

class PageWindowTest : public ::testing::Test {
protected:
    PageWindowTest()
    {
        window.resize(1000, 900);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        navigator = new ui::Navigator(&window);
        column->addWidget(navigator);
        ui::OverlayHost::install(&window);
        window.show();
        [[maybe_unused]] QCoro::Task<QVariant> base = navigator->pushPage(new QWidget);
        QObject::connect(ui::OverlayHost::rootOf(&window)->snackBars(), &ui::SnackBarQueue::shown,
                         &window, [this](const QString &text) { snacks.append(text); });
    }

    ~PageWindowTest() override { ui::DialogTestHooks::reset(); }

    AppHarness app;
    QWidget window;
    ui::Navigator *navigator = nullptr;
    QStringList snacks;
};

} // namespace brisq::test
