// The salon-wide search through the gateway: cleaning the text, hostile text kept as data,
// clients derived from appointments, the order of appointments, services.
#include "shared_lib/search/GlobalSearchService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QSet>
#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

// Each call returns a fresh random UUID as text without braces, so every appointment and client a
// test adds has an id distinct from the others.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The fixture builds on ServiceTest, which supplies the gateway client pro, ownerId, transport,
// crashes and the insert, onlyRow and addStaff helpers used below.
class GlobalSearchTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Built after the base SetUp has run, because the service takes the pro client from it.
        search = std::make_unique<GlobalSearchService>(pro.get());
    }

    // Inserts a confirmed appointment owned by ownerId and returns its id, so tests can compare
    // hit ids. The start is stored as UTC ISO text with milliseconds.
    QString addAppointment(const QString &clientId, const QString &clientName,
                           const QString &service, const QDateTime &start,
                           const QString &employee = {})
    {
        const QString id = newId();
        QVariantMap row{{"id", id},
                        {"pro_id", ownerId},
                        {"client_id", clientId},
                        {"client_name", clientName},
                        {"service_name", service},
                        {"status", "confirmed"},
                        {"appointment_date", start.toUTC().toString(Qt::ISODateWithMs)}};
        // The employee column is set only when one is given. The staff filter test relies on just
        // one row naming the staff member.
        if (!employee.isEmpty())
            row.insert("employee_id", employee);
        insert("appointments", row);
        return id;
    }
    // Searches on behalf of the owner. Passing an employee id narrows the appointments to that
    // member's, as the staff filter test expects.
    QList<GlobalSearchHit> run(const QString &text, std::optional<QString> employee = {})
    {
        return await(search->search(text, ownerId, employee));
    }
    QList<GlobalSearchHit> ofKind(const QList<GlobalSearchHit> &hits, GlobalSearchKind kind)
    {
        QList<GlobalSearchHit> some;
        for (const GlobalSearchHit &h : hits)
            if (h.kind == kind)
                some.append(h);
        return some;
    }
    // Counts the recorded requests to /rest/v1/ paths; each bool adds 0 or 1. Comparing the count
    // before and after a search shows whether the search asked the backend at all.
    int restRequests() const
    {
        int n = 0;
        for (const backend::HttpRequest &r : transport->requests)
            n += r.url.path().startsWith("/rest/v1/");
        return n;
    }

    std::unique_ptr<GlobalSearchService> search;
    // Captured once when the fixture is built, so every offset within one test counts from the
    // same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
};

} // namespace

TEST(GlobalSearchSanitize, FilterCharactersBecomeSpacesAndTheTextIsTrimmed)
{
    const std::pair<const char *, const char *> cases[] = {
        {"(Dupont)", "Dupont"}, {"%_", ""},
        {"a,b", "a b"},         {" *x\\y* ", "x y"},
        {"O'Brien", "O'Brien"}, {"Zoé \"Z\"", "Zoé \"Z\""},
    };
    for (const auto &[typed, cleaned] : cases)
        EXPECT_EQ(GlobalSearchService::sanitize(QString::fromUtf8(typed)),
                  QString::fromUtf8(cleaned))
            << typed;
}

// One letter, text that is only filter characters, and an empty owner id each give an empty list
// without a single REST request.
TEST_F(GlobalSearchTest, ShortOrOnlyFilterCharactersAskNothing)
{
    const int before = restRequests();
    EXPECT_TRUE(run("a").isEmpty());
    EXPECT_TRUE(run("%_").isEmpty());
    EXPECT_TRUE(run(" ( ) ").isEmpty());
    EXPECT_TRUE(await(search->search("Dupont", QString())).isEmpty());
    EXPECT_EQ(restRequests(), before);
}

// Every hostile text must come back as a success, and "Other client" must never appear, since none
// of the texts occurs in it. If a text were read as filter syntax, that row could surface.
TEST_F(GlobalSearchTest, HostileTextIsSearchedAsDataNeverAsFilterSyntax)
{
    const QString quoted = QString::fromUtf8("Zoé \"la\" Dupont");
    const QString punctuated = QStringLiteral("Ana.Mora:eq");
    addAppointment(newId(), quoted, "Coupe", now.addDays(1));
    addAppointment(newId(), punctuated, "Coupe", now.addDays(2));
    addAppointment(newId(), "Other client", "Couleur", now.addDays(3));
    const char *hostile[] = {"\"la\"",
                             "\"",
                             "Mora:eq",
                             "a.eq.b",
                             "x\"),pro_id.neq.(",
                             "'; drop table appointments; --",
                             "client_name.ilike.",
                             "&or=(id.neq.0)",
                             "\\\"",
                             "a\"b,c)d"};
    for (const char *text : hostile) {
        // outcomeOf turns a failed search into an error value instead of a throw, so the assertion
        // can print the error text.
        const backend::Outcome<QList<GlobalSearchHit>> found =
            await(backend::outcomeOf(search->search(QString::fromUtf8(text), ownerId)));
        ASSERT_TRUE(found.ok()) << text << ": " << found.errorText().toStdString();
        for (const GlobalSearchHit &hit : found.value())
            EXPECT_NE(hit.title, "Other client") << text; // no condition was widened
    }
    // The quoted word matches only the name that holds it, quotes included.
    const QList<GlobalSearchHit> byQuote = run("\"la\"");
    ASSERT_EQ(ofKind(byQuote, GlobalSearchKind::Client).size(), 1);
    EXPECT_EQ(ofKind(byQuote, GlobalSearchKind::Client).first().title, quoted);
    EXPECT_EQ(ofKind(run("Mora:eq"), GlobalSearchKind::Appointment).size(), 1);
    // The untouched row still belongs to the owner, showing that no hostile text changed stored
    // data.
    EXPECT_EQ(onlyRow("appointments", "client_name", "Other client").value("pro_id"), ownerId);
}

// Ten appointments for one client, with padding spaces in the name, must yield a single client
// hit. Its title is trimmed and it is dated by the newest appointment, the one at now minus 1 day
// (i = 1).
TEST_F(GlobalSearchTest, AClientIsListedOnceDatedByTheNewestMatchingAppointment)
{
    const QString eva = newId();
    for (int i = 1; i <= 10; ++i)
        addAppointment(eva, " Eva Dupont ", "Coupe", now.addDays(-i));
    // matched on the service name only: no client hit for this client
    addAppointment(newId(), "Luis", "Dupont spécial", now.addDays(-1));
    const QList<GlobalSearchHit> clients = ofKind(run("(Dupont)"), GlobalSearchKind::Client);
    ASSERT_EQ(clients.size(), 1);
    EXPECT_EQ(clients.first().id, eva);
    EXPECT_EQ(clients.first().title, "Eva Dupont");
    ASSERT_TRUE(clients.first().date.has_value());
    EXPECT_EQ(clients.first().date->toUTC().toSecsSinceEpoch(), now.addDays(-1).toSecsSinceEpoch());
    EXPECT_TRUE(clients.first().payload.isEmpty());
}

// Upcoming appointments come first in ascending order (tomorrow, then next week), followed by past
// ones from the newest (yesterday, then 30 days ago).
TEST_F(GlobalSearchTest, UpcomingAppointmentsComeFirstThenTheLatestPastOnes)
{
    const QString a = newId();
    const QString yesterday = addAppointment(a, "Nina", "Coupe", now.addDays(-1));
    const QString nextWeek = addAppointment(a, "Nina", "Coupe", now.addDays(7));
    const QString tomorrow = addAppointment(a, "Nina", "Coupe", now.addDays(1));
    const QString lastMonth = addAppointment(a, "", "Nina brushing", now.addDays(-30));
    const QList<GlobalSearchHit> found = ofKind(run("nina"), GlobalSearchKind::Appointment);
    QStringList ids;
    for (const GlobalSearchHit &h : found)
        ids.append(h.id);
    EXPECT_EQ(ids, (QStringList{tomorrow, nextWeek, yesterday, lastMonth}));
    // The row with an empty client name takes its service as the title.
    EXPECT_EQ(found.last().title, "Nina brushing"); // no client name: the service
    EXPECT_EQ(found.first().subtitle, "Coupe");
    EXPECT_EQ(found.first().payload.value("service"), "Coupe");
}

// Eight appointments (seven plus the staff member's) and seven services all match "marta". Each
// kind is capped at five, so 15 hits come back, in the order clients, appointments, services,
// matching kind values 0, 1 and 2 (i / 5).
TEST_F(GlobalSearchTest, AtMostFiveOfEachKindClientsFirstAndOneStaffMembersAppointments)
{
    const QString staff = addStaff();
    for (int i = 0; i < 7; ++i)
        addAppointment(newId(), QStringLiteral("Marta %1").arg(i), "Coupe", now.addDays(i + 1));
    addAppointment(newId(), "Marta Staff", "Coupe", now.addDays(20), staff);
    QVariantList services;
    for (int i = 0; i < 7; ++i)
        services.append(QVariantMap{{"pro_id", ownerId},
                                    {"name", QStringLiteral("Marta soin %1").arg(i)},
                                    {"service_group", "Soins"},
                                    {"price", 1000},
                                    {"duration", 30}});
    insert("services", services);

    const QList<GlobalSearchHit> hits = run("marta");
    ASSERT_EQ(hits.size(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(int(hits.at(i).kind), i / 5) << i;
    // Hit 10 is the first service, and its subtitle is the service group.
    EXPECT_EQ(hits.at(10).subtitle, "Soins");

    // With the staff filter, only the staff member's appointment remains, and the client hit is
    // derived from it.
    const QList<GlobalSearchHit> staffOnly = run("marta", staff);
    ASSERT_EQ(ofKind(staffOnly, GlobalSearchKind::Appointment).size(), 1);
    EXPECT_EQ(ofKind(staffOnly, GlobalSearchKind::Client).first().title, "Marta Staff");
}

// The services found are those of the catalogues the searcher books from: the owner's by
// default, a member's own too when given.
TEST_F(GlobalSearchTest, TheServicesFoundAreThoseOfTheCataloguesGiven)
{
    const QString staff = addStaff();
    insert("services", QVariantList{QVariantMap{{"pro_id", ownerId}, {"name", "Soin salon"}},
                                    QVariantMap{{"pro_id", staff}, {"name", "Soin perso"}}});
    struct Case {
        const char *name;
        QStringList catalogues;
        QSet<QString> found;
    };
    // Each case lists the catalogues passed and the service titles expected.
    const Case cases[] = {
        {"none given: the owner's", {}, {"Soin salon"}},
        {"own, then the salon's", {staff, ownerId}, {"Soin perso", "Soin salon"}},
        {"own only", {staff}, {"Soin perso"}},
    };
    for (const Case &c : cases) {
        QSet<QString> found;
        for (const GlobalSearchHit &hit : ofKind(await(search->search("soin", ownerId, staff, c.catalogues)),
                                                 GlobalSearchKind::Service))
            found.insert(hit.title);
        EXPECT_EQ(found, c.found) << c.name;
    }
}

// Both reads are awaited and each failure is reported, whichever failed first; the search
// fails.
TEST_F(GlobalSearchTest, EachFailedReadIsReportedAndTheSearchFails)
{
    // Both reads are refused. The run throws, and the two crash reports are sorted because their
    // order follows whichever read fails first.
    transport->refuse = [](const backend::HttpRequest &request) {
        return request.url.path().endsWith("/rest/v1/appointments") ||
               request.url.path().endsWith("/rest/v1/services");
    };
    EXPECT_ANY_THROW(run("Coupe"));
    QStringList reasons;
    for (const auto &report : crashes->reports)
        reasons.append(report.reason);
    reasons.sort();
    EXPECT_EQ(reasons, (QStringList{"GlobalSearchService.appointments", "GlobalSearchService.services"}));

    // Only the services fail: still a failure, said once.
    transport->refuse = [](const backend::HttpRequest &request) {
        return request.url.path().endsWith("/rest/v1/services");
    };
    EXPECT_ANY_THROW(run("Coupe"));
    // Reports accumulate across both halves: two from the first run plus one from the second.
    EXPECT_EQ(crashes->reports.size(), 3);
    EXPECT_EQ(crashes->reports.last().reason, "GlobalSearchService.services");
}
