// The date pickers that offer no day gone by count from the salon's today, whatever the
// machine's zone and its own clock say. The application's clock reads 03:00 UTC two days ago:
// that day in Abidjan (a Côte d'Ivoire salon), still the evening before on a machine set to
// Los Angeles, and the machine's own clock is on another day again.
#include "apps/pro/screens/appointment_card/NextSessionInviteSheet.h"
#include "apps/pro/screens/availability/RuleDialog.h"
#include "apps/pro/screens/profile/BookingHorizonSheet.h"
#include "apps/pro/screens/relation/ExclusiveSlotForm.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/AppHarness.h"

#include <QAbstractButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brisq;
using test::AppHarness;

namespace {

void pressNamed(QWidget *window, const char *name)
{
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

QCoro::Task<bool> noSave(shared::RuleDraft)
{
    co_return false;
}

QCoro::Task<bool> mayManageDeposits()
{
    co_return true;
}

QCoro::Task<QStringList> noGroups()
{
    co_return QStringList();
}

// A widget that asks for a day, opened in the window, and how it is asked.
struct DatePickerCase {
    const char *name;
    int firstDayOffset; // the first day offered, from the salon's today
    std::function<void(QWidget *window)> openPicker;
};

const DatePickerCase datePickerCases[] = {
    {"next session invitation", 1,
     [](QWidget *window) {
         [[maybe_unused]] QCoro::Task<QVariant> shown =
             ui::Presenter(window).showSheet(new app::NextSessionInviteSheet(2, 4, 60));
         pressNamed(window, "nextSessionInviteDate");
     }},
    {"unavailability's start date", 0,
     [](QWidget *window) {
         auto *dialog = new app::availability::RuleDialog(false, QStringLiteral("Awa"), &noSave);
         [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(window).showDialog(dialog);
         dialog->startDateTile()->click();
     }},
    {"promotion's end", 0,
     [](QWidget *window) {
         app::services::ServiceFormSheet::open(window, {}, {}, {&mayManageDeposits, &noGroups});
         pressNamed(window, "promotionEndTile");
     }},
    {"exclusive slot's day", 0,
     [](QWidget *window) {
         auto *form = new app::relation::ExclusiveSlotForm(nullptr, {}, window);
         form->show();
         pressNamed(window, "relationSlotDay");
     }},
    {"booking horizon", 0,
     [](QWidget *window) {
         [[maybe_unused]] QCoro::Task<std::optional<app::profile::BookingHorizonSheet::Horizon>>
             shown = app::profile::BookingHorizonSheet::open(window, std::nullopt);
         pressNamed(window, "horizonPickDate");
     }},
};

TEST(SalonTodayPickers, NoPickerOffersADayGoneAtTheSalon)
{
    AppHarness app; // a Côte d'Ivoire market: the salon's clock is on UTC
    const QDate salonToday = QDateTime::currentDateTimeUtc().date().addDays(-2);
    backend::testkit::ManualClock clock(QDateTime(salonToday, QTime(3, 0), Qt::UTC));
    backend::Clock::setInstance(&clock);
    const auto restoreClock = qScopeGuard([] { backend::Clock::setInstance(nullptr); });
    const test::ScopedMachineZone losAngeles("America/Los_Angeles");

    for (const DatePickerCase &picker : datePickerCases) {
        SCOPED_TRACE(picker.name);
        const auto window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        ui::OverlayHost::install(window.get());
        window->show();
        picker.openPicker(window.get());
        app::DatePickerDialog *dialog = nullptr;
        ASSERT_TRUE(AppHarness::waitUntil(
            [&] { return (dialog = window->findChild<app::DatePickerDialog *>()) != nullptr; }));
        const QDate first = salonToday.addDays(picker.firstDayOffset);
        EXPECT_FALSE(dialog->calendar()->isPickable(first.addDays(-1)));
        EXPECT_TRUE(dialog->calendar()->isPickable(first));
    }
}

} // namespace
