// Row streams against the gateway: the snapshot, every change as the whole ordered and
// limited list, changes that arrive while the snapshot is read, a new read after a
// re-subscription or after a failed read, and the end of the stream with its owner. The
// realtime socket goes through a SocketRelay; the snapshot through a transport that can act
// between the reply's arrival and its delivery to the stream.
#include "tests/platform/backend_client/LiveFixture.h"
#include "tests/platform/backend_client/SocketRelay.h"

#include "tests/support/GatewayProcess.h"
#include "tests/support/RecordingTransport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

using namespace brisq;
using namespace brisq::backend;
using test::idsOf;
using test::spinUntil;
using test::sql;

namespace {

const QString kTable = QStringLiteral("appointments");

// The snapshot reads of the appointments through the kit's transport, counted when their
// reply has come; once armed, `onRead` runs after the next read's reply has come and before
// the reader gets it.
struct SnapshotHook {
    SnapshotHook()
    {
        transport->onReply = [this](const HttpRequest &request) {
            if (request.method != "GET" ||
                !request.url.path().endsWith(QStringLiteral("/rest/v1/") + kTable))
                return;
            ++reads;
            if (std::function<void()> hook = std::exchange(onRead, {}))
                hook();
        };
    }
    SnapshotHook(const SnapshotHook &) = delete;
    SnapshotHook &operator=(const SnapshotHook &) = delete;

    std::shared_ptr<test::RecordingTransport> transport =
        std::make_shared<test::RecordingTransport>();
    std::function<void()> onRead;
    int reads = 0;
};

// An appointment of `salon` at `time` (UTC) on a fixed day; returns its id. Every row of a
// test is on the same day, so the order depends on the time written in each row.
QString insertAt(const QString &salon, const QString &time)
{
    return sql(QStringLiteral("insert into public.appointments (pro_id, employee_id, client_name,"
                              " appointment_date, duration, buffer_time, status)"
                              " values ($1, $1, 'Stream client', $2::timestamptz, 30, 0,"
                              " 'confirmed') returning id"),
               {salon, QStringLiteral("2031-03-10 ") + time + QStringLiteral("+00")});
}

void moveTo(const QString &id, const QString &time)
{
    sql(QStringLiteral("update public.appointments set appointment_date = $2::timestamptz"
                       " where id = $1"),
        {id, QStringLiteral("2031-03-10 ") + time + QStringLiteral("+00")});
}

void rename(const QString &id)
{
    sql(QStringLiteral("update public.appointments set client_name = 'Renamed' where id = $1"),
        {id});
}

void remove(const QString &id)
{
    sql(QStringLiteral("delete from public.appointments where id = $1"), {id});
}

QString nameOf(const QVariantList &rows, const QString &id)
{
    for (const QVariant &row : rows) {
        if (row.toMap().value(QStringLiteral("id")).toString() == id)
            return row.toMap().value(QStringLiteral("client_name")).toString();
    }
    return {};
}

// One salon's appointments streamed in time order through a relay, with what it delivered.
struct StreamedSalon {
    explicit StreamedSalon(const QString &tag)
        : hook(std::make_shared<SnapshotHook>())
        , salon(test::signUpSalon(tag, {}, hook->transport))
        , relay(test::GatewayProcess::shared().url())
        , realtime(relay.endpoint(), test::GatewayProcess::shared().anonKey())
    {
        realtime.setAuth(salon.accessToken());
    }

    // Starts the stream, owned by `owner` (default: `this->owner`).
    RowStream *start(std::optional<qint64> limit = std::nullopt, QObject *streamOwner = nullptr)
    {
        StreamQuery query{kTable,
                          {QStringLiteral("id")},
                          QStringLiteral("pro_id"),
                          salon.id,
                          QStringLiteral("appointment_date"),
                          true,
                          limit};
        auto *stream = new RowStream(salon.client->rest(), &realtime, std::move(query),
                                     streamOwner ? streamOwner : owner.get());
        QObject::connect(stream, &RowStream::rowsChanged, &seen,
                         [this](const QVariantList &rows) { deliveries << rows; });
        QObject::connect(stream, &RowStream::failed, &seen,
                         [this](const QString &error) { failures << error; });
        return stream;
    }
    // Waits for one more delivery; returns its ids (empty on time-out).
    QStringList next()
    {
        const qsizetype before = delivered;
        if (!spinUntil([&] { return deliveries.size() > before; }))
            return {};
        delivered = deliveries.size();
        return idsOf(deliveries.last());
    }
    // The topic of the stream's channel, once its join went out.
    QString topic() const
    {
        for (const QJsonObject &m : relay.fromClient) {
            if (m[QLatin1String("event")] == QLatin1String("phx_join"))
                return m[QLatin1String("topic")].toString();
        }
        return {};
    }

    std::shared_ptr<SnapshotHook> hook;
    test::SalonAccount salon;
    test::SocketRelay relay;
    RealtimeClient realtime;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    QObject seen; // context of the delivery counters; outlives the owner
    QList<QVariantList> deliveries;
    qsizetype delivered = 0;
    QStringList failures;
};

} // namespace

TEST(RowStreamLiveTest, EveryChangeDeliversTheWholeListInOrderAndLimit)
{
    StreamedSalon s(QStringLiteral("stream-order"));
    const QString a = insertAt(s.salon.id, QStringLiteral("09:00"));
    const QString b = insertAt(s.salon.id, QStringLiteral("10:00"));
    const QString c = insertAt(s.salon.id, QStringLiteral("11:00"));
    s.start(3);
    EXPECT_EQ(s.next(), (QStringList{a, b, c})) << "the snapshot";

    // Rows from changes and rows from the snapshot are ordered together, by the same column.
    const QString d = insertAt(s.salon.id, QStringLiteral("08:30"));
    EXPECT_EQ(s.next(), (QStringList{d, a, b})) << "an earlier row pushes the last one out";
    moveTo(a, QStringLiteral("10:30"));
    EXPECT_EQ(s.next(), (QStringList{d, b, a})) << "a moved row takes its new place";
    rename(b);
    EXPECT_EQ(s.next(), (QStringList{d, b, a}));
    EXPECT_EQ(nameOf(s.deliveries.last(), b), QStringLiteral("Renamed"));
    remove(d);
    EXPECT_EQ(s.next(), (QStringList{b, a}));
    EXPECT_EQ(s.hook->reads, 1) << "changes are applied without reading again";
    EXPECT_EQ(s.failures, QStringList());
}

TEST(RowStreamLiveTest, ChangesArrivingDuringTheSnapshotAreReplayedOnIt)
{
    StreamedSalon s(QStringLiteral("stream-merge"));
    const QString a = insertAt(s.salon.id, QStringLiteral("09:00"));
    const QString b = insertAt(s.salon.id, QStringLiteral("10:00"));
    const QString c = insertAt(s.salon.id, QStringLiteral("11:00"));
    int unreadable = 0;
    QObject counting; // the salon's client outlives the count: the slot goes first
    QObject::connect(&s.realtime, &RealtimeClient::protocolError, &counting,
                     [&](const QString &) { ++unreadable; });

    // The snapshot has been read (a, b, c) but not yet handed over: an insert, an update and
    // a delete reach the client now. A message the client cannot read, sent after them on the
    // same socket, tells when all three have been taken in.
    QString x;
    s.hook->onRead = [&] {
        x = insertAt(s.salon.id, QStringLiteral("09:30"));
        rename(b);
        remove(c);
        ASSERT_TRUE(spinUntil([&] { return s.relay.countToClient("postgres_changes") == 3; }));
        s.relay.injectToClients(QStringLiteral("{not json"));
        ASSERT_TRUE(spinUntil([&] { return unreadable == 1; }));
    };
    s.start();
    const QStringList first = s.next();
    EXPECT_EQ(first, (QStringList{a, x, b})) << "the first delivery has the three changes";
    EXPECT_EQ(nameOf(s.deliveries.last(), b), QStringLiteral("Renamed"));
    EXPECT_EQ(s.deliveries.size(), 1);

    // Later changes apply on the merged list.
    remove(x);
    EXPECT_EQ(s.next(), (QStringList{a, b}));
    EXPECT_EQ(s.hook->reads, 1);
    EXPECT_EQ(s.failures, QStringList());
}

TEST(RowStreamLiveTest, AReSubscribedStreamReadsItsRowsAgain)
{
    StreamedSalon s(QStringLiteral("stream-rejoin"));
    const QString a = insertAt(s.salon.id, QStringLiteral("09:00"));
    s.start();
    ASSERT_EQ(s.next(), QStringList{a});

    // A row inserted while the socket is down sends no change; the read after the rejoin
    // brings it.
    s.relay.setListening(false);
    ASSERT_TRUE(spinUntil([&] { return !s.realtime.isConnected(); }));
    const QString b = insertAt(s.salon.id, QStringLiteral("08:00"));
    ASSERT_TRUE(s.relay.setListening(true));
    EXPECT_EQ(s.next(), (QStringList{b, a}));
    EXPECT_EQ(s.hook->reads, 2);
    EXPECT_EQ(s.relay.countFromClient("phx_join", s.topic()), 2);

    // The stream goes on from there.
    remove(a);
    EXPECT_EQ(s.next(), QStringList{b});
}

TEST(RowStreamLiveTest, ASnapshotReadThatFailsIsTriedAgainOnTheSameSubscription)
{
    StreamedSalon s(QStringLiteral("stream-retry"));
    const QString a = insertAt(s.salon.id, QStringLiteral("09:00"));
    s.hook->transport->offline = true;
    s.start();
    ASSERT_TRUE(spinUntil([&] { return !s.failures.isEmpty(); }));
    EXPECT_TRUE(s.deliveries.isEmpty());

    // The network comes back while the socket never dropped: the stream reads again by itself.
    s.hook->transport->offline = false;
    EXPECT_EQ(s.next(), QStringList{a});
    EXPECT_EQ(s.relay.countFromClient("phx_join", s.topic()), 1);

    const QString b = insertAt(s.salon.id, QStringLiteral("08:00"));
    EXPECT_EQ(s.next(), (QStringList{b, a}));
}

TEST(RowStreamLiveTest, DestroyingTheOwnerEndsTheStream)
{
    StreamedSalon s(QStringLiteral("stream-end"));
    const QString a = insertAt(s.salon.id, QStringLiteral("09:00"));
    s.start();
    ASSERT_EQ(s.next(), QStringList{a});
    const QString topic = s.topic();

    // A second channel on the same socket sees the changes the stream no longer gets.
    QObject watcherOwner;
    QStringList watched;
    RealtimeChannel *watcher = s.realtime.channel(QStringLiteral("watcher"), &watcherOwner);
    watcher->onPostgresChanges(QStringLiteral("INSERT"), QStringLiteral("public"), kTable,
                               QStringLiteral("pro_id=eq.") + s.salon.id,
                               [&](const PostgresChange &c) {
                                   watched << c.record.value(QStringLiteral("id")).toString();
                               });
    watcher->subscribe();
    ASSERT_TRUE(
        spinUntil([&] { return watcher->status() == RealtimeChannel::Status::Subscribed; }));

    s.owner.reset();
    ASSERT_TRUE(spinUntil([&] { return s.relay.countToClient("phx_reply", topic) == 2; }))
        << "the channel is left and the service has answered";
    EXPECT_EQ(s.relay.countFromClient("phx_leave", topic), 1);
    const QString b = insertAt(s.salon.id, QStringLiteral("10:00"));
    ASSERT_TRUE(spinUntil([&] { return watched.contains(b); }));
    EXPECT_EQ(s.relay.countToClient("postgres_changes", topic), 0);
    EXPECT_EQ(s.deliveries.size(), 1);

    // An owner destroyed while its stream reads the snapshot: the late reply is dropped.
    auto early = std::make_unique<QObject>();
    s.hook->onRead = [&] { early.reset(); };
    s.start(std::nullopt, early.get());
    ASSERT_TRUE(spinUntil([&] { return !early; }));
    const QString c = insertAt(s.salon.id, QStringLiteral("11:00"));
    ASSERT_TRUE(spinUntil([&] { return watched.contains(c); }));
    EXPECT_EQ(s.deliveries.size(), 1);
    EXPECT_EQ(s.relay.countFromClient("phx_leave"), 2);
    EXPECT_TRUE(s.realtime.isConnected());
}

TEST(RowStreamLiveTest, ABurstOfChangesKeepsTheListInOrder)
{
    StreamedSalon s(QStringLiteral("stream-burst"));
    const QString first = insertAt(s.salon.id, QStringLiteral("12:00"));
    s.start();
    ASSERT_EQ(s.next(), QStringList{first});

    // Sixty rows at once, at times out of order (minute m·37 mod 600 past 08:00, all
    // distinct), then a few moved and removed: each change lands in its place.
    sql(QStringLiteral("insert into public.appointments (pro_id, employee_id, client_name,"
                       " appointment_date, duration, buffer_time, status)"
                       " select $1, $1, 'Burst ' || n, '2031-03-10 08:00+00'::timestamptz"
                       " + make_interval(mins => (n * 37) % 600), 30, 0, 'confirmed'"
                       " from generate_series(1, 60) n"),
        {s.salon.id});
    moveTo(first, QStringLiteral("07:00"));
    const QString gone = sql(QStringLiteral("select id from public.appointments where pro_id = $1"
                                            " and client_name = 'Burst 7'"),
                             {s.salon.id});
    remove(gone);
    const QStringList expected =
        sql(QStringLiteral("select string_agg(id, ',' order by appointment_date)"
                           " from public.appointments where pro_id = $1"),
            {s.salon.id})
            .split(QLatin1Char(','));
    ASSERT_EQ(expected.size(), 60);
    ASSERT_TRUE(spinUntil([&] {
        return idsOf(s.deliveries.last()) == expected;
    })) << idsOf(s.deliveries.last()).join(", ").toStdString();
    EXPECT_EQ(s.failures, QStringList());
}
