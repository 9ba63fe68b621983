// The workspace with its five sections alive (each shown once first): from a Ctrl+digit key
// press, or a click on a sidebar entry, to the first paint of the section's page; as the floor,
// a key press to the repaint of a bare widget of the same size. And the unread counter
// following 1,000 notifications inserted at once, from the insert to the count of 1,000; as
// the floor, 1,000 LISTEN/NOTIFY messages through libpq.
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ListenNotifyFloor.h"
#include "bench/support/SpinUntil.h"
#include "shared_lib/services/UnreadNotifications.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace brisq;
using namespace brisq::bench;

namespace {

// Shared by every benchmark: the started backend, a direct database connection for inserts and
// deletes, the signed-up owner's client and its role.
struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    std::unique_ptr<backend::SupabaseClient> client;
    shared::RoleInfo owner;
};
Bench *fixture = nullptr;

// Must run before any benchmark: it starts the backend, opens the database and signs up an owner
// whose id serves as both user and owner id in the role.
void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->client = benchClient(fixture->backend);
    const BenchUser user = signUp(*fixture->client, QStringLiteral("bench-workspace@salon.ci"),
                                  {{QStringLiteral("account_type"), QStringLiteral("pro")},
                                   {QStringLiteral("role"), QStringLiteral("owner")},
                                   {QStringLiteral("market"), QStringLiteral("ci")}});
    fixture->owner = {true, user.id, QStringLiteral("owner"), user.id};
}

// Notes the first paint of a widget from arm() on.
class PaintWatch : public QObject {
public:
    // Resets the flag and moves the filter from the previous widget to this one, so only paints of
    // the current target count; QPointer skips a previous widget already deleted.
    void arm(QWidget *widget)
    {
        m_painted = false;
        if (m_widget)
            m_widget->removeEventFilter(this);
        m_widget = widget;
        m_widget->installEventFilter(this);
    }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        // Returning false lets the paint proceed; the filter only observes.
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    bool m_painted = false;
};

// Gives the workspace its member at once with no query, so the benchmarks time no owner read.
QCoro::Task<std::optional<shared::ProMember>> ownerRead()
{
    co_return shared::ProMember{fixture->owner, QStringLiteral("Awa Koné")};
}

// The workspace in a shown window of the first launch's size, every section shown once.
struct ShownWorkspace {
    ShownWorkspace()
    {
        window.resize(1440, 900);
        workspace = new app::BottomNavScreen(&window, &ownerRead);
        workspace->resize(window.size());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        // The window is made active, since Qt delivers keyboard shortcuts to the active window.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        // Shows every section once, last first, so section 0 ends current and no section is shown
        // for the first time while timed.
        for (int section = app::BottomNavScreen::kSectionCount - 1; section >= 0; --section) {
            workspace->showSection(section);
            QCoreApplication::processEvents();
        }
    }
    QWidget window;
    app::BottomNavScreen *workspace;
};

// From `act` (which moves to the section) to the first paint of the section's page.
void switchSections(benchmark::State &state, const std::function<void(ShownWorkspace &, int)> &act)
{
    ShownWorkspace shown;
    PaintWatch watch;
    int section = 0;
    for (auto _ : state) {
        // Section cycles 1, 2, …, kSectionCount − 1, 0, so the first iteration already moves away
        // from section 0, the one left current.
        section = (section + 1) % app::BottomNavScreen::kSectionCount;
        // Armed before the clock starts, so arming is not timed.
        watch.arm(shown.workspace->pane(section)->rootPage());
        QElapsedTimer clock;
        clock.start();
        act(shown, section);
        // A page not painted within waitUntil's default 10 seconds skips the benchmark.
        if (!waitUntil([&] { return watch.painted(); })) {
            state.SkipWithError("the section was not painted");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void SectionByShortcut(benchmark::State &state)
{
    switchSections(state, [](ShownWorkspace &shown, int section) {
        // Sends to the focused widget as a real key press would, or to the window when nothing has
        // focus; section 2 gives Ctrl+3.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &shown.window;
        QTest::keyClick(target, Qt::Key(Qt::Key_1 + section), Qt::ControlModifier);
    });
}

void SectionBySidebar(benchmark::State &state)
{
    switchSections(state, [](ShownWorkspace &shown, int section) {
        QTest::mouseClick(shown.workspace->sectionEntry(section), Qt::LeftButton);
    });
}

// The floor: a key press on a bare widget of the window's size that asks for its repaint.
class BareWidget : public QWidget {
protected:
    // update() only schedules a paint; the empty paintEvent leaves event delivery and paint
    // scheduling as the measured cost.
    void keyPressEvent(QKeyEvent *) override { update(); }
    void paintEvent(QPaintEvent *) override {}
};

void BareRepaint(benchmark::State &state)
{
    BareWidget window;
    window.resize(1440, 900);
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    window.setFocus();
    PaintWatch watch;
    for (auto _ : state) {
        watch.arm(&window);
        QElapsedTimer clock;
        clock.start();
        // The same Ctrl+1 every iteration; the widget ignores which key it was.
        QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
        if (!waitUntil([&] { return watch.painted(); })) {
            state.SkipWithError("no repaint");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// Leaves the owner with no notifications, so each count starts from zero.
bool clearNotifications()
{
    return fixture->db
        .exec(QStringLiteral("delete from public.pro_notifications where pro_id = $1"),
              {fixture->owner.ownerId})
        .ok();
}

void UnreadCounterThousand(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!clearNotifications()) {
            state.SkipWithError("cannot clear the notifications");
            return;
        }
        // The counter is parented to a QObject local to the iteration, so a fresh one is made and
        // deleted each time.
        QObject owner;
        auto *unread = new shared::UnreadNotifications(fixture->owner, &owner, fixture->client.get());
        // Waiting for 0 lets the counter settle on its starting count, so the clock covers only
        // the insert and the counter catching up.
        if (!waitUntil([&] { return unread->count() == 0; })) {
            state.SkipWithError("the counter never started");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // All 1,000 rows arrive in one statement, so the counter must follow a burst rather than
        // single inserts.
        const bool inserted =
            fixture->db
                .exec(QStringLiteral("insert into public.pro_notifications (pro_id, type) "
                                     "select $1, 'new_appointment' from generate_series(1, 1000)"),
                      {fixture->owner.ownerId})
                .ok();
        if (!inserted || !waitUntil([&] { return unread->count() == 1000; })) {
            state.SkipWithError("the count did not reach 1,000");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    // Clears the table again so later runs do not start with these rows.
    clearNotifications();
}

// The floor: 1,000 LISTEN/NOTIFY messages through libpq.
void ListenNotifyThousand(benchmark::State &state)
{
    listenNotifyFloor(state, fixture->backend, 1000);
}

} // namespace

// These iteration counts must match the names in main's ratio table, which embed "iterations:200"
// and "iterations:5".
BENCHMARK(SectionByShortcut)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SectionBySidebar)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRepaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(UnreadCounterThousand)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListenNotifyThousand)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is set, so the windows need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<Bench, QApplication>(
        argc, argv, fixture, setUp,
        {{"section by shortcut / bare repaint", "SectionByShortcut/iterations:200/manual_time",
          "BareRepaint/iterations:200/manual_time"},
         {"section by sidebar / bare repaint", "SectionBySidebar/iterations:200/manual_time",
          "BareRepaint/iterations:200/manual_time"},
         {"unread counter to 1,000 / 1,000 LISTEN-NOTIFY",
          "UnreadCounterThousand/iterations:5/manual_time",
          "ListenNotifyThousand/iterations:5/manual_time"}});
}
