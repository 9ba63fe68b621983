// The chat through the real gateway: sending (once, even when a reply is lost), the limits'
// refusals, the live thread, read marks, unread counts, reports and the photo link cache.
#include "shared_lib/chat/MessagesService.h"

#include "platform/backend_client/testkit/ManualClock.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QBuffer>
#include <QImage>
#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::waitUntil;

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray smallJpeg()
{
    // An 8 by 8 image filled with one colour and encoded as JPEG in memory, enough for an upload.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QString agoIso(int seconds)
{
    // A UTC time with milliseconds, the given number of seconds before now.
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
}

class MessagesServiceTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        chat = std::make_unique<MessagesService>(pro.get());
    }

    // A confirmed appointment of the salon.
    QString appointment()
    {
        const QString id = newId();
        // client_name is stored too, though no test here reads it back.
        insert("appointments", QVariantMap{{"id", id},
                                           {"pro_id", ownerId},
                                           {"status", "confirmed"},
                                           {"client_name", "Eva"}});
        return id;
    }
    // Messages written as the backend's other writers do; sent `secondsAgo`.
    void addMessages(const QString &appointmentId, int count, const QString &role,
                     const QString &sender, int secondsAgo, bool photo = false)
    {
        QVariantList rows;
        for (int i = 0; i < count; ++i) {
            QVariantMap r{{"appointment_id", appointmentId},
                          {"sender_role", role},
                          {"sender_id", sender},
                          {"created_at", agoIso(secondsAgo)}};
            // A photo row gets an image_path of the form x/y/i and no body; a text row gets the
            // body old. Each row of a call shares one created_at.
            r.insert(photo ? "image_path" : "body", photo ? "x/y/" + QString::number(i) : "old");
            rows.append(r);
        }
        insert("messages", rows);
    }
    int requestsTo(const QString &pathPart) const
    {
        int n = 0;
        for (const backend::HttpRequest &r : transport->requests)
            n += r.url.path().contains(pathPart);
        return n;
    }

    std::unique_ptr<MessagesService> chat;
};

TEST_F(MessagesServiceTest, TextIsTrimmedAndBlankSendsNothing)
{
    const QString a = appointment();
    // Only whitespace: after trimming nothing is left and no row is written.
    await(chat->sendText(a, "  \t "));
    EXPECT_TRUE(rowsWhere("messages", "appointment_id", a).isEmpty());
    await(chat->sendText(a, "  Bonjour Eva  "));
    const QVariantMap stored = onlyRow("messages", "appointment_id", a);
    EXPECT_EQ(stored.value("body"), "Bonjour Eva");
    // Role and sender come from the fixture's signed-in salon, not from the caller.
    EXPECT_EQ(stored.value("sender_role"), "pro");
    EXPECT_EQ(stored.value("sender_id"), ownerId);
}

TEST_F(MessagesServiceTest, AMessageWhoseReplyWasLostIsStoredOnce)
{
    const QString a = appointment();
    int inserts = 0;
    transport->loseReply = [&](const backend::HttpRequest &request) {
        return request.method == "POST" && request.url.path().endsWith("/rest/v1/messages") &&
               inserts++ == 0;
    };
    await(chat->sendText(a, "Une fois"));
    // Two inserts but one stored row: the repeat after a lost reply does not make a second
    // message.
    EXPECT_EQ(inserts, 2); // the lost reply made it send again
    EXPECT_EQ(rowsWhere("messages", "appointment_id", a).size(), 1);
}

TEST_F(MessagesServiceTest, APhotoWhoseUploadReplyWasLostIsSentOnce)
{
    const QString a = appointment();
    int uploads = 0;
    transport->loseReply = [&](const backend::HttpRequest &request) {
        return request.method == "POST" &&
               request.url.path().contains("/object/appointment_media/") && uploads++ == 0;
    };
    await(chat->sendImage(a, smallJpeg()));
    EXPECT_EQ(uploads, 2);
    const QVariantMap stored = onlyRow("messages", "appointment_id", a);
    const QString path = stored.value("image_path").toString();
    // The stored path starts with the appointment id, then the sender's id.
    EXPECT_TRUE(path.startsWith(a + "/" + ownerId + "/")) << path.toStdString();
    EXPECT_TRUE(path.endsWith(".jpeg")) << path.toStdString();
}

TEST_F(MessagesServiceTest, LimitRefusalsReachTheCallerAsTheirCodes)
{
    struct Case {
        const char *code;
        bool photo;
        std::function<void(const QString &)> fill; // what is already in the chats
    };
    const QString other = appointment();
    // Each case fills the chats, then tries one more message and expects that refusal code; the
    // order of cases matters, as the comments inside say.
    const Case cases[] = {
        {"daily", false, [&](const QString &a) { addMessages(a, 100, "pro", ownerId, 3600); }},
        {"photo_limit", true,
         [&](const QString &a) { addMessages(a, 30, "client", newId(), 3 * 86400, true); }},
        // after the chat's own limit: these count against the sender in every chat
        {"photos", true,
         [&](const QString &) { addMessages(other, 20, "pro", ownerId, 3600, true); }},
        // last: it blocks every later message of the sender for a minute
        {"burst", false, [&](const QString &a) { addMessages(a, 10, "pro", ownerId, 5); }},
    };
    for (const Case &c : cases) {
        // Each case gets its own appointment, so one case's rows only matter through the
        // sender-wide counts.
        const QString a = appointment();
        c.fill(a);
        const int before = rowsWhere("messages", "appointment_id", a).size();
        // outcomeOf turns a thrown error into a value, so the refusal can be inspected instead of
        // ending the test.
        const backend::Outcome<void> sent = await(backend::outcomeOf(
            c.photo ? chat->sendImage(a, smallJpeg()) : chat->sendText(a, "encore")));
        // errorAs gives null when the error is of another type, which the next assertion reports
        // along with the error text.
        const auto *limit = sent.errorAs<ChatRateLimitedException>();
        ASSERT_NE(limit, nullptr) << c.code << ": " << sent.errorText().toStdString();
        EXPECT_EQ(limit->code(), c.code);
        EXPECT_EQ(limit->isPhotoLimit(), c.photo) << c.code;
        // A refused message leaves the chat's row count as it was.
        EXPECT_EQ(rowsWhere("messages", "appointment_id", a).size(), before) << c.code;
    }
}

TEST_F(MessagesServiceTest, TheLiveThreadIsOrderedSkipsBadRowsAndShowsASentMessage)
{
    const QString a = appointment();
    const QString client = newId();
    // Rows are inserted out of time order, with a row between them in time that has no role.
    insert("messages", QVariantList{
                           QVariantMap{{"id", "m-late"},
                                       {"appointment_id", a},
                                       {"sender_role", "client"},
                                       {"sender_id", client},
                                       {"body", "second"},
                                       {"created_at", agoIso(60)}},
                           QVariantMap{{"id", "m-early"},
                                       {"appointment_id", a},
                                       {"sender_role", "client"},
                                       {"sender_id", client},
                                       {"body", "first"},
                                       {"created_at", agoIso(120)}},
                           // written outside without a role: must not hide the others
                           QVariantMap{{"id", "m-broken"},
                                       {"appointment_id", a},
                                       {"sender_id", client},
                                       {"body", "?"},
                                       {"created_at", agoIso(90)}},
                       });
    QObject owner;
    // The thread is tied to owner; it is read only while owner is in scope.
    MessageThread *thread = chat->streamMessages(a, &owner);
    ASSERT_TRUE(waitUntil([&] { return thread->loaded(); }, 5000));
    ASSERT_EQ(thread->messages().size(), 2);
    // Ordered by created_at: the row from 120 s ago comes before the one from 60 s ago, and the
    // roleless row is left out.
    EXPECT_EQ(thread->messages().at(0).id, "m-early");
    EXPECT_EQ(thread->messages().at(1).id, "m-late");

    await(chat->sendText(a, "third"));
    // The thread picks up the new message by itself; no reload is asked for.
    ASSERT_TRUE(waitUntil([&] { return thread->messages().size() == 3; }, 5000));
    EXPECT_EQ(thread->messages().last().body, std::optional<QString>("third"));
    EXPECT_EQ(thread->messages().last().senderRole, "pro");
}

// Each change re-delivers the whole thread: the rows it touched (an edit, a read mark, a row
// made readable) show as they are now, the others as they were read.
TEST_F(MessagesServiceTest, TheLiveThreadShowsChangedRowsAnewAndKeepsTheOthers)
{
    const QString a = appointment();
    const QString client = newId();
    const auto message = [&](const QString &id, const QVariant &role, int secondsAgo) {
        return QVariantMap{{"id", id},           {"appointment_id", a},
                           {"sender_role", role}, {"sender_id", client},
                           {"body", id},         {"created_at", agoIso(secondsAgo)}};
    };
    insert("messages", QVariantList{message("m1", "client", 120), message("m2", "client", 90),
                                    message("m3", QVariant(), 60), message("m4", "client", 30)});
    QObject owner;
    MessageThread *thread = chat->streamMessages(a, &owner);
    ASSERT_TRUE(waitUntil([&] { return thread->loaded(); }, 5000));
    ASSERT_EQ(thread->messages().size(), 3);
    // m4 is kept as first delivered, to check below that a row no change touched is shown as
    // before.
    const ChatMessage untouched = thread->messages().last();

    update("messages", "m1", QVariantMap{{"body", "m1 edited"}});
    update("messages", "m2", QVariantMap{{"read_at", agoIso(0)}});
    // Giving m3 a role makes it readable; it must then appear in its place by time, as the third
    // of four.
    update("messages", "m3", QVariantMap{{"sender_role", "client"}});
    ASSERT_TRUE(waitUntil(
        [&] {
            const QList<ChatMessage> &m = thread->messages();
            return m.size() == 4 && m.at(0).body == std::optional<QString>("m1 edited") &&
                   m.at(1).readAt.has_value();
        },
        5000));
    const QList<ChatMessage> &shown = thread->messages();
    EXPECT_EQ(shown.at(2).id, "m3");
    EXPECT_EQ(shown.at(2).senderRole, "client");
    // Only m2 got a read mark; m1's edit leaves m1 unread.
    EXPECT_FALSE(shown.at(0).readAt.has_value());
    EXPECT_EQ(shown.at(3).id, untouched.id);
    EXPECT_EQ(shown.at(3).body, untouched.body);
    EXPECT_EQ(shown.at(3).createdAt, untouched.createdAt);
}

TEST_F(MessagesServiceTest, ReadMarksTouchOnlyTheClientsMessagesAndTheirNotices)
{
    const QString a = appointment();
    const QString b = appointment();
    const QString quiet = appointment();
    const QString client = newId();
    addMessages(a, 2, "client", client, 60);
    addMessages(a, 1, "pro", ownerId, 30);
    // Three client messages in b and none of the salon's; with a's two, this gives a's and b's
    // unread counts.
    addMessages(b, 3, "client", client, 60); // each client message brings its notice

    const int before = int(transport->requests.size());
    // An empty id list returns an empty map without any request.
    EXPECT_TRUE(await(chat->unreadByAppointment({})).isEmpty());
    EXPECT_EQ(transport->requests.size(), before); // nothing asked

    const QMap<QString, int> unread = await(chat->unreadByAppointment({a, b, quiet}));
    // The quiet appointment has no unread message and is missing from the map, not listed with 0.
    EXPECT_EQ(unread, (QMap<QString, int>{{a, 2}, {b, 3}}));

    await(chat->markRead(a));
    for (const QVariant &r : rowsWhere("messages", "appointment_id", a)) {
        const QVariantMap m = r.toMap();
        // After markRead, a row has a read time exactly when it is a client message; the salon's
        // own row stays unread.
        EXPECT_EQ(m.value("read_at").isNull(), m.value("sender_role") == "pro");
    }
    const QVariantList noticesOfA = rowsWhere("pro_notifications", "appointment_id", a);
    // Two notices for a's two client messages, both now read; b's stay unread.
    ASSERT_EQ(noticesOfA.size(), 2);
    for (const QVariant &n : noticesOfA)
        EXPECT_EQ(n.toMap().value("read"), true);
    for (const QVariant &n : rowsWhere("pro_notifications", "appointment_id", b))
        EXPECT_EQ(n.toMap().value("read"), false);
    // Once a is read it drops out of the counts, and only b remains.
    EXPECT_EQ(await(chat->unreadByAppointment({a, b})), (QMap<QString, int>{{b, 3}}));
}

// A busy month's agenda asks for thousands of appointments at once: the count must neither
// pass the gateway's request size limit nor lose the ids at either end of the list.
TEST_F(MessagesServiceTest, UnreadCountsOfAMonthsThousandsOfAppointments)
{
    const QString first = appointment();
    const QString last = appointment();
    addMessages(first, 1, "client", newId(), 60);
    addMessages(last, 2, "client", newId(), 60);
    QStringList ids{first};
    // 3002 ids in all, with the only real ones at the very start and the very end.
    for (int i = 0; i < 3000; ++i)
        ids << newId();
    ids << last;

    EXPECT_EQ(await(chat->unreadByAppointment(ids)), (QMap<QString, int>{{first, 1}, {last, 2}}));
}

TEST_F(MessagesServiceTest, ReportsOnePerMessageAndReporterBlankReasonLeftOut)
{
    const QString a = appointment();
    addMessages(a, 1, "client", newId(), 60);
    const QString message = onlyRow("messages", "appointment_id", a).value("id").toString();

    // A reason of only spaces is stored as null.
    await(chat->reportMessage(message, "   "));
    QVariantMap report = onlyRow("message_reports", "message_id", message);
    EXPECT_EQ(report.value("reporter_id"), ownerId);
    EXPECT_TRUE(report.value("reason").isNull());

    await(chat->reportMessage(message, " Insultes "));
    // Still exactly one row for this message and reporter after the second report; it now holds
    // the trimmed reason.
    report = onlyRow("message_reports", "message_id", message);
    EXPECT_EQ(report.value("reason"), "Insultes");
}

TEST_F(MessagesServiceTest, TheSalonSwitchesTheClientsRightToWrite)
{
    const QString a = appointment();
    // Turning writing off and on again checks that both values are written to the appointment.
    await(chat->setClientCanWrite(a, false));
    EXPECT_EQ(onlyRow("appointments", "id", a).value("chat_client_write_enabled"), false);
    await(chat->setClientCanWrite(a, true));
    EXPECT_EQ(onlyRow("appointments", "id", a).value("chat_client_write_enabled"), true);
}

TEST_F(MessagesServiceTest, APhotoLinkIsSignedOnceFor50Minutes)
{
    const QString a = appointment();
    await(chat->sendImage(a, smallJpeg()));
    const QString path = onlyRow("messages", "appointment_id", a).value("image_path").toString();

    backend::testkit::ManualClock clock(QDateTime::currentDateTimeUtc());
    // The manual clock replaces the service's clock so the test can move time forward without
    // waiting.
    backend::Clock::setInstance(&clock);
    const QString first = await(chat->imageUrl(path));
    // The second call returns the same link with no new signing request.
    const QString again = await(chat->imageUrl(path));
    EXPECT_EQ(first, again);
    EXPECT_EQ(requestsTo("/object/sign/"), 1);
    // At 49 minutes the cached link is still used.
    clock.advance(std::chrono::minutes(49));
    await(chat->imageUrl(path));
    EXPECT_EQ(requestsTo("/object/sign/"), 1);
    // At 50 minutes the link is signed again.
    clock.advance(std::chrono::minutes(1));
    await(chat->imageUrl(path));
    EXPECT_EQ(requestsTo("/object/sign/"), 2);
    // The global clock is put back before the test ends.
    backend::Clock::setInstance(nullptr);
    EXPECT_FALSE(first.isEmpty());
}

// A screen's service may go (sign-out, the program's end) while a task of it waits: counting
// a week of more than one group of ids, sending a photo, signing a photo's link. Each goes on
// with what it took before its first wait and ends as it would have.
TEST_F(MessagesServiceTest, TasksOfADeletedServiceEndAsTheyWould)
{
    const QString last = appointment();
    addMessages(last, 2, "client", newId(), 60);
    QStringList ids;
    // 450 random ids plus one real one, with the real one last.
    for (int i = 0; i < 450; ++i)
        ids << newId();
    ids << last;
    QCoro::Task<QMap<QString, int>> counting = chat->unreadByAppointment(ids);
    // The service is destroyed while the count is still pending; the task must still give the real
    // count.
    chat.reset();
    EXPECT_EQ(await(std::move(counting)), (QMap<QString, int>{{last, 2}}));

    const QString a = appointment();
    chat = std::make_unique<MessagesService>(pro.get());
    QCoro::Task<void> sending = chat->sendImage(a, smallJpeg());
    // The photo's upload and its row must complete after the service that started them is gone.
    chat.reset();
    await(std::move(sending));
    const QString path = onlyRow("messages", "appointment_id", a).value("image_path").toString();
    EXPECT_FALSE(path.isEmpty());

    chat = std::make_unique<MessagesService>(pro.get());
    QCoro::Task<QString> signing = chat->imageUrl(path);
    // Signing also completes after the service's deletion and returns a non-empty link.
    chat.reset();
    EXPECT_FALSE(await(std::move(signing)).isEmpty());
}

} // namespace
