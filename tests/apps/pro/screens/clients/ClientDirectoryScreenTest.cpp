// The client directory screen on the real backend: the export waits for the salon owner, holds
// every client whatever the list shows and runs once at a time; the desktop's side card and
// its segment lines; the phone's sort pills; the directory read again when shown again and on
// refresh. And the new clients of a period.
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"
#include "apps/pro/screens/clients/ClientDirectoryAside.h"
#include "apps/pro/screens/clients/ClientDirectoryList.h"
#include "apps/pro/screens/clients/NewClientsScreen.h"
#include "apps/pro/widgets/common/CardTapRow.h"
#include "apps/pro/widgets/common/ListBody.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "tests/apps/pro/screens/sharing/SharingFixture.h"
#include "tests/support/Async.h"

#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

using namespace brisq;
using app::clients::ClientDirectoryScreen;
using shared::ClientSegment;
using shared::DirectorySort;
using test::AppHarness;

namespace {

class ClientDirectoryScreenTest : public test::SharingFixture {
protected:
    // A client with that many past visits, the latest `daysBack` + 10 days ago and more.
    QString clientBooked(const QString &name, int visits, int daysBack = 0)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        test::await(admin->from("clients").insert(QVariantMap{{"id", id}, {"full_name", name}}).execute());
        for (int i = 1; i <= visits; ++i) {
            const QVariantMap row{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                  {"pro_id", owner.id},
                                  {"employee_id", ""},
                                  {"client_id", id},
                                  {"status", "confirmed"},
                                  {"price", 1000},
                                  {"appointment_date",
                                   QDateTime::currentDateTimeUtc().addDays(-daysBack - 10 * i - visits)}};
            test::await(admin->from("appointments").insert(row).execute());
        }
        return id;
    }

    // A confirmed appointment of the client named "Nouvelle" at that moment.
    void bookAt(const QString &clientId, const QDateTime &at)
    {
        const QVariantMap row{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                              {"pro_id", owner.id},
                              {"employee_id", ""},
                              {"client_id", clientId},
                              {"client_name", "Nouvelle"},
                              {"service_name", "Coupe"},
                              {"status", "confirmed"},
                              {"appointment_date", at.toUTC()}};
        test::await(admin->from("appointments").insert(row).execute());
    }

    // The screen in a layout scope of that width, loaded.
    ClientDirectoryScreen *openDirectory(int width)
    {
        window.resize(width, 800);
        auto *screen = new ClientDirectoryScreen;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new app::DuruvavLayout(screen));
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->loader()->state().loading; }));
        EXPECT_FALSE(screen->loader()->state().error);
        return screen;
    }
};

} // namespace

TEST_F(ClientDirectoryScreenTest, TheExportWaitsForTheOwnerAndHoldsEveryClient)
{
    clientBooked(QStringLiteral("Hélène Núñez"), 2);
    clientBooked(QStringLiteral("=HYPERLINK(\"x\")"), 1);
    window.resize(1200, 800);
    auto *screen = new ClientDirectoryScreen;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new app::DuruvavLayout(screen));
    // Before the owner is known, neither button exports anything.
    EXPECT_FALSE(screen->mayExport());
    EXPECT_FALSE(screen->desktopExportButton()->isEnabled());
    EXPECT_FALSE(screen->phoneExportButton()->isEnabled());
    test::await(screen->exportClients());
    EXPECT_TRUE(shares->requests.isEmpty());

    ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->loader()->state().loading; }));
    ASSERT_TRUE(screen->desktopExportButton()->isEnabled());
    screen->setSearch(QStringLiteral("nothing like it"));
    ASSERT_TRUE(screen->shownClients().isEmpty());
    // A second tap while the first export runs starts nothing.
    QTest::mouseClick(screen->desktopExportButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->mayExport());
    test::await(screen->exportClients());
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->mayExport(); }));
    ASSERT_EQ(shares->requests.size(), 1);
    ASSERT_EQ(shares->requests.first().files.size(), 1);
    const platform::SharedFile &file = shares->requests.first().files.first();
    EXPECT_EQ(file.name, QStringLiteral("brisqueval-clients-%1.csv")
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(file.mimeType, "text/csv");
    const QString text = QString::fromUtf8(file.bytes);
    EXPECT_TRUE(file.bytes.startsWith("\xEF\xBB\xBF")); // the byte-order mark
    EXPECT_TRUE(text.contains(QStringLiteral("\"Dépense (FCFA)\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\",\"1\",\"1000.00\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Hélène Núñez\",\"2\",\"2000.00\"")));
}

// "Communiquer" sends the salon's targeted offers on its quota: the owner's screen, on both
// faces; a member reads the salon's clients without it.
TEST_F(ClientDirectoryScreenTest, OnlyTheOwnerIsOfferedToCommunicate)
{
    clientBooked(QStringLiteral("Ana"), 1);
    struct Case {
        const char *role;
        bool offered;
    };
    for (const Case &c : {Case{"owner", true}, Case{"employee", false},
                          Case{"collaborator", false}}) {
        SCOPED_TRACE(c.role);
        const QString role = QString::fromUtf8(c.role);
        app.signIn(role == QStringLiteral("owner") ? owner : app.createMember(owner.id, role));
        auto *screen = new ClientDirectoryScreen;
        auto scope = std::make_unique<app::DuruvavLayout>(screen, &window);
        scope->setGeometry(0, 0, 1200, 800);
        scope->show();
        ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->loader()->state().loading; }));
        EXPECT_EQ(screen->loader()->state().ownerId, owner.id);
        for (const char *name : {"relationDesktop", "relationPhone"}) {
            auto *relation = screen->findChild<QWidget *>(QString::fromUtf8(name));
            ASSERT_NE(relation, nullptr) << name;
            EXPECT_EQ(!relation->isHidden(), c.offered) << name;
        }
    }
}

TEST_F(ClientDirectoryScreenTest, AnEmptySalonHasNothingToExport)
{
    ClientDirectoryScreen *screen = openDirectory(1200);
    test::await(screen->exportClients());
    EXPECT_TRUE(shares->requests.isEmpty());
    EXPECT_EQ(snackBar(), QStringLiteral("Aucun client à exporter."));
}

// From 1034 wide a desktop row selects (again: clears) and the segment lines filter (again:
// clear); narrower there is no side card.
TEST_F(ClientDirectoryScreenTest, TheSideCardSelectsAndFilters)
{
    const QString loyal = clientBooked(QStringLiteral("Ana Loyal"), 5);
    clientBooked(QStringLiteral("Bea New"), 1);
    ClientDirectoryScreen *screen = openDirectory(1200);
    ASSERT_TRUE(screen->isDesktopFace());
    ASSERT_TRUE(screen->showsAside());
    screen->clickDesktopRow(loyal);
    EXPECT_EQ(screen->selectedId(), loyal);
    EXPECT_EQ(screen->desktopList()->selectedId(), loyal);
    screen->clickDesktopRow(loyal);
    EXPECT_FALSE(screen->selectedId());

    auto *line = screen->aside()->findChild<app::CardTapRow *>(
        QStringLiteral("asideSegment_%1").arg(int(ClientSegment::Loyal)));
    ASSERT_TRUE(line);
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(screen->segmentFilter(), ClientSegment::Loyal);
    ASSERT_EQ(screen->shownClients().size(), 1);
    EXPECT_EQ(screen->countText(), QStringLiteral("2 clients")); // all clients, not the shown
    line = screen->aside()->findChild<app::CardTapRow *>(
        QStringLiteral("asideSegment_%1").arg(int(ClientSegment::Loyal)));
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_FALSE(screen->segmentFilter());

    window.resize(1000, 800);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->showsAside(); }));
    EXPECT_FALSE(screen->aside()->isVisible());
}

// The phone offers amount and visits; a recency order chosen on the desktop selects neither.
TEST_F(ClientDirectoryScreenTest, ThePhonesPillsShowTheSortInForce)
{
    clientBooked(QStringLiteral("Ana"), 1);
    ClientDirectoryScreen *screen = openDirectory(600);
    ASSERT_FALSE(screen->isDesktopFace());
    EXPECT_TRUE(screen->phonePill(DirectorySort::Appointments)->isSelected());
    QTest::mouseClick(screen->phonePill(DirectorySort::Spent), Qt::LeftButton);
    EXPECT_EQ(screen->loader()->state().sort, DirectorySort::Spent);
    EXPECT_TRUE(screen->phonePill(DirectorySort::Spent)->isSelected());
    screen->loader()->setSort(DirectorySort::Recency);
    EXPECT_FALSE(screen->phonePill(DirectorySort::Spent)->isSelected());
    EXPECT_FALSE(screen->phonePill(DirectorySort::Appointments)->isSelected());
}

// Bookings made while the directory is away are read when it is shown again (its section
// selected again, a page over it closed); its refresh action, the one F5 presses, reads them
// with the list shown in place meanwhile.
TEST_F(ClientDirectoryScreenTest, ItIsReadAgainWhenShownAgainAndOnRefresh)
{
    ClientDirectoryScreen *screen = openDirectory(1200);
    ASSERT_EQ(screen->countText(), QStringLiteral("0 client"));
    clientBooked(QStringLiteral("Ana"), 1);
    QWidget *section = screen->parentWidget();
    section->hide();
    section->show();
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->countText() == "1 client"; }));

    clientBooked(QStringLiteral("Bea"), 2);
    app::RefreshButton *refresh = app::RefreshButton::shownIn(&window);
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    EXPECT_FALSE(screen->loader()->state().loading) << "the list stays while it is read";
    EXPECT_EQ(screen->shownClients().size(), 1);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->countText() == "2 clients"; }));
    EXPECT_EQ(screen->shownClients().size(), 2);
}

// Only the client first seen this month is new; a month without one shows the empty text.
TEST_F(ClientDirectoryScreenTest, TheNewClientsListShowsThoseFirstSeenInThePeriod)
{
    const QDate today = QDate::currentDate();
    const QDateTime monthStart(QDate(today.year(), today.month(), 1), QTime(0, 0));
    const QString old = clientBooked(QStringLiteral("Old Friend"), 1, 40); // before the month
    bookAt(old, monthStart.addSecs(2 * 3600));                                // and in it
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    bookAt(fresh, monthStart.addSecs(3600));

    auto *screen = new app::clients::NewClientsScreen(
        {{monthStart, monthStart.addMonths(1).addDays(-1)}, false, owner.id, QString()});
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(screen);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->body()->showsLoading(); }));
    ASSERT_FALSE(screen->body()->showsError());
    ASSERT_EQ(screen->listed().size(), 1);
    EXPECT_EQ(screen->listed().first().clientId, fresh);
    EXPECT_EQ(screen->listed().first().name, "Nouvelle");

    auto *past = new app::clients::NewClientsScreen(
        {{monthStart.addYears(-5), monthStart.addYears(-5).addDays(3)}, false, owner.id, QString()});
    layout->addWidget(past);
    ASSERT_TRUE(AppHarness::waitUntil([past] { return !past->body()->showsLoading(); }));
    EXPECT_TRUE(past->body()->showsEmpty());
    EXPECT_EQ(past->body()->emptyText(), QStringLiteral("Aucun nouveau client sur cette période"));
}
