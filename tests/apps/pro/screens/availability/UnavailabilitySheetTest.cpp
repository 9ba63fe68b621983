/*
 * Drives the unavailability sheet against the test database, as an owner and as a staff member. It
 * checks which rows reach public.unavailabilities, how salon rules close and reopen days in the
 * owner's opening hours, how refused writes and failed set-ups are shown, and that an older read
 * answering late cannot overwrite a newer one. Helpers read the stored rules back as one text line
 * each. Two coroutine sources replace the sheet's set-up and rule reads, so failures and the order
 * of answers can be scripted. Tests wait for the sheet to settle before asserting, since its loads
 * run on the event loop.
 */
#include "apps/pro/screens/availability/UnavailabilitySheet.h"

#include "apps/pro/screens/availability/RuleDialog.h"
#include "apps/pro/screens/availability/RuleRow.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/RefusedHours.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QCoroSignal>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;
using app::availability::RuleDialog;
using app::availability::UnavailabilitySheet;
using test::AppHarness;
using test::TestAccount;

namespace {

// The rules of a planning as stored: "type scope days full_day start_time end_time" lines.
QStringList rulesOf(const QString &proId)
{
    // Each rule becomes one space-joined line, in order of creation, with '-' for null columns and
    // full_day printed as t or f. For example, a salon weekend rule reads `recurring shop
    // ["saturday", "sunday"] t - -`.
    const server::DbResult result = test::TestDatabase::instance().exec(
        QStringLiteral(
            "select concat_ws(' ', type, coalesce(scope, '-'), coalesce(days::text, '-'), "
            "full_day, coalesce(start_time, '-'), coalesce(end_time, '-')) from "
            "public.unavailabilities where pro_id = $1 order by created_at"),
        {proId});
    QStringList lines;
    for (const server::DbRow &row : result.rows())
        lines.append(row.value(0).value_or(QString()));
    return lines;
}

bool closedDay(const QString &id, const QString &day)
{
    // A day with no opening_hours entry, or a pro with no hours at all, counts as open: the
    // missing flag coalesces to false.
    const server::DbResult result = test::TestDatabase::instance().exec(
        QStringLiteral("select coalesce((opening_hours -> $2 ->> 'closed')::boolean, false)::text "
                       "from public.professionals where id = $1"),
        {id, day});
    return result.rows().value(0).value(0).value_or(QString()) == QStringLiteral("true");
}

QCoro::Task<UnavailabilitySheet::Setup> failingSetup(bool fail, shared::RoleInfo role)
{
    // Throwing inside the coroutine makes the awaiting sheet see a failed set-up. Otherwise the
    // setup carries only the given role.
    if (fail)
        throw std::runtime_error("role read failed");
    UnavailabilitySheet::Setup setup;
    setup.role = role;
    co_return setup;
}

// A list of one rule named `label`, answered once `gate` (when given) is triggered.
QCoro::Task<QVariantList> heldRules(QString label, shared::RuleKind kind, QPointer<QAction> gate,
                                    int *delivered)
{
    // With a live gate, the answer waits until the action is triggered; a null QPointer answers at
    // once.
    if (gate)
        co_await qCoro(gate.data(), &QAction::triggered);
    // Counted when the answer is made, so a test can wait until held reads have come back.
    ++*delivered;
    // The rule's id is the label, which the tests set to the call number, so the rule on screen
    // tells which read won.
    QVariantMap rule{{"id", label}, {"fullDay", true}};
    if (kind == shared::RuleKind::Punctual) {
        rule.insert("type", "punctual");
        rule.insert("startDate", "2030-03-04");
    } else {
        rule.insert("type", "recurring");
        rule.insert("days", QStringList{"monday"});
    }
    co_return QVariantList{rule};
}

class UnavailabilitySheetTest : public test::SheetTestWindow {
protected:
    UnavailabilitySheetTest()
        : SheetTestWindow("unavailability")
    {
    }

    // Waits until both the set-up and the first list reads are over. A timeout fails the test, but
    // the sheet is still returned.
    UnavailabilitySheet *openSheet()
    {
        UnavailabilitySheet *sheet = UnavailabilitySheet::open(&window);
        EXPECT_TRUE(
            AppHarness::waitUntil([sheet] { return sheet->isReady() && !sheet->isLoading(); }));
        return sheet;
    }

    // Returns false when the sheet is still loading at the end of the wait, so callers can assert
    // on the result.
    bool settled(UnavailabilitySheet *sheet)
    {
        return AppHarness::waitUntil([sheet] { return !sheet->isLoading(); });
    }

    QString snackBar() const
    {
        ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
        return bar ? bar->text() : QString();
    }
};

} // namespace

// The owner closes the salon's weekends: the rule is stored for the salon and the hours close
// Saturday and Sunday (a default week is made); deleting it opens them again.
TEST_F(UnavailabilitySheetTest, SalonWeekendsCloseAndReopenTheHours)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    UnavailabilitySheet *sheet = openSheet();
    // The owner has no employees, so exactly two chips exist, and the second one is the salon
    // target.
    ASSERT_EQ(sheet->targetChips().size(), 2) << "my planning and the salon, no employee";
    QTest::mouseClick(sheet->targetChips().at(1), Qt::LeftButton);
    EXPECT_EQ(sheet->target(), shared::UnavailabilityTarget::salon());
    ASSERT_TRUE(settled(sheet));

    test::await(sheet->blockWeekends());
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->recurringRules().size() == 1; }));
    // Both weekend days are stored as one shop-scoped, whole-day row.
    EXPECT_EQ(rulesOf(owner.id), QStringList{"recurring shop [\"saturday\", \"sunday\"] t - -"});
    // Saving a salon rule also writes opening_hours, making a default week with Saturday and
    // Sunday closed; Monday stays open.
    EXPECT_TRUE(closedDay(owner.id, "saturday"));
    EXPECT_TRUE(closedDay(owner.id, "sunday"));
    EXPECT_FALSE(closedDay(owner.id, "monday"));

    // Deleting the rule removes its row and reopens both days in the hours.
    test::await(sheet->deleteRule(sheet->recurringRules().first().toMap()));
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->recurringRules().isEmpty(); }));
    EXPECT_TRUE(rulesOf(owner.id).isEmpty());
    EXPECT_FALSE(closedDay(owner.id, "saturday"));
    EXPECT_FALSE(closedDay(owner.id, "sunday"));
}

// A staff member sees no target chips and writes only personal rules under their own id; a
// "shop" row under their id is not theirs to see.
TEST_F(UnavailabilitySheetTest, AStaffMemberEditsOnlyTheirOwnPlanning)
{
    const TestAccount owner = app.createPro();
    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Fanta"));
    auto &db = test::TestDatabase::instance();
    db.exec(QStringLiteral("update public.professionals set role = 'employee', salon_id = $2 "
                           "where id = $1"),
            {staff.id, owner.id});
    // A shop-scoped row stored under the staff id, which the sheet must not list for them.
    db.exec(QStringLiteral("insert into public.unavailabilities (pro_id, type, scope, days, "
                           "full_day) values ($1, 'recurring', 'shop', '[\"friday\"]', true)"),
            {staff.id});
    app.signIn(staff);
    UnavailabilitySheet *sheet = openSheet();
    EXPECT_TRUE(sheet->targetChips().isEmpty());
    EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("targetChips"))->isVisibleTo(sheet));
    EXPECT_TRUE(sheet->recurringRules().isEmpty()) << "the shop row is not shown";

    // Selecting the salon as staff is ignored, and the target stays on the member's own planning.
    sheet->selectTarget(shared::UnavailabilityTarget::salon());
    EXPECT_EQ(sheet->target(), shared::UnavailabilityTarget::myPlanning()) << "refused";

    test::await(sheet->blockMondays());
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->recurringRules().size() == 1; }));
    EXPECT_EQ(rulesOf(staff.id).last(), QStringLiteral("recurring personal [\"monday\"] t - -"));
    // The member's Monday rule is personal: it leaves the owner's hours and the owner's rules
    // untouched.
    EXPECT_FALSE(closedDay(owner.id, "monday"));
    EXPECT_TRUE(rulesOf(owner.id).isEmpty());
}

// The custom dialog stores a whole-day rule with null times and a window as "HH:mm"; an
// inverted window is refused in the dialog, which stays open.
TEST_F(UnavailabilitySheetTest, CustomRulesAsStoredAndInvertedWindowsRefused)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    UnavailabilitySheet *sheet = openSheet();

    sheet->showCustomRecurring();
    RuleDialog *dialog = openLayer<RuleDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "no day yet";
    // Friday is tapped before Tuesday, and the stored days keep that tap order rather than week
    // order.
    QTest::mouseClick(dialog->dayPills().at(4), Qt::LeftButton);
    QTest::mouseClick(dialog->dayPills().at(1), Qt::LeftButton);
    EXPECT_EQ(dialog->draft().days, (QStringList{"friday", "tuesday"})) << "the order of taps";
    test::await(dialog->save());
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<RuleDialog>(); }));
    EXPECT_EQ(rulesOf(owner.id), QStringList{"recurring personal [\"friday\", \"tuesday\"] t - -"});

    sheet->showCustomRecurring();
    dialog = openLayer<RuleDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->dayPills().at(0), Qt::LeftButton);
    // Turning the full-day switch off requires both times before the save button is enabled.
    QTest::mouseClick(dialog->fullDaySwitch(), Qt::LeftButton);
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "times missing";
    pickTime(dialog->startTimeTile(), QTime(12, 0),
             [dialog] { return dialog->draft().startTime == QTime(12, 0); });
    pickTime(dialog->endTimeTile(), QTime(9, 30),
             [dialog] { return dialog->draft().endTime == QTime(9, 30); });
    // Start 12:00 with end 09:30 is an inverted window. The dialog refuses it, shows the error and
    // stays open, so only the first rule exists.
    test::await(dialog->save());
    EXPECT_EQ(dialog->errorText(),
              QStringLiteral("L'heure de fin doit être après l'heure de début."));
    EXPECT_EQ(openLayer<RuleDialog>(), dialog) << "still open";
    EXPECT_EQ(rulesOf(owner.id).size(), 1);

    // Only the end time is moved. The window 12:00 to 13:45 is stored as HH:mm text with full_day
    // false.
    pickTime(dialog->endTimeTile(), QTime(13, 45),
             [dialog] { return dialog->draft().endTime == QTime(13, 45); });
    test::await(dialog->save());
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<RuleDialog>(); }));
    EXPECT_EQ(rulesOf(owner.id).last(),
              QStringLiteral("recurring personal [\"monday\"] f 12:00 13:45"));
}

// A write the backend refuses is shown, the salon's rule is taken back, and the lists read
// again: rules and hours stay in step.
TEST_F(UnavailabilitySheetTest, ARefusedWriteIsShownAndLeavesRulesAndHoursInStep)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    // With the owner's hours refused, the salon Monday rule cannot be saved. The snack bar shows
    // the permission text, and no rule row is left behind to disagree with the hours.
    test::refuseHoursOf(owner.id);
    UnavailabilitySheet *sheet = openSheet();
    sheet->selectTarget(shared::UnavailabilityTarget::salon());
    ASSERT_TRUE(settled(sheet));
    test::await(sheet->blockMondays());
    EXPECT_EQ(snackBar(), QStringLiteral("Permission refusée : votre compte n'a pas le droit de "
                                         "faire cette modification."));
    ASSERT_TRUE(settled(sheet));
    EXPECT_TRUE(sheet->recurringRules().isEmpty());
    EXPECT_TRUE(rulesOf(owner.id).isEmpty());
}

// A failed role read shows the failure with a retry instead of loading for ever.
TEST_F(UnavailabilitySheetTest, AFailedSetUpOffersARetry)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    int calls = 0;
    const shared::RoleInfo role{true, owner.id, "owner", owner.id};
    UnavailabilitySheet::Source source;
    // The first set-up call throws and later ones succeed. The sheet therefore opens on an error
    // with a retry button, and pressing retry loads it.
    source.setup = [&calls, role] { return failingSetup(calls++ == 0, role); };
    UnavailabilitySheet *sheet = UnavailabilitySheet::open(&window, source);
    auto *retry = sheet->findChild<QPushButton *>(QStringLiteral("errorRetryButton"));
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(sheet->isReady());
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->isReady() && !sheet->isLoading(); }));
    EXPECT_EQ(sheet->targetChips().size(), 2);
}

// Of two reloads of the same lists, the one started last decides, even when the older one
// answers after it.
TEST_F(UnavailabilitySheetTest, AnOlderReadAnsweringLastIsDropped)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    const shared::RoleInfo role{true, owner.id, "owner", owner.id};
    QAction gate;
    int calls = 0;
    int delivered = 0;
    UnavailabilitySheet::Source source;
    source.setup = [role] { return failingSetup(false, role); };
    // Each list read gets the next call number: calls 1 and 2 are the opening load, 3 and 4 belong
    // to the first reselect, and 5 and 6 to the second reselect.
    source.rules = [&](shared::RoleInfo, shared::UnavailabilityTarget, shared::RuleKind kind) {
        const int call = ++calls;
        const bool held = call == 3 || call == 4; // the second reload of both lists
        return heldRules(QString::number(call), kind, held ? &gate : nullptr, &delivered);
    };
    UnavailabilitySheet *sheet = UnavailabilitySheet::open(&window, source);
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->isReady() && !sheet->isLoading(); }));
    sheet->selectTarget(shared::UnavailabilityTarget::myPlanning()); // held
    sheet->selectTarget(shared::UnavailabilityTarget::myPlanning()); // answered at once
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
    // Six reads have started, two lists for each of the three loads, while reads 3 and 4 are still
    // pending.
    ASSERT_EQ(calls, 6);
    const auto shownIds = [sheet] {
        return QStringList{sheet->punctualRules().value(0).toMap().value("id").toString(),
                           sheet->recurringRules().value(0).toMap().value("id").toString()};
    };
    // The newest reads, 5 and 6, are shown. Within each load the punctual list is read before the
    // recurring one.
    EXPECT_EQ(shownIds(), (QStringList{"5", "6"}));

    gate.trigger(); // the older reads answer now
    // Releasing the gate lets both held reads answer; delivered reaching 6 means reads 3 and 4
    // have returned.
    ASSERT_TRUE(AppHarness::waitUntil([&delivered] { return delivered == 6; }));
    QCoreApplication::processEvents();
    // The late answers are dropped, so the ids stay those of the last load.
    EXPECT_EQ(shownIds(), (QStringList{"5", "6"}));
}
