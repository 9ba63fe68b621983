// The profile section on the real backend: the entries each role gets on the tab and on the
// desktop page, a first read that fails, the desktop table's group column, the booking horizon
// sheet, the password change and the account deletion.
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/screens/profile/AccountDeletion.h"
#include "apps/pro/screens/profile/BookingHorizonSheet.h"
#include "apps/pro/screens/profile/ChangePasswordDialog.h"
#include "apps/pro/screens/profile/DesktopServicesTable.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/screens/profile/SettingRow.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/launcher/MemoryUrlLauncher.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/profile/ProfileSummary.h"
#include "tests/apps/pro/screens/profile/ProfilePageFixture.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

using namespace brisq;
using app::profile::BookingHorizonSheet;
using app::profile::ChangePasswordDialog;
using app::profile::DesktopServicesTable;
using app::profile::ProfileScreen;
using test::AppHarness;
using test::TestAccount;

namespace {

template <typename T> T *openLayer(QWidget &window)
{
    for (T *widget : window.findChildren<T *>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

class ProfileScreenTest : public test::ProfilePageTest {
protected:
    ProfileScreenTest()
    {
        pro = app.createPro();
        app.signIn(pro);
    }

    void setRole(const QVariant &role)
    {
        test::TestDatabase::instance().exec(
            QStringLiteral("update public.professionals set role = $2 where id = $1"), {pro.id, role});
    }

    // The section pushed on the tab's or the desktop page's layout.
    ProfileScreen *push(bool desktop, ProfileScreen::Sources sources = {})
    {
        auto *screen = new ProfileScreen(std::move(sources));
        QWidget *page = desktop ? static_cast<QWidget *>(new app::DuruvavLayout(screen)) : screen;
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(page);
        return screen;
    }

    ProfileScreen *open(bool desktop)
    {
        ProfileScreen *screen = push(desktop);
        EXPECT_TRUE(AppHarness::waitUntil([screen, desktop] {
            return screen->isLoaded() && screen->isDesktopLayout() == desktop;
        }));
        return screen;
    }

    static bool canSignIn(const QString &email, const QString &password)
    {
        std::unique_ptr<backend::SupabaseClient> fresh = test::makeGatewayClient(false);
        return test::await(backend::outcomeOf(fresh->auth().signInWithPassword(email, password))).ok();
    }

    TestAccount pro;
};

struct RoleCase {
    const char *name;
    QVariant role;
    bool owner;
    const char *badge;
};

class ProfileRoles : public ProfileScreenTest, public ::testing::WithParamInterface<RoleCase> {};

} // namespace

// Only "owner" is the owner; a row without a role is an employee's, as everywhere else. The
// owner-only entries follow on both layouts, the opening hours and the salon's gallery
// included; each layout's badge names the role.
TEST_P(ProfileRoles, RoleDecidesTheEntries)
{
    const RoleCase &c = GetParam();
    setRole(c.role);
    const auto badgeText = [this] {
        app::DuruvavBadge *badge = nullptr;
        for (app::DuruvavBadge *shown :
             window.findChildren<app::DuruvavBadge *>(QStringLiteral("profileRole")))
            badge = shown->isVisibleTo(&window) ? shown : badge;
        return badge ? badge->text() : QString();
    };
    ProfileScreen *tab = open(false);
    EXPECT_EQ(tab->isOwner(), c.owner);
    EXPECT_EQ(badgeText(), QString::fromUtf8(c.badge));
    const QStringList ownerOnly{"profileEntry_openingHours", "profileEntry_horizon", "profileEntry_staff",
                                "profileEntry_deposits", "profileEntry_loyaltyDashboard",
                                "profileEntry_relation"};
    const QStringList entries = tab->entryNames();
    for (const QString &name : ownerOnly)
        EXPECT_EQ(entries.contains(name), c.owner) << name.toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("profileEntry_unavailability")));
    EXPECT_TRUE(entries.contains(QStringLiteral("profileEntry_password")));
    EXPECT_TRUE(entries.contains(QStringLiteral("profileEntry_terms")));
    navigator->pop();
    AppHarness::waitUntil([tab] { return !tab->isVisible(); });

    ProfileScreen *page = open(true);
    const QStringList desktop = page->entryNames();
    for (const char *name : {"profileEntry_openingHours", "profileEntry_staff",
                             "profileEntry_horizon", "profileEntry_relation", "profileEntry_photos"})
        EXPECT_EQ(desktop.contains(QString::fromUtf8(name)), c.owner) << name;
    EXPECT_EQ(badgeText(), QString::fromUtf8(c.badge)) << "on the desktop page";
    EXPECT_TRUE(desktop.contains(QStringLiteral("profileEntry_password")));

    // Every member adds services of their own, as the tab's "Ajouter" lets them.
    EXPECT_TRUE(desktop.contains(QStringLiteral("profileEntry_newService")));
}

INSTANTIATE_TEST_SUITE_P(
    Roles, ProfileRoles,
    ::testing::Values(RoleCase{"Owner", QStringLiteral("owner"), true, "Propriétaire"},
                      RoleCase{"Employee", QStringLiteral("employee"), false, "Employé"},
                      RoleCase{"Collaborator", QStringLiteral("collaborator"), false, "Collaborateur"},
                      RoleCase{"MissingRole", QVariant(), false, "Employé"}),
    test::byName);

// A first read that fails shows the error and its retry in place of the page, on both layouts;
// the retry brings the page; a read failing once the page was shown leaves it as it was.
TEST_F(ProfileScreenTest, AFirstReadThatFailsShowsTheErrorInThePagesPlace)
{
    const auto transport = std::make_shared<test::RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(pro, transport);
    backend::SupabaseClient *reader = client.get();
    const auto error = [this] {
        app::LoadErrorView *shown = nullptr;
        for (auto *each : window.findChildren<app::LoadErrorView *>(QStringLiteral("profileLoadError")))
            shown = each->isVisibleTo(&window) ? each : shown;
        return shown;
    };
    for (const bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "desktop page" : "tab");
        transport->offline = true;
        ProfileScreen::Sources sources;
        sources.summary = [reader] { return shared::readProfileSummary(reader); };
        ProfileScreen *screen = push(desktop, std::move(sources));
        ASSERT_TRUE(AppHarness::waitUntil([&] { return error() != nullptr; }, 30000));
        EXPECT_TRUE(screen->entryNames().isEmpty());

        transport->offline = false;
        error()->retryButton()->click();
        ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->isLoaded() && !error(); }, 30000));
        const QStringList entries = screen->entryNames();
        EXPECT_TRUE(entries.contains(QStringLiteral("profileEntry_password")));

        transport->offline = true;
        test::await(screen->loadProfileData());
        EXPECT_EQ(error(), nullptr);
        EXPECT_EQ(screen->entryNames(), entries);
        navigator->pop();
        AppHarness::waitUntil([screen] { return !screen->isVisible(); });
    }
}

// The group column shows from 720 pixels of width, in the header and in every row.
TEST_F(ProfileScreenTest, TheGroupColumnShowsFromSevenHundredTwentyPixels)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.services (id, pro_id, employee_id, created_by, name,"
                       " duration, price, service_group) values ($1, $2, $2, $2, 'Coupe', 45, 10,"
                       " 'Coiffure')"),
        {QStringLiteral("svc-group-") + pro.id.left(8), pro.id});
    ProfileScreen *page = open(true);
    DesktopServicesTable *table = page->servicesTable();
    ASSERT_TRUE(table);
    ASSERT_TRUE(AppHarness::waitUntil([table] { return table->rowCount() == 1; }));
    table->resize(719, table->height());
    EXPECT_FALSE(table->isWide());
    EXPECT_EQ(table->groupCellCount(), 0);
    table->resize(720, table->height());
    EXPECT_TRUE(table->isWide());
    // The header's and the row's; cells added to a shown table show from the event loop.
    EXPECT_TRUE(AppHarness::waitUntil([table] { return table->groupCellCount() == 2; }))
        << table->groupCellCount();
}

// A saved horizon shows in the entry at once; a write that fails keeps the sheet open with the
// choice and says why, and the stored value stays.
TEST_F(ProfileScreenTest, AFailedHorizonWriteKeepsTheSheetOpen)
{
    ProfileScreen *tab = open(false);
    [[maybe_unused]] QCoro::Task<void> sheetShown = tab->showBookingHorizonSheet();
    BookingHorizonSheet *sheet = nullptr;
    ASSERT_TRUE(AppHarness::waitUntil([&] { return (sheet = openLayer<BookingHorizonSheet>(window)); }));
    sheet->chooseNoLimit();
    sheet->choosePreset(3);
    const QDate chosen = *sheet->selection();
    test::await(sheet->save());
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<BookingHorizonSheet>(window); }));
    EXPECT_EQ(storedRow(pro.id).value("max_advance_booking_date").toString(),
              chosen.toString(Qt::ISODate));
    app::profile::SettingRow *entry = nullptr;
    for (auto *row : window.findChildren<app::profile::SettingRow *>(QStringLiteral("profileEntry_horizon")))
        entry = row->isVisibleTo(&window) ? row : entry;
    ASSERT_TRUE(entry);
    // The tab hears of the saved value once the sheet's answer comes back through the loop.
    EXPECT_TRUE(AppHarness::waitUntil([entry] {
        return entry->subtitle().startsWith(QStringLiteral("Réservations ouvertes jusqu'au "));
    }));

    [[maybe_unused]] QCoro::Task<void> again = tab->showBookingHorizonSheet();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return (sheet = openLayer<BookingHorizonSheet>(window)); }));
    EXPECT_EQ(sheet->selection(), chosen);
    sheet->chooseNoLimit();
    // The row is gone: the write reaches nothing.
    test::TestDatabase::instance().exec(QStringLiteral("delete from public.professionals where id = $1"),
                                        {pro.id});
    snacks.clear();
    test::await(sheet->save());
    EXPECT_EQ(openLayer<BookingHorizonSheet>(window), sheet);
    EXPECT_EQ(sheet->selection(), std::nullopt);
    EXPECT_FALSE(sheet->isSaving());
    ASSERT_EQ(snacks.size(), 1);
    // Worded for a person; the backend's own text goes to the log only.
    EXPECT_EQ(snacks.first(),
              QStringLiteral("Erreur : votre profil n'existe plus, ou vous n'êtes plus connecté."));
    EXPECT_TRUE(entry->subtitle().startsWith(QStringLiteral("Réservations ouvertes jusqu'au ")));
}

// A wrong current password is told in the dialog, the buttons come back, and the password is
// unchanged; the form's own checks come first, without a call.
TEST_F(ProfileScreenTest, AWrongCurrentPasswordIsToldInTheDialog)
{
    open(false);
    auto *dialog = new ChangePasswordDialog;
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(navigator).showDialog(dialog);
    dialog->currentField()->setText(QStringLiteral("wrong-one"));
    dialog->newField()->setText(QStringLiteral("abcde"));
    dialog->confirmationField()->setText(QString());
    test::await(dialog->submit());
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Veuillez remplir tous les champs"));
    dialog->confirmationField()->setText(QStringLiteral("abcde"));
    test::await(dialog->submit());
    EXPECT_EQ(dialog->errorText(),
              QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));

    dialog->newField()->setText(QStringLiteral("fresh99"));
    dialog->confirmationField()->setText(QStringLiteral("fresh99"));
    test::await(dialog->submit());
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_TRUE(canSignIn(pro.email, pro.password));
    EXPECT_FALSE(canSignIn(pro.email, QStringLiteral("fresh99")));
}

// Deletion from the profile: after the confirmation and the password the account is gone, its
// row with it, the user is signed out and only the sign-in screen is left.
TEST_F(ProfileScreenTest, DeletionSignsOutAndLeavesForTheSignInScreen)
{
    app.startRoot(QStringLiteral("/home"));
    ui::Navigator &root = app.navigator();
    auto *screen = new ProfileScreen;
    [[maybe_unused]] QCoro::Task<QVariant> shown = root.pushPage(screen);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->isLoaded(); }));

    ui::DialogTestHooks::answerNextConfirm(true);
    [[maybe_unused]] QCoro::Task<void> deleting = screen->deleteAccount();
    app::profile::PasswordPromptDialog *prompt = nullptr;
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return (prompt = app.find<app::profile::PasswordPromptDialog>("passwordPromptDialog"));
    }));
    prompt->passwordField()->setText(pro.password);
    prompt->confirm();
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return root.currentRouteName() == QStringLiteral("/login"); }, 20000));
    EXPECT_FALSE(app.client().auth().currentSession().has_value());
    EXPECT_TRUE(app.authChangesHandled());
    EXPECT_FALSE(canSignIn(pro.email, pro.password));
    EXPECT_TRUE(storedRow(pro.id).isEmpty());
}

// A wrong password deletes nothing and says so; the user stays signed in.
TEST_F(ProfileScreenTest, DeletionWithAWrongPasswordKeepsTheAccount)
{
    ProfileScreen *tab = open(false);
    ui::DialogTestHooks::answerNextConfirm(true);
    [[maybe_unused]] QCoro::Task<void> deleting = tab->deleteAccount();
    app::profile::PasswordPromptDialog *prompt = nullptr;
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return (prompt = openLayer<app::profile::PasswordPromptDialog>(window)); }));
    prompt->passwordField()->setText(QStringLiteral("not-mine"));
    prompt->confirm();
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }, 20000));
    EXPECT_EQ(snacks.last(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_TRUE(app.client().auth().currentSession().has_value());
    EXPECT_FALSE(storedRow(pro.id).isEmpty());
}

// A legal page no browser opens is not a dead click: its link goes to the clipboard and the
// person is told so.
TEST_F(ProfileScreenTest, ALegalPageWithoutABrowserIsCopiedAndSaid)
{
    auto *launcher = new platform::MemoryUrlLauncher;
    launcher->available = false;
    platform::PluginRegistry::active()->registerPlugin(QStringLiteral("NoBrowser"), launcher);
    open(false);
    app::profile::SettingRow *terms = nullptr;
    for (auto *row : window.findChildren<app::profile::SettingRow *>(QStringLiteral("profileEntry_terms")))
        terms = row->isVisibleTo(&window) ? row : terms;
    ASSERT_TRUE(terms);
    snacks.clear();
    QTest::mouseClick(terms, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_TRUE(snacks.last().startsWith(QStringLiteral("Aucun navigateur ne s'est ouvert")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("http")))
        << QGuiApplication::clipboard()->text().toStdString();
}

// Pressing the dark-mode switch turns the mode on and the row says so.
TEST_F(ProfileScreenTest, TheDarkModeRowSaysWhatItsSwitchShows)
{
    std::unique_ptr<app::ThemeProvider> own;
    if (!app::ThemeProvider::instance())
        own = std::make_unique<app::ThemeProvider>();
    app::ThemeProvider &theme = *app::ThemeProvider::instance();
    ProfileScreen *tab = open(false);
    ASSERT_NE(tab, nullptr);
    const auto shownRow = [this] {
        app::DuruvavSwitchRow *row = nullptr;
        for (auto *each : window.findChildren<app::DuruvavSwitchRow *>(QStringLiteral("profileDarkMode")))
            row = each->isVisibleTo(&window) ? each : row;
        return row;
    };
    const auto says = [](app::DuruvavSwitchRow *row, const QString &text) {
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(shownRow());
    EXPECT_TRUE(says(shownRow(), QStringLiteral("Désactivé")));
    QTest::mouseClick(shownRow(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return theme.isDark(); }));
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        app::DuruvavSwitchRow *row = shownRow();
        return row && row->value() && says(row, QStringLiteral("Activé"));
    }));
    theme.setDark(false);
}
