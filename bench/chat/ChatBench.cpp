// The appointment chat through the local backend. Open: from the view's creation to the
// first paint that shows all 500 messages of its thread; floor: the same 500 rows read
// through libpq. Delivery: from the press on one client's send button until the chat view of
// a second client (the same salon, signed in apart) has painted the message, with threads of
// 20 and 500 messages and with several conversations open; floor: the message's row inserted
// through libpq until a listening connection has read its announcement. Beside them the send
// alone (the insert's round trip) and one bare LISTEN/NOTIFY. Sent messages are aged between
// iterations (timing paused), so the backend's chat limits never refuse one.
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ListenNotifyFloor.h"
#include "bench/support/SpinUntil.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"
#include "shared_lib/widgets/chat/ChatBubble.h"
#include "shared_lib/widgets/chat/ChatComposer.h"
#include "shared_lib/widgets/chat/ChatComposerField.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace brisq;
using namespace brisq::bench;

namespace {

constexpr int kThreadSize = 500;
const QString kEmail = QStringLiteral("bench-chat@salon.ci");

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    std::unique_ptr<backend::SupabaseClient> sender;
    std::unique_ptr<backend::SupabaseClient> receiver;
    QString ownerId;
    QString longThread; // 500 messages
};
Bench *fixture = nullptr;

QString newAppointment()
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool made =
        fixture->db
            .exec(QStringLiteral("insert into public.appointments (id, pro_id, status)"
                                 " values ($1, $2, 'confirmed')"),
                  {id, fixture->ownerId})
            .ok();
    if (!made)
        throw std::runtime_error("cannot create an appointment");
    return id;
}

// Moves a thread's messages of the last day out of the sending limits' windows, so the next
// send is never refused. Each is moved once, two days back, so the thread keeps its order and
// a live thread gets one change per message sent.
bool ageMessages(const QString &thread)
{
    return fixture->db
        .exec(QStringLiteral("update public.messages set created_at = created_at -"
                             " interval '2 days' where appointment_id = $1"
                             " and created_at > now() - interval '1 day'"),
              {thread})
        .ok();
}

// Whether a view shows no message of the last day: the ageing's change has reached it.
bool showsOnlyAged(const shared::AppointmentChatView &view)
{
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    return std::all_of(view.messages().cbegin(), view.messages().cend(),
                       [&](const shared::ChatMessage &m) { return m.createdAt < dayAgo; });
}

// `count` messages of both parties, read, a minute apart three days ago, written as the
// backend's other writers do.
bool fillThread(const QString &thread, int count)
{
    return fixture->db
        .exec(QStringLiteral(
                  "insert into public.messages (appointment_id, sender_id, sender_role, body,"
                  " created_at, read_at)"
                  " select $1, case when i % 2 = 0 then $2 else 'client-1' end,"
                  " case when i % 2 = 0 then 'pro' else 'client' end,"
                  " 'Message number ' || i || ' of the thread, long enough to wrap once.',"
                  " now() - interval '3 days' + i * interval '1 minute', now()"
                  " from generate_series(1, $3::int) as i"),
              {thread, fixture->ownerId, count})
        .ok();
}

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->sender = benchClient(fixture->backend);
    fixture->ownerId = signUp(*fixture->sender, kEmail,
                              {{QStringLiteral("account_type"), QStringLiteral("pro")},
                               {QStringLiteral("role"), QStringLiteral("owner")},
                               {QStringLiteral("market"), QStringLiteral("ci")}})
                           .id;
    fixture->receiver = benchClient(fixture->backend);
    const backend::AuthResponse signedIn = test::await(
        fixture->receiver->auth().signInWithPassword(kEmail, QStringLiteral("secret1")));
    if (!signedIn.session)
        throw std::runtime_error("the receiving client could not sign in");
    fixture->longThread = newAppointment();
    if (!fillThread(fixture->longThread, kThreadSize))
        throw std::runtime_error("cannot fill the thread");
}

// Notes each paint of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void ChatOpen500(benchmark::State &state)
{
    shared::MessagesService service(fixture->sender.get());
    QWidget window;
    window.resize(460, 900);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        shared::AppointmentChatView::Options options;
        options.appointmentId = fixture->longThread;
        options.viewerRole = QStringLiteral("pro");
        options.chatOpen = true;
        options.expand = true;
        options.service = &service;
        auto *view = new shared::AppointmentChatView(options, &window);
        view->resize(window.size());
        view->show();
        PaintCount painted(view);
        int paintsBefore = 0;
        const bool shown = waitUntil([&] {
            if (view->messages().size() != kThreadSize) {
                paintsBefore = painted.paints;
                return false;
            }
            return painted.paints > paintsBefore;
        });
        if (!shown) {
            state.SkipWithError("the thread was not painted");
            delete view;
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        delete view;
        QCoreApplication::processEvents();
    }
}

// The floor: the same rows straight from the database.
void LibpqRead500(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const server::DbResult rows = fixture->db.exec(
            QStringLiteral("select * from public.messages where appointment_id = $1"
                           " order by created_at"),
            {fixture->longThread});
        if (!rows.ok()) {
            state.SkipWithError("the read failed");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// Notes the first paint of the bubble that shows `body` inside `view` (a filter on the whole
// application, since the bubble does not exist before the message arrives).
class BubblePaintWatch : public QObject {
public:
    BubblePaintWatch(QWidget *view, QString body)
        : m_view(view)
        , m_body(std::move(body))
    {
        qApp->installEventFilter(this);
    }
    ~BubblePaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (painted || event->type() != QEvent::Paint)
            return false;
        const auto *bubble = qobject_cast<shared::ChatBubble *>(watched);
        painted = bubble && bubble->message().body == m_body && m_view->isAncestorOf(bubble);
        return false;
    }

private:
    QWidget *m_view;
    QString m_body;
};

// A chat view of one side, in a window of its own, shown and with its thread loaded.
struct ChatWindow {
    QWidget window;
    shared::AppointmentChatView *view = nullptr;

    ChatWindow(shared::MessagesService &service, const QString &appointment)
    {
        window.resize(460, 900);
        shared::AppointmentChatView::Options options;
        options.appointmentId = appointment;
        options.viewerRole = QStringLiteral("pro");
        options.chatOpen = true;
        options.expand = true;
        options.service = &service;
        view = new shared::AppointmentChatView(options, &window);
        view->resize(window.size());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    bool loaded() const
    {
        return waitUntil([this] { return view->threadShown(); });
    }
};

// From the press on the sender's send button until the receiver's window has painted the
// bubble of the message. Arguments: the messages already in the thread, and the conversations
// open on the receiving side (the thread's and others of 20 messages each). Both sides run in
// this one process, so the sender's own view takes its share of the main thread too.
void SentMessagePainted(benchmark::State &state)
{
    const int threadSize = int(state.range(0));
    const int conversations = int(state.range(1));
    shared::MessagesService sending(fixture->sender.get());
    shared::MessagesService receiving(fixture->receiver.get());
    const QString thread = newAppointment();
    if (!fillThread(thread, threadSize)) {
        state.SkipWithError("cannot fill the thread");
        return;
    }
    ChatWindow sender(sending, thread);
    std::vector<std::unique_ptr<ChatWindow>> receivers;
    receivers.push_back(std::make_unique<ChatWindow>(receiving, thread));
    for (int i = 1; i < conversations; ++i) {
        const QString other = newAppointment();
        if (!fillThread(other, 20)) {
            state.SkipWithError("cannot fill another thread");
            return;
        }
        receivers.push_back(std::make_unique<ChatWindow>(receiving, other));
    }
    for (const auto &receiver : receivers) {
        if (!receiver->loaded()) {
            state.SkipWithError("a receiving thread never loaded");
            return;
        }
    }
    if (!sender.loaded()) {
        state.SkipWithError("the sending thread never loaded");
        return;
    }
    shared::AppointmentChatView *received = receivers.front()->view;
    shared::ChatComposer *composer = sender.view->composer();
    bool sendDone = false;
    bool sendOk = false;
    QObject noting; // the slot's context: gone before the flags, unlike the view
    QObject::connect(sender.view, &shared::AppointmentChatView::sendFinished, &noting,
                     [&](bool ok) {
                         sendDone = true;
                         sendOk = ok;
                     });
    int sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString body = QStringLiteral("Message %1").arg(++sent);
        composer->field()->setText(body);
        QCoreApplication::processEvents();
        BubblePaintWatch watch(received, body);
        sendDone = false;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(composer->sendButton(), Qt::LeftButton);
        if (!waitUntil([&] { return watch.painted; })) {
            state.SkipWithError("the message was not painted on the other side");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        if (!waitUntil([&] { return sendDone; }) || !sendOk) {
            state.SkipWithError("the send did not finish well");
            return;
        }
        // Out of the limits' windows, so the next send is never refused; the ageing's change
        // is handled on both sides before the next press.
        if (!ageMessages(thread) || !waitUntil([&] {
                return showsOnlyAged(*sender.view) && showsOnlyAged(*received);
            })) {
            state.SkipWithError("cannot age the sent messages");
            return;
        }
        // What the ageing's change left to lay out and paint is done before the clock runs.
        QCoreApplication::sendPostedEvents();
        sender.window.repaint();
        for (const auto &receiver : receivers)
            receiver->window.repaint();
        state.ResumeTiming();
    }
}

// The floor: the message's row inserted on one warmed libpq connection until another, which
// LISTENs on the capture triggers' channel, has read its announcement. The database owner's
// insert skips the chat limits' reads that a signed-in sender's goes through.
void InsertToListenerFloor(benchmark::State &state)
{
    const QString thread = newAppointment();
    int sent = 0;
    changeToListenersFloor(state, fixture->backend, 1, QStringLiteral("brisq_realtime"), [&] {
        // Before the clock: the owner's rows count in the limits of the sends that follow.
        (void)ageMessages(thread);
        return server::DbStatement{
            QStringLiteral("insert into public.messages (appointment_id, sender_id,"
                           " sender_role, body) values ($1, $2, 'pro', $3)"),
            {thread, fixture->ownerId, QStringLiteral("Message %1").arg(++sent)}};
    });
}

// The send alone: the insert's round trip through the gateway, the first part of the delivery.
void SendTextAlone(benchmark::State &state)
{
    shared::MessagesService sending(fixture->sender.get());
    const QString thread = newAppointment();
    int sent = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        test::await(sending.sendText(thread, QStringLiteral("Message %1").arg(++sent)));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        if (!ageMessages(thread)) {
            state.SkipWithError("cannot age the sent messages");
            return;
        }
        state.ResumeTiming();
    }
}

void ListenNotifyOne(benchmark::State &state)
{
    listenNotifyFloor(state, fixture->backend, 1);
}

} // namespace

BENCHMARK(ChatOpen500)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LibpqRead500)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SentMessagePainted)
    ->Args({20, 1})
    ->Args({500, 1})
    ->Args({500, 6})
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(InsertToListenerFloor)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SendTextAlone)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListenNotifyOne)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<Bench, QApplication>(
        argc, argv, fixture, setUp,
        {{"chat of 500 opened and painted / 500 rows through libpq",
          "ChatOpen500/iterations:20/manual_time", "LibpqRead500/iterations:20/manual_time"},
         {"sent message painted on the other side, thread of 20 / insert to listener",
          "SentMessagePainted/20/1/iterations:50/manual_time",
          "InsertToListenerFloor/iterations:100/manual_time"},
         {"sent message painted on the other side, thread of 500 / insert to listener",
          "SentMessagePainted/500/1/iterations:50/manual_time",
          "InsertToListenerFloor/iterations:100/manual_time"},
         {"the same with 6 conversations open / insert to listener",
          "SentMessagePainted/500/6/iterations:50/manual_time",
          "InsertToListenerFloor/iterations:100/manual_time"}});
}
