// The appointment chat through the local backend. Open: from the view's creation to the
// first paint that shows all 500 messages of its thread; floor: the same 500 rows read
// through libpq. Delivery: from sendText on one client until the live thread of a second
// client (the same salon, signed in apart) holds the message; floor: one LISTEN/NOTIFY
// message through libpq; beside it the send alone (the insert's round trip). Sent messages are aged between iterations (timing paused), so the
// backend's chat limits never refuse one.
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ListenNotifyFloor.h"
#include "bench/support/SpinUntil.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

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
    QString liveThread; // the delivery benchmark's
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

// Moves a thread's messages out of the sending limits' windows, so the next send is never
// refused.
bool ageMessages(const QString &thread)
{
    return fixture->db
        .exec(QStringLiteral("update public.messages set created_at = created_at -"
                             " interval '2 days' where appointment_id = $1"),
              {thread})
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
    fixture->liveThread = newAppointment();
    // Both parties, read, a minute apart, written as the backend's other writers do.
    const bool filled =
        fixture->db
            .exec(QStringLiteral(
                      "insert into public.messages (appointment_id, sender_id, sender_role, body,"
                      " created_at, read_at)"
                      " select $1, case when i % 2 = 0 then $2 else 'client-1' end,"
                      " case when i % 2 = 0 then 'pro' else 'client' end,"
                      " 'Message number ' || i || ' of the thread, long enough to wrap once.',"
                      " now() - interval '3 days' + i * interval '1 minute', now()"
                      " from generate_series(1, $3::int) as i"),
                  {fixture->longThread, fixture->ownerId, kThreadSize})
            .ok();
    if (!filled)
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

void SentMessageAppears(benchmark::State &state)
{
    shared::MessagesService sending(fixture->sender.get());
    shared::MessagesService receiving(fixture->receiver.get());
    QObject owner;
    shared::MessageThread *thread = receiving.streamMessages(fixture->liveThread, &owner);
    if (!waitUntil([&] { return thread->loaded(); })) {
        state.SkipWithError("the receiving thread never loaded");
        return;
    }
    int sent = 0;
    for (auto _ : state) {
        const int expected = int(thread->messages().size()) + 1;
        QElapsedTimer clock;
        clock.start();
        test::await(
            sending.sendText(fixture->liveThread, QStringLiteral("Message %1").arg(++sent)));
        if (!waitUntil([&] { return thread->messages().size() == expected; })) {
            state.SkipWithError("the message did not arrive");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        // Out of the limits' windows, so the next send is never refused.
        if (!ageMessages(fixture->liveThread)) {
            state.SkipWithError("cannot age the sent messages");
            return;
        }
        state.ResumeTiming();
    }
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
BENCHMARK(SentMessageAppears)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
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
         {"sent message on the other side / one LISTEN-NOTIFY",
          "SentMessageAppears/iterations:100/manual_time",
          "ListenNotifyOne/iterations:100/manual_time"}});
}
