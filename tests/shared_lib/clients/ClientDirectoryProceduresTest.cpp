// The salon's client directory through the gateway: what its lines count, the birthdays, the
// export's lines, the new clients of a period at its edges in the salon's zone, that another
// salon learns nothing, and that of two overlapping loads the later one decides.
#include "shared_lib/clients/ClientDirectoryLoader.h"
#include "shared_lib/clients/ClientDirectoryService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QCoreApplication>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;
using brisq::test::salonTime;

namespace {

// Fixture for the directory procedures. Its helpers write clients and appointments rows straight
// into the tables through the base fixture's insert, so each test builds exactly the rows that the
// service and loader then read back through the gateway.
class ClientDirectoryProceduresTest : public test::ServiceTest {
protected:
    // Inserts a clients row with a fresh id and returns that id for appointments to point at.
    // Month and day default to null, so the client has no birthday unless both are given.
    QString clientAccount(const QString &name = QString(), const QVariant &month = {},
                          const QVariant &day = {})
    {
        const QString id = newRowId();
        // An empty name is stored as a null full_name rather than an empty string, which is what
        // the nameless case depends on.
        insert("clients", QVariantMap{{"id", id}, {"full_name", name.isEmpty() ? QVariant() : name},
                                      {"birth_month", month}, {"birth_day", day}});
        return id;
    }
    // An appointment of the client at the salon (the owner's unless the columns say otherwise),
    // with no staff member unless they name one; callers keep them from overlapping.
    void booking(const QString &clientId, const QDateTime &at, const QString &status,
                 double price = 0, QVariantMap more = {})
    {
        // Columns the caller puts in more win for pro_id, employee_id, client_name and
        // service_name. The id, client_id, status, price and appointment_date are always set here
        // and overwrite anything passed in.
        more.insert("id", newRowId());
        more.insert("pro_id", more.value("pro_id", ownerId));
        more.insert("employee_id", more.value("employee_id", ""));
        more.insert("client_id", clientId);
        // The fixed default name and service let a case leave them out unless it checks them; the
        // new-clients test reads the default service back.
        more.insert("client_name", more.value("client_name", "Booked Name"));
        more.insert("service_name", more.value("service_name", "Coupe"));
        more.insert("status", status);
        more.insert("price", price);
        more.insert("appointment_date", at);
        insert("appointments", more);
    }
    // A negative count gives a time ahead of now: daysAgo(-5) is five days in the future, which
    // the tests use for upcoming appointments. Each call reads the clock again, so two calls
    // differ by the time elapsed between them.
    static QDateTime daysAgo(int days)
    {
        return QDateTime::currentDateTimeUtc().addDays(-days);
    }
    // Keeps the list's order, so the result also serves the count and indexOf checks.
    static QStringList idsOf(const QList<NewClient> &clients)
    {
        QStringList ids;
        for (const NewClient &c : clients)
            ids.append(c.clientId);
        return ids;
    }
    // The pointer points into the caller's list and is valid only while that list lives. It is
    // null when no entry has the id, which the tests guard with ASSERT_TRUE before use.
    static const DirectoryClient *find(const QList<DirectoryClient> &clients, const QString &id)
    {
        for (const DirectoryClient &c : clients) {
            if (c.id == id)
                return &c;
        }
        return nullptr;
    }
};

} // namespace

// Of the regular's five bookings here, only the two past confirmed or completed ones count: 10000
// + 20000 = 30000 spent over two visits, the last 20 days ago. The no_show, the cancelled one and
// the future one add nothing, and the other salon's 99000 booking is ignored.
TEST_F(ClientDirectoryProceduresTest, LinesCountTheVisitsOfTheSalonsClients)
{
    const QString regular = clientAccount(QStringLiteral("  Hélène Núñez "));
    booking(regular, daysAgo(30), "confirmed", 10000);
    booking(regular, daysAgo(20), "completed", 20000, {{"client_name", "Old Name"}});
    booking(regular, daysAgo(10), "no_show", 7000);
    booking(regular, daysAgo(5), "cancelled", 9000);
    booking(regular, daysAgo(-5), "confirmed", 4000);
    const QString onlyAhead = newRowId(); // no profile: the latest name booked
    booking(onlyAhead, daysAgo(3), "pending", 500, {{"client_name", "First"}});
    booking(onlyAhead, daysAgo(-3), "confirmed", 500, {{"client_name", " Later "}});
    const QString onlyCancelled = clientAccount("Gone");
    booking(onlyCancelled, daysAgo(8), "cancelled_by_client", 100);
    booking(regular, daysAgo(2), "confirmed", 99000, {{"pro_id", newRowId()}}); // another salon

    const QList<DirectoryClient> clients =
        await(ClientDirectoryService(pro.get()).directory(ownerId));
    // Two entries: the client whose only appointment was cancelled_by_client is left out.
    ASSERT_EQ(clients.size(), 2);
    const DirectoryClient *r = find(clients, regular);
    ASSERT_TRUE(r);
    // The trimmed profile name wins over the "Old Name" written on a booking.
    EXPECT_EQ(r->name, QStringLiteral("Hélène Núñez"));
    EXPECT_EQ(r->visitCount, 2);
    EXPECT_EQ(r->spent, 30000);
    ASSERT_TRUE(r->lastPast);
    // The expected time is taken again here, so a one-second tolerance absorbs the clock moving
    // between the insert and this check.
    EXPECT_LE(std::abs(r->lastPast->secsTo(daysAgo(20))), 1);
    EXPECT_EQ(r->daysSinceLast(QDateTime::currentDateTimeUtc()), 20);
    const DirectoryClient *a = find(clients, onlyAhead);
    ASSERT_TRUE(a);
    // The future booking's " Later " is the latest booked name, trimmed, although none of this
    // client's appointments counts as a visit.
    EXPECT_EQ(a->name, "Later");
    EXPECT_EQ(a->visitCount, 0);
    EXPECT_FALSE(a->lastPast);
}

// A profile without a usable name gives way to the latest name written on the salon's
// appointments of the client that were not cancelled, blank names aside.
TEST_F(ClientDirectoryProceduresTest, AClientWithoutAProfileNameIsShownByTheLatestNameBooked)
{
    const QString blank = clientAccount(QStringLiteral("   "));
    booking(blank, daysAgo(30), "confirmed", 0, {{"client_name", " Older "}});
    booking(blank, daysAgo(20), "no_show", 0, {{"client_name", " Latest "}});
    booking(blank, daysAgo(10), "cancelled_by_client", 0, {{"client_name", "Cancelled"}});
    booking(blank, daysAgo(5), "pending", 0, {{"client_name", "  "}});
    booking(blank, daysAgo(2), "confirmed", 0,
            {{"client_name", "Elsewhere"}, {"pro_id", newRowId()}});
    const QString nameless = clientAccount();
    // A null profile name and an empty booked name leave the name empty, yet the client is still
    // listed.
    booking(nameless, daysAgo(3), "confirmed", 0, {{"client_name", ""}});

    const QList<DirectoryClient> clients =
        await(ClientDirectoryService(pro.get()).directory(ownerId));
    ASSERT_EQ(clients.size(), 2);
    ASSERT_TRUE(find(clients, blank));
    // " Older " is earlier, "Cancelled" is on a cancelled appointment, the blank pending name is
    // skipped and "Elsewhere" belongs to another salon, so the no_show's " Latest " wins, trimmed.
    EXPECT_EQ(find(clients, blank)->name, "Latest");
    ASSERT_TRUE(find(clients, nameless));
    EXPECT_EQ(find(clients, nameless)->name, "");
}

TEST_F(ClientDirectoryProceduresTest, BirthdaysOnlyForTheSalonsClientsInBoundedChunks)
{
    const QString mine = clientAccount("Mine", 1, 2);
    booking(mine, daysAgo(1), "confirmed");
    const QString invalid = clientAccount("Invalid", 13, 2);
    booking(invalid, daysAgo(2), "confirmed");
    const QString elsewhere = clientAccount("Elsewhere", 3, 4);
    booking(elsewhere, daysAgo(3), "confirmed", 0, {{"pro_id", newRowId()}});

    const ClientDirectoryService reads(pro.get());
    QList<DirectoryClient> asked{directoryClient(mine, "", 1, 0, {}),
                                 directoryClient(invalid, "", 1, 0, {}),
                                 directoryClient(elsewhere, "", 1, 0, {})};
    // Entries come back in the order asked. Only the first gets a birthday: month 13 is not a
    // valid date, and the third client is known only to another salon.
    const QList<DirectoryClient> filled = await(reads.withBirthdays(asked));
    EXPECT_EQ(filled.at(0).birthday, (ClientBirthday{1, 2}));
    EXPECT_FALSE(filled.at(1).birthday);
    EXPECT_FALSE(filled.at(2).birthday);

    struct Case {
        const char *name;
        int size;
        int requests;
    };
    // The counts fit chunks of 300 entries: 1500 takes five requests and 301 takes two. 1501 is
    // over the limit and asks nothing, yet still returns every entry it was given.
    const Case cases[] = {{"fifteen_hundred_in_five", 1500, 5},
                          {"one_more_asks_nothing", 1501, 0},
                          {"three_hundred_and_one_in_two", 301, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<DirectoryClient> many;
        for (int i = 0; i < c.size; ++i)
            many.append(directoryClient(newRowId(), "", 0, 0, {}));
        // The transport's count is cumulative over the test, so the difference isolates this
        // call's requests.
        const int before = transport->count("/rpc/clients_birthdays");
        EXPECT_EQ(await(reads.withBirthdays(many)).size(), c.size);
        EXPECT_EQ(transport->count("/rpc/clients_birthdays") - before, c.requests);
    }
}

TEST_F(ClientDirectoryProceduresTest, ExportHoldsEveryClientByName)
{
    const QString zoe = clientAccount("zoe");
    booking(zoe, daysAgo(40), "confirmed", 1000);
    booking(zoe, daysAgo(4), "completed", 2500.5);
    const QString ana = clientAccount("=Ana");
    booking(ana, daysAgo(-2), "confirmed", 700);

    const QList<ExportedClient> rows = await(ClientDirectoryService(pro.get()).exportRows(ownerId));
    ASSERT_EQ(rows.size(), 2);
    // The name comes back raw with its leading "=", and the client whose only appointment is ahead
    // has no visit dates. Zoe's visits 40 and 4 days ago are 36 days apart and sum to 1000 +
    // 2500.5.
    EXPECT_EQ(rows.at(0).name, "=Ana");
    EXPECT_EQ(rows.at(0).visitCount, 0);
    EXPECT_FALSE(rows.at(0).firstVisit || rows.at(0).lastVisit);
    EXPECT_EQ(rows.at(1).name, "zoe");
    EXPECT_EQ(rows.at(1).visitCount, 2);
    EXPECT_DOUBLE_EQ(rows.at(1).spent, 3500.5);
    ASSERT_TRUE(rows.at(1).firstVisit && rows.at(1).lastVisit);
    EXPECT_EQ(rows.at(1).firstVisit->daysTo(*rows.at(1).lastVisit), 36);
}

// The period is 1–31 March in Costa Rica (UTC−6): its edges are local midnights.
TEST_F(ClientDirectoryProceduresTest, NewClientsAreThoseFirstSeenInThePeriodInTheSalonsZone)
{
    const QString staff = addStaff();
    struct Case {
        const char *name;
        QStringList bookings; // "wall-clock status [staff]"
        bool listed;
        bool listedForStaff;
    };
    // Someone first seen at 23:59 on 28 February, a minute before the period, is not new, but an
    // earlier cancelled appointment does not count as being seen. A no_show alone does not make a
    // client new. The staff filter keeps a new client with any appointment with that staff member
    // in the period, even when the first was with someone else.
    const Case cases[] = {
        {"first_minute", {"2030-03-01T00:00 confirmed staff"}, true, true},
        {"last_minute", {"2030-03-31T23:59 confirmed"}, true, false},
        {"day_after", {"2030-04-01T00:00 confirmed"}, false, false},
        {"seen_the_evening_before", {"2030-02-28T23:59 confirmed", "2030-03-10T10:00 confirmed staff"},
         false, false},
        {"seen_before_by_a_cancelled_visit",
         {"2030-02-10T10:00 cancelled", "2030-03-10T11:00 completed staff"}, true, true},
        {"no_show_in_the_period", {"2030-03-11T10:00 no_show"}, false, false},
        {"first_with_another_then_with_staff",
         {"2030-03-12T10:00 confirmed", "2030-03-20T10:00 confirmed staff"}, true, true},
    };
    QHash<QString, QString> idOf;
    // Each booking is shifted by one more second than the one before, so no two share a time. The
    // very first booking is shifted by zero, which is why first_minute's appointment equals the
    // period's first midnight exactly.
    int minute = 0;
    for (const Case &c : cases) {
        const QString client = newRowId();
        idOf.insert(c.name, client);
        for (const QString &b : c.bookings) {
            // Each spec reads "wall-clock status [staff]"; a third word puts the booking on the
            // staff member.
            const QStringList parts = b.split(u' ');
            QVariantMap more{{"client_name", QString::fromLatin1(c.name)}};
            if (parts.size() > 2)
                more.insert("employee_id", staff);
            booking(client, salonTime(parts.at(0)).addSecs(minute++), parts.at(1), 0, more);
        }
    }
    const ClientDirectoryService reads(pro.get());
    const QList<NewClient> all =
        await(reads.newClients(ownerId, QDate(2030, 3, 1), QDate(2030, 3, 31), QString()));
    const QList<NewClient> withStaff =
        await(reads.newClients(ownerId, QDate(2030, 3, 1), QDate(2030, 3, 31), staff));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(all).contains(idOf.value(c.name)), c.listed);
        EXPECT_EQ(idsOf(withStaff).contains(idOf.value(c.name)), c.listedForStaff);
    }
    // New clients come newest first, so the earliest, first_minute, is last.
    for (qsizetype i = 1; i < all.size(); ++i)
        EXPECT_GE(all.at(i - 1).firstAppointment, all.at(i).firstAppointment);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.last().clientId, idOf.value("first_minute"));
    EXPECT_EQ(all.last().name, "first_minute");
    // "Coupe" is the default service of booking, read from that first appointment.
    EXPECT_EQ(all.last().service, "Coupe");
    EXPECT_EQ(all.last().firstAppointment, salonTime("2030-03-01T00:00"));
    // Listed once, with the earliest appointment of the period.
    const QString twice = idOf.value("first_with_another_then_with_staff");
    ASSERT_EQ(idsOf(all).count(twice), 1);
    // The 60-second tolerance covers the seconds added to each booking's time.
    EXPECT_LE(std::abs(all.at(idsOf(all).indexOf(twice)).firstAppointment.secsTo(
                  salonTime("2030-03-12T10:00"))),
              60);
}

// Staff read their salon's directory; another salon's member is refused every list and learns
// no birthday.
TEST_F(ClientDirectoryProceduresTest, OnlyTheSalonsMembersMayRead)
{
    const QString client = clientAccount("Lina", 5, 6);
    booking(client, daysAgo(1), "confirmed", 3000);
    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    ClientDirectoryLoader byStaff(staff.get());
    await(byStaff.load());
    ASSERT_FALSE(byStaff.state().error);
    // A staff member's loader resolves the directory to the salon owner's id and fills in
    // birthdays, so month 5, day 6 comes through.
    EXPECT_EQ(byStaff.state().ownerId, ownerId);
    ASSERT_EQ(byStaff.state().clients.size(), 1);
    EXPECT_EQ(byStaff.state().clients.first().birthday, (ClientBirthday{5, 6}));

    // A second gateway client, signed up as the owner of another salon.
    auto stranger = test::makeGatewayClient(false);
    signUpOwner(*stranger);
    const ClientDirectoryService reads(stranger.get());
    const backend::Outcome<QList<DirectoryClient>> directory =
        await(backend::outcomeOf(reads.directory(ownerId)));
    ASSERT_FALSE(directory.ok());
    // Each refused list carries 42501 in its error text, and the text is printed if the check
    // fails.
    EXPECT_TRUE(directory.errorText().contains("42501")) << directory.errorText().toStdString();
    const backend::Outcome<QList<ExportedClient>> exported =
        await(backend::outcomeOf(reads.exportRows(ownerId)));
    ASSERT_FALSE(exported.ok());
    EXPECT_TRUE(exported.errorText().contains("42501"));
    const backend::Outcome<QList<NewClient>> fresh = await(backend::outcomeOf(
        reads.newClients(ownerId, QDate::currentDate().addDays(-7), QDate::currentDate(), {})));
    ASSERT_FALSE(fresh.ok());
    EXPECT_TRUE(fresh.errorText().contains("42501"));
    QList<DirectoryClient> asked{directoryClient(client, "", 1, 0, {})};
    // The birthday call does not fail for the stranger; the entry simply comes back without one.
    EXPECT_FALSE(await(reads.withBirthdays(asked)).first().birthday);
    // Nor does a staff member naming their own id instead of the owner's.
    EXPECT_FALSE(await(backend::outcomeOf(ClientDirectoryService(staff.get()).directory(staffId))).ok());

    ClientDirectoryLoader byStranger(stranger.get());
    await(byStranger.load());
    // The stranger's own loader ends with no clients.
    EXPECT_TRUE(byStranger.state().clients.isEmpty());
}

// The first load's answer is held until a second load, started after a new client booked, has
// ended: the second one's list stays.
// Equal keys fall in the order of the names ignoring case, French and Spanish accents
// included: an accented letter after z, as the names' folded text orders them.
TEST_F(ClientDirectoryProceduresTest, EqualKeysAreOrderedByNameIgnoringCaseWithAccents)
{
    for (const char *name : {"élodie", "Zoé", "Émile", "ana", "NOÉMIE", "Álvaro", "núñez",
                             "Eva", "Nuria"})
        booking(clientAccount(QString::fromUtf8(name)), daysAgo(4), "confirmed", 1000);
    // Every client has one visit of 1000 at the same moment, so spending, visits and recency all
    // tie and only the names decide.
    ClientDirectoryLoader loader(pro.get());
    await(loader.load());
    ASSERT_FALSE(loader.state().error);
    QStringList names;
    for (const DirectoryClient &c : loader.state().clients)
        names.append(c.name);
    // "núñez" follows "Nuria" because its ú sorts after every plain letter, and "Álvaro", "élodie"
    // and "Émile" follow "Zoé" because of their first letters.
    EXPECT_EQ(names, QStringList({"ana", "Eva", "NOÉMIE", "Nuria", "núñez", "Zoé", "Álvaro",
                                  "élodie", "Émile"}));
    loader.toggleOrder(); // ascending: equal keys still A to Z
    QStringList ascending;
    for (const DirectoryClient &c : loader.state().clients)
        ascending.append(c.name);
    EXPECT_EQ(ascending, names);
}

TEST_F(ClientDirectoryProceduresTest, OfTwoOverlappingLoadsTheLaterStartedDecides)
{
    booking(clientAccount("Early"), daysAgo(3), "confirmed");
    ClientDirectoryLoader loader(pro.get());
    bool held = false;
    // The hook runs on every reply. On the first directory reply it books a late client and runs a
    // second load to its end, so the first answer, holding one client, is delivered last. The held
    // flag keeps the second load's own reply from re-entering the hook.
    transport->onReply = [&](const backend::HttpRequest &request) {
        if (held || !request.url.path().endsWith("/rpc/get_client_directory"))
            return;
        held = true;
        booking(clientAccount("Late"), daysAgo(1), "confirmed");
        await(loader.load());
        ASSERT_EQ(loader.state().clients.size(), 2);
    };
    await(loader.load());
    ASSERT_TRUE(held);
    // The earlier answer is dropped: the two-client list stays, loading is cleared and there is no
    // error.
    EXPECT_FALSE(loader.state().loading);
    EXPECT_FALSE(loader.state().error);
    EXPECT_EQ(loader.state().clients.size(), 2);
}

// The screen holding the loader may go (sign-out, the program's end) while its load waits for
// the role: the load ends without touching the deleted loader.
TEST_F(ClientDirectoryProceduresTest, ALoaderDeletedWhileItsLoadWaitsIsLeftAlone)
{
    booking(clientAccount("Lina"), daysAgo(3), "confirmed");
    auto *loader = new ClientDirectoryLoader(pro.get());
    // The task is taken before the loader is deleted and awaited afterwards; the await must end
    // without reaching the freed loader.
    QCoro::Task<void> loading = loader->load();
    delete loader;
    await(std::move(loading));
    // The same client still serves a new loader.
    ClientDirectoryLoader again(pro.get());
    await(again.load());
    EXPECT_EQ(again.state().clients.size(), 1);
}
