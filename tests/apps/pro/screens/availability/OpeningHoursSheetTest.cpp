#include "apps/pro/screens/availability/OpeningHoursSheet.h"

#include "apps/pro/screens/availability/OpeningHoursDayPanel.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/RefusedHours.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;
using app::availability::OpeningHoursDayPanel;
using app::availability::OpeningHoursSheet;
using test::AppHarness;
using test::TestAccount;

namespace {

QVariant hoursOf(const QString &id)
{
    const server::DbResult result = test::TestDatabase::instance().exec(
        QStringLiteral("select opening_hours::text from public.professionals where id = $1"), {id});
    const server::DbValue text = result.rows().value(0).value(0);
    return text ? QJsonDocument::fromJson(text->toUtf8()).toVariant() : QVariant();
}

QStringList closuresOf(const QString &id)
{
    const server::DbResult result = test::TestDatabase::instance().exec(
        QStringLiteral("select days::text from public.unavailabilities where pro_id = $1 and "
                       "scope = 'shop' and full_day and type = 'recurring' order by days::text"),
        {id});
    QStringList days;
    for (const server::DbRow &row : result.rows())
        days.append(row.value(0).value_or(QString()));
    return days;
}

// The first load fails as a lost network would; later ones give the owner's default week.
QCoro::Task<OpeningHoursSheet::Loaded> scriptedLoad(bool fail, QString ownerId)
{
    if (fail)
        throw std::runtime_error("network down");
    OpeningHoursSheet::Loaded loaded;
    loaded.role = {true, ownerId, "owner", ownerId};
    loaded.week = shared::weekFromMap(QVariant());
    co_return loaded;
}

class OpeningHoursSheetTest : public test::SheetTestWindow {
protected:
    OpeningHoursSheetTest()
        : SheetTestWindow("openingHours")
    {
    }

    // The sheet opened as the workspace opens it, once its load has ended.
    OpeningHoursSheet *openSheet()
    {
        OpeningHoursSheet *sheet = OpeningHoursSheet::open(&window);
        EXPECT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isBusy(); }));
        return sheet;
    }
};

} // namespace

// Closing Saturday and Sunday and saving stores the week, mirrors the two closed days as one
// rule each and closes the sheet.
TEST_F(OpeningHoursSheetTest, SavingStoresTheWeekAndItsClosures)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    OpeningHoursSheet *sheet = openSheet();
    ASSERT_TRUE(sheet->isLoaded());
    EXPECT_FALSE(sheet->isDirty());
    EXPECT_TRUE(sheet->saveButton()->isEnabled());

    QTest::mouseClick(sheet->dayPanel(5)->openSwitch(), Qt::LeftButton);
    QTest::mouseClick(sheet->dayPanel(6)->openSwitch(), Qt::LeftButton);
    EXPECT_TRUE(sheet->isDirty());
    EXPECT_EQ(sheet->dayPanel(6)->summaryLabel()->text(), QStringLiteral("Fermé"));

    QPointer<OpeningHoursSheet> alive(sheet);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return !alive || !ui::Layer::of(alive) || ui::Layer::of(alive)->isFinished(); }));
    const QVariantMap stored = hoursOf(owner.id).toMap();
    EXPECT_EQ(stored.size(), 7);
    EXPECT_EQ(stored.value("saturday").toMap().value("closed"), true);
    EXPECT_EQ(stored.value("monday").toMap().value("closed"), false);
    EXPECT_EQ(closuresOf(owner.id), (QStringList{"[\"saturday\"]", "[\"sunday\"]"}));
}

// The first failing check is shown and nothing is written; a fixed week then saves.
TEST_F(OpeningHoursSheetTest, AFailingCheckWritesNothing)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    OpeningHoursSheet *sheet = openSheet();
    sheet->setExpanded(1, true);
    OpeningHoursDayPanel *tuesday = sheet->dayPanel(1);
    ASSERT_NE(tuesday->closingTile(), nullptr);
    pickTime(tuesday->closingTile(), QTime(9, 0),
             [tuesday] { return tuesday->closingTile()->value() == QStringLiteral("09:00"); });
    EXPECT_EQ(tuesday->closingTile()->value(), QStringLiteral("09:00"));
    // Told at once, and the day stays open as typed.
    EXPECT_EQ(sheet->errorText(),
              QStringLiteral("Mardi : l'heure de fermeture doit être après l'ouverture"));
    EXPECT_TRUE(tuesday->openSwitch()->value());
    EXPECT_EQ(tuesday->summaryLabel()->text(), QString::fromUtf8("09:00 – 09:00"));

    test::await(sheet->saveHours());
    EXPECT_EQ(sheet->errorText(),
              QStringLiteral("Mardi : l'heure de fermeture doit être après l'ouverture"));
    EXPECT_FALSE(sheet->isBusy());
    EXPECT_TRUE(hoursOf(owner.id).isNull()) << "nothing written";
    EXPECT_TRUE(closuresOf(owner.id).isEmpty());

    pickTime(tuesday->closingTile(), QTime(18, 0),
             [tuesday] { return tuesday->closingTile()->value() == QStringLiteral("18:00"); });
    EXPECT_TRUE(sheet->errorText().isEmpty()) << "fixed: the message goes";
}

// A day at fault is not copied to the other open days: its message is told and the week stays
// as it was; once right, the day is copied and that is said.
TEST_F(OpeningHoursSheetTest, OnlyARightDayIsAppliedToTheOtherOpenDays)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    QStringList snacks;
    QObject noting; // the window outlives this body: the slot goes before `snacks`
    QObject::connect(ui::OverlayHost::rootOf(&window)->snackBars(), &ui::SnackBarQueue::shown,
                     &noting, [&snacks](const QString &text) { snacks.append(text); });
    OpeningHoursSheet *sheet = openSheet();
    sheet->setExpanded(0, true);
    OpeningHoursDayPanel *monday = sheet->dayPanel(0);
    const QString tuesdayBefore = sheet->dayPanel(1)->summaryLabel()->text();
    pickTime(monday->closingTile(), QTime(7, 0),
             [monday] { return monday->closingTile()->value() == QStringLiteral("07:00"); });
    const QString mondayFault = QStringLiteral("Lundi : l'heure de fermeture doit être après l'ouverture");
    ASSERT_EQ(sheet->errorText(), mondayFault);
    QTest::mouseClick(monday->applyButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->errorText(), mondayFault);
    EXPECT_EQ(sheet->dayPanel(1)->summaryLabel()->text(), tuesdayBefore);
    EXPECT_EQ(shared::firstWeekFault(sheet->week())->dayIndex, 0) << "only Monday is at fault";
    QCoreApplication::processEvents();
    EXPECT_TRUE(snacks.isEmpty()) << snacks.join('|').toStdString();

    pickTime(monday->closingTile(), QTime(17, 0),
             [monday] { return monday->closingTile()->value() == QStringLiteral("17:00"); });
    EXPECT_TRUE(sheet->errorText().isEmpty());
    QTest::mouseClick(monday->applyButton(), Qt::LeftButton);
    EXPECT_EQ(shared::dayOf(sheet->week(), shared::weekdayKeys[1]).closeMinutes(), 17 * 60);
    EXPECT_TRUE(AppHarness::waitUntil([&snacks] { return snacks.size() == 1; }));
}

// After a failed load there is nothing whole to save: the button stays off and a save writes
// nothing, so the salon's other days and closures survive; a retry that loads enables it.
TEST_F(OpeningHoursSheetTest, NoSaveBeforeTheWeekHasLoaded)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.unavailabilities (pro_id, type, scope, days, full_day) "
                       "values ($1, 'recurring', 'shop', '[\"sunday\"]', true)"),
        {owner.id});
    int calls = 0;
    auto *sheet =
        new OpeningHoursSheet([&calls, id = owner.id] { return scriptedLoad(calls++ == 0, id); });
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(&window).showSheet(sheet);
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isBusy(); }));
    EXPECT_FALSE(sheet->isLoaded());
    // Worded for the person; the failure's own text went to the log.
    EXPECT_EQ(sheet->errorText(),
              QStringLiteral("Erreur : une erreur inattendue est survenue. Réessayez."));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    test::await(sheet->saveHours());
    EXPECT_TRUE(hoursOf(owner.id).isNull());
    EXPECT_EQ(closuresOf(owner.id), QStringList{"[\"sunday\"]"});

    auto *retry = sheet->findChild<QPushButton *>(QStringLiteral("errorRetryButton"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->isLoaded(); }));
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_TRUE(sheet->errorText().isEmpty());
}

// A refused update is worded as a refused permission, and nothing else is written.
TEST_F(OpeningHoursSheetTest, ARefusedUpdateSaysThePermissionWasRefused)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    test::refuseHoursOf(owner.id);
    OpeningHoursSheet *sheet = openSheet();
    QTest::mouseClick(sheet->dayPanel(6)->openSwitch(), Qt::LeftButton);
    test::await(sheet->saveHours());
    EXPECT_EQ(sheet->errorText(), QStringLiteral("Permission refusée : votre compte n'a pas le "
                                                 "droit de faire cette modification."));
    EXPECT_TRUE(closuresOf(owner.id).isEmpty());
    EXPECT_TRUE(sheet->saveButton()->isEnabled()) << "the pro may try again";
}

// A staff member's hours are read by nobody: the sheet says the hours are the owner's and
// offers no editor.
TEST_F(OpeningHoursSheetTest, AStaffMemberIsToldTheHoursAreTheOwners)
{
    const TestAccount owner = app.createPro();
    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Fanta"));
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $2 where "
                       "id = $1"),
        {staff.id, owner.id});
    app.signIn(staff);
    OpeningHoursSheet *sheet = openSheet();
    ASSERT_TRUE(sheet->isLoaded());
    EXPECT_EQ(sheet->dayPanel(0), nullptr);
    EXPECT_NE(sheet->findChild<QWidget *>(QStringLiteral("ownerOnlyNote")), nullptr);
    EXPECT_FALSE(sheet->saveButton()->isVisibleTo(sheet));
    test::await(sheet->saveHours());
    EXPECT_TRUE(hoursOf(staff.id).isNull());
    EXPECT_TRUE(closuresOf(staff.id).isEmpty());
}
