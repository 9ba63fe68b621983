// Chat limits on new messages and the salon's notice of a client's message. Earlier messages
// are planted directly with the time they were sent; new ones go through the API roles.
#include "tests/backend/schema/Outcome.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

class ChatLimitsTest : public ::testing::Test {
protected:
    // Every test starts from the seeded salons, whose appointments (a1, a2, a3, b1) and tagged
    // accounts (":EA", ":CL", ":C2", …) the statements below name.
    void SetUp() override { seedSalons(); }
};

// `count` earlier messages of `sender` (tag) in `appointment`, photos or texts, sent `ago`.
QString planted(int count, const char *appointment, const char *sender, const char *role,
                bool photos, const char *ago)
{
    // One insert … select over generate_series lands all `count` rows in a single statement, each
    // dated now() minus `ago`. Photos get a null body and a fixed image path; texts get the body
    // 'earlier' and no image. The first arg() fills %1 to %6 and the second fills %7. For example,
    // planted(100, "a2", ":OA", "pro", false, "2 hours") yields 100 texts from ":OA" in a2, all
    // two hours old.
    return QStringLiteral("insert into messages (appointment_id, sender_id, sender_role, body,"
                          " image_path, created_at) select '%1', '%2', '%3', %4, %5,"
                          " now() - interval '%6' from generate_series(1, %7)")
        .arg(QLatin1String(appointment), QLatin1String(sender), QLatin1String(role),
             photos ? QStringLiteral("null") : QStringLiteral("'earlier'"),
             photos ? QStringLiteral("'x/y/z.jpeg'") : QStringLiteral("null"), QLatin1String(ago))
        .arg(count);
}

// Leaves created_at to the database. A photo has a null body and the path
// "<appointment>/<sender>/1.jpeg", so send("a1", ":CA", "pro", true) stores 'a1/:CA/1.jpeg' before
// tags are replaced. A text has the body 'hello'.
QString send(const char *appointment, const char *sender, const char *role, bool photo)
{
    return QStringLiteral("insert into messages (appointment_id, sender_id, sender_role, body,"
                          " image_path) values ('%1', '%2', '%3', %4, %5)")
        .arg(QLatin1String(appointment), QLatin1String(sender), QLatin1String(role),
             photo ? QStringLiteral("null") : QStringLiteral("'hello'"),
             photo ? QStringLiteral("'%1/%2/1.jpeg'")
                         .arg(QLatin1String(appointment), QLatin1String(sender))
                   : QStringLiteral("null"));
}

// The cases share committed state and depend on their order. "eleventh in a minute" is refused
// only because "ten at once" already committed ten messages of ":EA" in a1. "the client's own
// photo there" is refused because of the 30 photos planted one case earlier in b1. Reordering or
// dropping a case changes the later outcomes.
TEST_F(ChatLimitsTest, EachLimitRefusesWithItsMarker)
{
    const struct {
        const char *name;
        // An empty string means nothing is planted before the case.
        QString earlier; // planted first ("" for none)
        Actor actor;
        QString sql;
        const char *outcome;
    } cases[] = {
        // 10 in a minute pass (one statement), the 11th is one too many; others still write.
        {"ten at once",
         {},
         Actor::EmployeeA,
         QStringLiteral("insert into messages (appointment_id, sender_id, sender_role, body)"
                        " select 'a1', ':EA', 'pro', 'm' || i from generate_series(1, 10) i"),
         "ok"},
        {"eleventh in a minute",
         {},
         Actor::EmployeeA,
         send("a1", ":EA", "pro", false),
         "rate_limited_burst"},
        {"another sender meanwhile",
         {},
         Actor::CollaboratorA,
         send("a1", ":CA", "pro", false),
         "ok"},
        // 100 in this chat within a day; another chat is still open.
        {"daily, same chat", planted(100, "a2", ":OA", "pro", false, "2 hours"), Actor::OwnerA,
         send("a2", ":OA", "pro", false), "rate_limited_daily"},
        {"daily, other chat", {}, Actor::OwnerA, send("a3", ":OA", "pro", false), "ok"},
        {"yesterday's do not count", planted(100, "a3", ":CA", "pro", false, "25 hours"),
         Actor::CollaboratorA, send("a3", ":CA", "pro", false), "ok"},
        // 20 photos a day per sender, across chats; texts still pass.
        {"photos of the day", planted(20, "a2", ":CA", "pro", true, "3 hours"),
         Actor::CollaboratorA, send("a1", ":CA", "pro", true), "rate_limited_photos"},
        {"a text after the photos",
         {},
         Actor::CollaboratorA,
         send("a1", ":CA", "pro", false),
         "ok"},
        // 30 photos in one chat, whoever sent them and whenever.
        {"photos of the chat", planted(30, "b1", ":C2", "client", true, "3 days"), Actor::OwnerB,
         send("b1", ":OB", "pro", true), "photo_limit_appointment"},
        {"the client's own photo there",
         {},
         Actor::Service,
         send("b1", ":C2", "client", true),
         "photo_limit_appointment"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Planted rows go in through the test database directly, with tags turned into account
        // ids, so they carry the backdated times the limits look at.
        if (!c.earlier.isEmpty())
            TestDatabase::instance().exec(withAccountIds(c.earlier));
        // Commit::Yes keeps each case's messages for the cases that follow it.
        EXPECT_EQ(outcomeOf(runAs(c.actor, c.sql, {}, Commit::Yes)), QLatin1String(c.outcome));
    }
}

TEST_F(ChatLimitsTest, ASignedInWriterCannotBackdateAMessage)
{
    // The explicit id 'old' lets the next statement find the row. The year-2000 created_at is sent
    // by a signed-in employee.
    ASSERT_TRUE(runAs(Actor::EmployeeA,
                      QStringLiteral("insert into messages (id, appointment_id, sender_id,"
                                     " sender_role, body, created_at) values ('old', 'a1', ':EA',"
                                     " 'pro', 'x', '2000-01-01T00:00:00Z')"),
                      {}, Commit::Yes)
                    .ok());
    // A stored time within the last hour shows the supplied created_at was not kept; "t" is the
    // boolean's text form.
    EXPECT_EQ(scalar(QStringLiteral("select created_at > now() - interval '1 hour'"
                                    " from messages where id = 'old'")),
              QStringLiteral("t"));
}

TEST_F(ChatLimitsTest, TheClientWritesOnlyWhileTheSalonLetsThem)
{
    // The flag is switched off directly, outside any API role.
    TestDatabase::instance().exec(QStringLiteral(
        "update appointments set chat_client_write_enabled = false where id = 'a1'"));
    const server::DbResult refused =
        runAs(Actor::Service, withAccountIds(send("a1", ":CL", "client", false)));
    // 42501 is PostgreSQL's insufficient_privilege. The message must also carry the
    // client_write_disabled marker.
    EXPECT_EQ(refused.error().sqlState, QStringLiteral("42501"));
    EXPECT_TRUE(refused.error().message.contains(QLatin1String("client_write_disabled")));
    // Staff can still write in the same chat while the client is locked out.
    EXPECT_EQ(outcomeOf(runAs(Actor::EmployeeA, send("a1", ":EA", "pro", false))),
              QStringLiteral("ok"));
}

TEST_F(ChatLimitsTest, AClientMessageNotifiesThePerformerWithAPreview)
{
    // Two spaces on each side of 130 letters: the expected preview is 120 letters with the spaces
    // gone, which shows the body is trimmed and then cut.
    const QString longText =
        QStringLiteral("  ") + QString(130, QLatin1Char('a')) + QStringLiteral("  ");
    const struct {
        const char *name;
        Actor actor;
        QString sql;
        QString preview; // empty: no notice
    } cases[] = {
        {"text", Actor::Service,
         QStringLiteral("insert into messages (appointment_id, sender_id, sender_role, body)"
                        " values ('a1', ':CL', 'client', '  Je serai en retard  ')"),
         QStringLiteral("Je serai en retard")},
        {"long text", Actor::Service,
         QStringLiteral("insert into messages (appointment_id, sender_id, sender_role, body)"
                        " values ('a1', ':CL', 'client', '%1')")
             .arg(longText),
         QString(120, QLatin1Char('a'))},
        {"photo, French salon", Actor::Service, send("a1", ":CL", "client", true),
         QStringLiteral("📷 Photo")},
        {"photo, Spanish salon", Actor::Service, send("b1", ":C2", "client", true),
         QStringLiteral("📷 Foto")},
        {"the salon's own message", Actor::EmployeeA, send("a1", ":EA", "pro", false), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing notices before each case lets the row-count checks see only what this case
        // produced.
        TestDatabase::instance().exec(QStringLiteral("delete from pro_notifications"));
        ASSERT_EQ(outcomeOf(runAs(c.actor, c.sql, {}, Commit::Yes)), QStringLiteral("ok"));
        const server::DbResult notice = TestDatabase::instance().exec(
            QStringLiteral("select pro_id, employee_id, appointment_id, type, read::text,"
                           " data::text from pro_notifications"));
        if (c.preview.isEmpty()) {
            EXPECT_EQ(notice.rowCount(), 0);
            continue;
        }
        ASSERT_EQ(notice.rowCount(), 1);
        // Column 5 is data::text, parsed as a JSON object. A missing value becomes an empty
        // object, which then fails the preview check.
        const QJsonObject data =
            QJsonDocument::fromJson(notice.value(0, 5).value_or(QString()).toUtf8()).object();
        EXPECT_EQ(notice.value(0, 3), QStringLiteral("message_from_client"));
        // read::text is "false", so a fresh notice is unread.
        EXPECT_EQ(notice.value(0, 4), QStringLiteral("false"));
        EXPECT_EQ(data[QStringLiteral("preview")].toString(), c.preview);
        // The payload's appointmentId must match the row's appointment_id column.
        EXPECT_EQ(data[QStringLiteral("appointmentId")].toString(), notice.value(0, 2));
        EXPECT_FALSE(data[QStringLiteral("clientName")].toString().isEmpty());
    }
    // Salon A's notice concerns the performer of a1: the owner and that employee see it.
    TestDatabase::instance().exec(QStringLiteral("delete from pro_notifications"));
    ASSERT_TRUE(
        runAs(Actor::Service, withAccountIds(send("a1", ":CL", "client", false)), {}, Commit::Yes)
            .ok());
    const char *const query =
        "select count(*) from pro_notifications where appointment_id = 'a1'"
        " and type = 'message_from_client' and data ->> 'clientName' = 'Client One'";
    // The same count, run as each caller, checks who can see the notice: salon A's owner and
    // EmployeeA see one row. The query also matches clientName 'Client One', the seeded client's
    // name.
    EXPECT_EQ(runAs(Actor::OwnerA, QString::fromUtf8(query)).scalar(), QStringLiteral("1"));
    EXPECT_EQ(runAs(Actor::EmployeeA, QString::fromUtf8(query)).scalar(), QStringLiteral("1"));
    // CollaboratorA belongs to salon A yet sees none.
    EXPECT_EQ(runAs(Actor::CollaboratorA, QString::fromUtf8(query)).scalar(), QStringLiteral("0"));
}

} // namespace
} // namespace brisq::test::schema
