// Reading message rows into a thread, and the chat window of an appointment.
#include "shared_lib/chat/MessageThread.h"
#include "shared_lib/chat/MessagesService.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/testkit/ManualClock.h"

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::shared;

namespace {

// Builds a row with every column a message needs; body defaults to "hi" so cases can vary it or
// null it.
QVariantMap row(const QString &id, const QString &createdAt, const QVariant &body = "hi")
{
    return {{"id", id},          {"appointment_id", "a1"},
            {"sender_id", "u1"}, {"sender_role", "client"},
            {"body", body},      {"created_at", createdAt}};
}

QStringList idsOf(const QList<ChatMessage> &messages)
{
    QStringList ids;
    for (const ChatMessage &m : messages)
        ids.append(m.id);
    return ids;
}

} // namespace

TEST(ChatMessage, ReadsTheRowAndTakesItsInstantsToLocalTime)
{
    QVariantMap r = row("m1", "2030-01-07T15:00:00.250Z");
    // A null image path leaves imagePath empty, so the message is not a photo.
    r.insert("image_path", QVariant());
    r.insert("read_at", "2030-01-07T15:05:00+00:00");
    const std::optional<ChatMessage> m = ChatMessage::fromMap(r);
    ASSERT_TRUE(m.has_value());
    // QDateTime equality compares instants, so the UTC expectation matches the local-time result,
    // and the .250 milliseconds are kept.
    EXPECT_EQ(m->createdAt, QDateTime(QDate(2030, 1, 7), QTime(15, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(m->createdAt.timeSpec(), Qt::LocalTime);
    ASSERT_TRUE(m->readAt.has_value());
    EXPECT_EQ(*m->readAt, QDateTime(QDate(2030, 1, 7), QTime(15, 5), Qt::UTC));
    EXPECT_EQ(m->body, std::optional<QString>("hi"));
    EXPECT_FALSE(m->imagePath.has_value());
    EXPECT_FALSE(m->isPhoto());
}

TEST(ChatMessage, RefusesRowsMissingWhatEveryMessageHas)
{
    // Nulls one required column at a time; each alone makes fromMap refuse the row, as does an
    // unreadable created_at.
    for (const char *column : {"id", "appointment_id", "sender_id", "sender_role", "created_at"}) {
        QVariantMap nulled = row("m1", "2030-01-07T15:00:00Z");
        nulled.insert(column, QVariant());
        EXPECT_FALSE(ChatMessage::fromMap(nulled).has_value()) << column;
    }
    EXPECT_FALSE(ChatMessage::fromMap(row("m1", "yesterday")).has_value());
}

TEST(MessageThread, OneMessagePerIdOldestFirstAndBadRowsLeftOut)
{
    QVariantMap broken = row("bad", "2030-01-07T15:00:00Z");
    broken.insert("sender_role", QVariant());
    // m1 appears twice and the later row with body "edited" is kept; the broken row is dropped,
    // and the rest are sorted by createdAt.
    const QVariantList rows{row("m3", "2030-01-07T15:03:00Z"), row("m1", "2030-01-07T15:01:00Z"),
                            broken, row("m2", "2030-01-07T15:02:00Z"),
                            row("m1", "2030-01-07T15:01:00Z", "edited")};
    const QList<ChatMessage> thread = MessageThread::fromRows(rows);
    EXPECT_EQ(idsOf(thread), (QStringList{"m1", "m2", "m3"}));
    EXPECT_EQ(thread.first().body, std::optional<QString>("edited"));
}

TEST(ChatWindow, OnlyConfirmedOrCompletedWithAnExpiryHaveOne)
{
    // The fixed noon UTC clock is installed so both window checks read it; it is cleared at the
    // end so later tests do not see it.
    backend::testkit::ManualClock clock(QDateTime(QDate(2030, 1, 7), QTime(12, 0), Qt::UTC));
    backend::Clock::setInstance(&clock);
    const QString future = "2030-01-08T12:00:00Z";
    const QString minuteAgo = "2030-01-07T11:59:00Z";
    const QString now = "2030-01-07T12:00:00Z";
    struct Case {
        const char *status;
        QString key;
        QVariant expiry;
        bool open;
        bool expired;
    };
    // Pending and cancelled appointments are neither open nor expired. Confirmed and completed
    // ones are open while the expiry is after now and expired at or before it. A missing, misnamed
    // or unreadable expiry gives neither. Both key spellings and a date-time value are read.
    const Case cases[] = {
        {"pending", "chat_expires_at", future, false, false},
        {"cancelled", "chat_expires_at", minuteAgo, false, false},
        {"confirmed", "chat_expires_at", future, true, false},
        {"completed", "chat_expires_at", minuteAgo, false, true},
        {"confirmed", "chat_expires_at", now, false, true}, // equal to now: expired
        {"confirmed", "chat_expires_at", QVariant(), false, false},
        {"confirmed", "other", future, false, false},
        {"confirmed", "chatExpiresAt", future, true, false}, // legacy map
        {"completed", "chatExpiresAt", minuteAgo, false, true},
        {"confirmed", "chat_expires_at", QDateTime(QDate(2030, 1, 8), QTime(12, 0), Qt::UTC), true,
         false}, // a date-time value
        {"confirmed", "chat_expires_at", "not a date", false, false},
    };
    for (const Case &c : cases) {
        const QVariantMap appointment{{"status", c.status}, {c.key, c.expiry}};
        EXPECT_EQ(MessagesService::windowOpen(appointment), c.open)
            << c.status << " " << c.key.toStdString() << " " << c.expiry.toString().toStdString();
        EXPECT_EQ(MessagesService::windowExpired(appointment), c.expired)
            << c.status << " " << c.key.toStdString() << " " << c.expiry.toString().toStdString();
    }
    backend::Clock::setInstance(nullptr);
}

TEST(ChatLimits, RefusalMarkersBecomeTheirCodesOtherFailuresPassUnchanged)
{
    struct Case {
        const char *message;
        const char *code; // nullptr: passed on unchanged
        bool photo;
    };
    const Case cases[] = {
        {"rate_limited_burst", "burst", false},
        {"rate_limited_daily", "daily", false},
        {"new row: rate_limited_photos", "photos", true},
        {"photo_limit_appointment", "photo_limit", true},
        {"permission denied for table messages", nullptr, false},
    };
    for (const Case &c : cases) {
        const std::exception_ptr refusal =
            std::make_exception_ptr(backend::RestError(c.message, 400, "P0001"));
        // A marker inside the message, even after a prefix such as "new row: ", becomes
        // ChatRateLimitedException with its code; the two photo markers set isPhotoLimit.
        const std::exception_ptr mapped = MessagesService::mapLimitRefusal(refusal);
        try {
            std::rethrow_exception(mapped);
        } catch (const ChatRateLimitedException &e) {
            ASSERT_NE(c.code, nullptr) << c.message;
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.isPhotoLimit(), c.photo) << c.message;
        } catch (const backend::RestError &e) {
            EXPECT_EQ(c.code, nullptr) << c.message;
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // A network failure carrying a marker-like text is not a refusal.
    const std::exception_ptr network =
        std::make_exception_ptr(backend::NetworkError("rate_limited_burst"));
    // A network failure comes back as the very same exception_ptr, even with marker text.
    EXPECT_EQ(MessagesService::mapLimitRefusal(network), network);
}

TEST(ChatPhotos, ObjectPathIsAppointmentUserAndMillisecondsAsJpeg)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1893456000123, Qt::UTC);
    // The path is appointment, then user, then the milliseconds since the epoch, with a .jpeg
    // name.
    EXPECT_EQ(MessagesService::photoPath("a1", "u1", at), "a1/u1/1893456000123.jpeg");
}
