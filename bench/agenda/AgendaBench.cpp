// The agenda through the local backend, with 300, 1,000 and 3,000 appointments in a month:
// the week the program shows in the hour grid (the Calendar section as the workspace shows it,
// the week read, its badges counted, the grid laid out and painted once); as a stress row, the
// whole month in the hour grid (the agenda state, CalendarController, as the calendar holds it:
// role, staff and services read once, loading the month through the gateway, its rows turned
// into blocks as the agenda turns a week's (fillGrid) and the desktop agenda's grid, one column
// per day, laid out and painted once), which the program never shows; the desktop agenda's
// month view (the month calendar's counts per day and the selected day's list, laid out and
// painted once); the month's load alone; the read alone (the gateway's answer and the client's
// parsing); the grid alone from rows already loaded; and the floors through libpq on a warmed
// connection under the owner's role and claims: for the grids, the same columns and the unread
// client messages of the days' appointments; for the month view, the counts per day of the
// calendar's days, the selected day's rows and their unread messages. The loads' clocks run
// until the chat badges' counts the load asks for came and the deletions it deferred ran. Then
// the program's memory with the month of 3,000 open, beside an empty agenda. Starts its own
// backend; prints the ratios.
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "bench/support/ManualTime.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/services/AgendaService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

using namespace brisq;
using namespace brisq::bench;
using app::AgendaDays;
using app::CalendarController;
using app::CalendarScreen;
using app::DuruvavTimeGrid;

namespace {

// The month holding each size; the empty month holds none.
AgendaDays monthOf(int appointments)
{
    const int month = appointments == 300 ? 3 : appointments == 1000 ? 4 : appointments == 3000 ? 5 : 8;
    const QDate first(2030, month, 1);
    return {first, first.addMonths(1)};
}
constexpr int kSizes[] = {300, 1000, 3000};

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    BenchUser owner;
};
Bench *fixture = nullptr;

// `count` appointments of a busy salon over every day of the month, 08:00 to 19:00 in the
// machine's zone (as the grid reads them), of every status and length, so most hours hold
// several side by side.
void seedMonth(int count)
{
    const AgendaDays month = monthOf(count);
    const QDateTime opening = month.first.startOfDay().addSecs(8 * 3600);
    const int days = int(month.first.daysTo(month.end));
    execOrThrow(fixture->db,
                QStringLiteral(
                    "insert into public.appointments (pro_id, employee_id, client_id, client_name,"
                    " service_name, appointment_date, duration, status, price)"
                    " select $1, $1, 'client-' || (i % 400), 'Client ' || (i % 400),"
                    " 'Service ' || (i % 12),"
                    " $2::timestamptz + (i % $3::int) * interval '1 day'"
                    "   + ((i / $3::int) % 44) * interval '15 minutes',"
                    " 30 + (i % 4) * 15,"
                    " (array['confirmed','confirmed','confirmed','completed','pending','cancelled',"
                    "        'no_show','confirmed'])[i % 8 + 1],"
                    " 5000 + (i % 7) * 500"
                    " from generate_series(0, $4::int - 1) i"),
                {fixture->owner.id, shared::isoUtc(opening), days, count});
}

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    // The agenda reads the role of the signed-in user through the process's client.
    fixture->owner = signInProcessOwner(fixture->backend, fixture->registry,
                                        QStringLiteral("bench-agenda@salon.ci"));
    for (int size : kSizes)
        seedMonth(size);
}

// The month in the desktop agenda's hour grid, one column per day, as the agenda builds a
// week's: the blocks and hours of the app's own rules.
app::AgendaDesktopState monthGrid(const CalendarController &agenda, const AgendaDays &month)
{
    app::AgendaDesktopState state;
    state.view = CalendarController::View::Week;
    app::fillGrid(state, agenda, month, {}, [](const QVariantMap &) {});
    return state;
}

int loadedCount(const CalendarController &agenda)
{
    int count = 0;
    for (const QVariantList &day : agenda.events())
        count += int(day.size());
    return count;
}

// The appointments the month calendar counts in the month.
int countedIn(const CalendarController &agenda, const AgendaDays &month)
{
    int count = 0;
    for (QDate day = month.first; day < month.end; day = day.addDays(1))
        count += agenda.appointmentCountOn(day);
    return count;
}

// The days the desktop month view shows: the month with its calendar's page.
AgendaDays monthViewDays(const AgendaDays &month)
{
    const QList<QDate> page =
        app::DuruvavMonthCalendar::pageOf(app::DuruvavMonthCalendar::Format::Month, month.first);
    return month.united({page.first(), page.last().addDays(1)});
}

// Whether every day column has had its width and laid its blocks out.
bool laidOut(const DuruvavTimeGrid &grid)
{
    const QWidget *content = grid.body()->widget();
    const QList<QWidget *> columns = content->findChildren<QWidget *>(
        QRegularExpression(QStringLiteral("^timeGridDay_")), Qt::FindDirectChildrenOnly);
    if (columns.size() != grid.options().days.size())
        return false;
    for (const QWidget *column : columns) {
        if (column->width() <= 0)
            return false;
    }
    // A block of a crowded hour may be 0 wide in a narrow column; its height is set.
    const QList<DuruvavTimeGrid::BlockArea> blocks = grid.blockAreas();
    return std::all_of(blocks.cbegin(), blocks.cend(),
                       [](const DuruvavTimeGrid::BlockArea &b) { return b.rect.height() > 0; });
}

// What a load leaves running, waited for on the clock: the chat badges' counts of the cards
// it shows, then the deletions it deferred (the previous rows' widgets), as the event loop
// runs them before the next frame.
bool finishLoad(const CalendarController &agenda)
{
    if (!waitUntil([&agenda] { return !agenda.countingBadges(); }))
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// The agenda on its own window: the state started on the month's first day (role, staff,
// services and rules read, the first day's week loaded), and the desktop agenda, empty.
struct AgendaWindow {
    QWidget window;
    CalendarController agenda;
    app::AgendaDesktopView *view;

    explicit AgendaWindow(QDate day)
        : agenda(app::CalendarOptions{
              .initialDate = day, .initialAppointmentId = {}, .client = nullptr})
        , view(new app::AgendaDesktopView({}, &window))
    {
        window.resize(1440, 900);
        view->resize(window.size());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        agenda.setView(CalendarController::View::Month);
        agenda.start();
        if (!waitUntil([this] { return agenda.loadedDays().has_value() && !agenda.isLoading(); }))
            throw std::runtime_error("the agenda never finished its first load");
    }

    // Loads the month through the gateway; false when it did not hold `expected` rows.
    bool load(const AgendaDays &month, int expected)
    {
        test::await(agenda.loadDays(month));
        return !agenda.loadFailed() && loadedCount(agenda) == expected;
    }

    // The load, (with `layOut`) the grid laid out and painted, and the work the load leaves
    // running (the badges' counts, the deferred deletions), all as a person waits for them.
    bool loadToTheEnd(const AgendaDays &month, int expected, bool withLayOut)
    {
        if (!load(month, expected))
            return false;
        if (withLayOut && !layOut(month))
            return false;
        return finishLoad(agenda);
    }

    // Laid out, then painted once (what the window shows of it), as a user first sees it.
    bool layOut(const AgendaDays &month)
    {
        view->render(monthGrid(agenda, month));
        if (!waitUntil([this] { return laidOut(*view->grid()); }))
            return false;
        window.repaint();
        return true;
    }
};

// A short idle between iterations, outside the clock, so one load never runs into the next.
void settle()
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The month loaded through the gateway, then (with `layOut`) laid out in the grid.
void loadMonth(benchmark::State &state, bool layOut)
{
    const int size = int(state.range(0));
    const AgendaDays month = monthOf(size);
    AgendaWindow view(month.first);
    timeEachIteration(
        state, [&] { return view.loadToTheEnd(month, size, layOut); },
        "the month was not loaded and laid out", [] { settle(); });
}

void MonthEndToEnd(benchmark::State &state)
{
    loadMonth(state, true);
}

// Whether the month view shows the selected day's list with every card laid out.
bool dayListLaidOut(const app::AgendaDayList &list)
{
    const QWidget *cards = list.cards();
    if (!cards || !cards->isVisible() || cards->height() <= 0)
        return false;
    const QList<QWidget *> parts = cards->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return !parts.isEmpty() && std::all_of(parts.cbegin(), parts.cend(), [](const QWidget *part) {
        return part->height() > 0;
    });
}

// The Calendar section shown in the desktop workspace's layout at 1440 x 900, on `view`.
void showInDesktopWindow(app::DuruvavLayout &window, CalendarScreen *screen,
                         CalendarController::View view)
{
    window.setChild(screen);
    window.resize(1440, 900);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    screen->controller()->setView(view);
}

// The Calendar section in the desktop workspace's layout, open on the month view of `month`
// (its first load done: the counts of the month and the rest of the calendar's page, `counted`
// in the month, and the first day's rows); each load shows the day's list loading, then the
// rows.
struct MonthViewWindow {
    app::DuruvavLayout window;
    CalendarScreen *screen;
    AgendaDays month;
    int counted = 0;

    explicit MonthViewWindow(const AgendaDays &month)
        : screen(new CalendarScreen(app::CalendarOptions{
              .initialDate = month.first, .initialAppointmentId = {}, .client = nullptr}))
        , month(month)
    {
        showInDesktopWindow(window, screen, CalendarController::View::Month);
        const CalendarController &agenda = *screen->controller();
        if (!screen->showsDesktop() || !waitUntil([&] {
                return agenda.loadedDays() && agenda.loadedDays()->contains(month) &&
                       !agenda.isLoading();
            }))
            throw std::runtime_error("the month view never finished its first load");
        counted = countedIn(agenda, month);
    }

    // Loads what the month view shows through the gateway; then the day's list laid out,
    // painted once.
    bool loadAndLayOut()
    {
        CalendarController &agenda = *screen->controller();
        test::await(agenda.reload());
        if (agenda.loadFailed() || countedIn(agenda, month) != counted ||
            agenda.eventsOn(agenda.selectedDay()).isEmpty() || !finishLoad(agenda))
            return false;
        if (!waitUntil([this] { return dayListLaidOut(*screen->desktopView()->dayList()); }))
            return false;
        window.repaint();
        return true;
    }

    // Picks `day` on the calendar: its rows read alone (the counts kept), its badges counted,
    // its list laid out and painted once.
    bool pickAndLayOut(QDate day)
    {
        CalendarController &agenda = *screen->controller();
        agenda.selectDay(day);
        if (!waitUntil([&] { return !agenda.isLoading(); }) || agenda.loadFailed() ||
            agenda.eventsOn(day).isEmpty() || !finishLoad(agenda))
            return false;
        if (!waitUntil([this] { return dayListLaidOut(*screen->desktopView()->dayList()); }))
            return false;
        window.repaint();
        return true;
    }
};

void MonthViewEndToEnd(benchmark::State &state)
{
    const int size = int(state.range(0));
    const AgendaDays month = monthOf(size);
    MonthViewWindow view(month);
    if (view.counted != size) {
        state.SkipWithError("the month view did not count the month");
        return;
    }
    timeEachIteration(
        state, [&] { return view.loadAndLayOut(); }, "the month view was not loaded and laid out",
        [] { settle(); });
    state.counters["rows"] = double(loadedCount(*view.screen->controller()));
}

// The week the program shows in the hour grid: one wholly inside the month, a week after its
// first day.
AgendaDays weekOf(const AgendaDays &month)
{
    return CalendarController::daysOf(CalendarController::View::Week, month.first.addDays(7),
                                      month.first.addDays(7));
}

// The Calendar section in the desktop workspace's layout, open on the hour grid of a week (its
// first load done: `rows` appointments in the week); each load turns to the next week or back,
// in turn, as a person turning weeks waits: the week read with its badges counted, the grid
// built, laid out and painted once.
struct WeekGridWindow {
    app::DuruvavLayout window;
    CalendarScreen *screen;
    AgendaDays week;
    int rows = 0;
    bool onNextWeek = false;

    explicit WeekGridWindow(const AgendaDays &week)
        : screen(new CalendarScreen(app::CalendarOptions{
              .initialDate = week.first, .initialAppointmentId = {}, .client = nullptr}))
        , week(week)
    {
        showInDesktopWindow(window, screen, CalendarController::View::Week);
        if (!screen->showsDesktop() || !waitForWeek(week))
            throw std::runtime_error("the week never finished its first load");
        rows = loadedCount(*screen->controller());
    }

    bool waitForWeek(const AgendaDays &shown)
    {
        const CalendarController &agenda = *screen->controller();
        return waitUntil([&] {
            return agenda.loadedDays() && agenda.loadedDays()->contains(shown) &&
                   !agenda.isLoading() && !agenda.countingBadges();
        });
    }

    bool turnAndLayOut()
    {
        CalendarController &agenda = *screen->controller();
        onNextWeek = !onNextWeek;
        const AgendaDays shown =
            onNextWeek ? CalendarController::daysOf(CalendarController::View::Week,
                                                    week.first.addDays(7), week.first.addDays(7))
                       : week;
        agenda.shift(onNextWeek ? 1 : -1);
        if (!waitForWeek(shown) || agenda.loadFailed() || loadedCount(agenda) == 0 ||
            !finishLoad(agenda))
            return false;
        if (!waitUntil([this] { return laidOut(*screen->desktopView()->grid()); }))
            return false;
        window.repaint();
        return true;
    }
};

void WeekEndToEnd(benchmark::State &state)
{
    const AgendaDays week = weekOf(monthOf(int(state.range(0))));
    WeekGridWindow view(week);
    if (view.rows == 0) {
        state.SkipWithError("the week held no appointment");
        return;
    }
    timeEachIteration(
        state, [&] { return view.turnAndLayOut(); }, "the week was not loaded and laid out",
        [] { settle(); });
    state.counters["rows"] = double(view.rows);
}

// Another day picked in the month view, the first and second days of the month in turn: the
// day's rows and badges read, its list shown in place of the other day's.
void MonthViewDayPicked(benchmark::State &state)
{
    const AgendaDays month = monthOf(int(state.range(0)));
    MonthViewWindow view(month);
    bool second = false;
    timeEachIteration(
        state,
        [&] {
            second = !second;
            return view.pickAndLayOut(second ? month.first.addDays(1) : month.first);
        },
        "the day picked was not shown", [] { settle(); });
}

void MonthLoadAlone(benchmark::State &state)
{
    loadMonth(state, false);
}

// The month's rows alone, as the agenda asks the gateway for them and the client parses them.
void MonthReadAlone(benchmark::State &state)
{
    const int size = int(state.range(0));
    const AgendaDays month = monthOf(size);
    const shared::AgendaQuery query{.ownerId = fixture->owner.id,
                                    .start = month.first.startOfDay(),
                                    .end = month.end.startOfDay(),
                                    .employeeId = {},
                                    .serviceId = {}};
    const shared::AgendaService agenda;
    timeEachIteration(
        state, [&] { return test::await(agenda.appointmentsBetween(query)).size() == size; },
        "the month's rows were not read");
}

void MonthGridAlone(benchmark::State &state)
{
    const int size = int(state.range(0));
    const AgendaDays month = monthOf(size);
    AgendaWindow view(month.first);
    if (!view.load(month, size)) {
        state.SkipWithError("the month was not loaded");
        return;
    }
    if (!finishLoad(view.agenda)) {
        state.SkipWithError("the badges were not counted");
        return;
    }
    timeEachIteration(
        state, [&] { return view.layOut(month); }, "the month was not laid out");
}

// The salon's appointments from $2 to $3 in start order, with the columns the agenda reads, as
// one JSON array ($1 the salon).
QString rowsBetweenSql()
{
    return QStringLiteral("select coalesce(json_agg(t), '[]') from (select %1 from public.appointments"
                          " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                          " order by appointment_date) t")
        .arg(shared::AgendaService::appointmentColumns());
}

// The chat badges: those appointments with unread messages of their clients, and how many.
QString unreadBetweenSql()
{
    return QStringLiteral(
        "select coalesce(json_agg(t), '[]') from (select m.appointment_id, count(*)"
        " from public.messages m join public.appointments a on a.id = m.appointment_id"
        " where a.pro_id = $1 and a.appointment_date >= $2 and a.appointment_date < $3"
        " and m.sender_role <> 'pro' and m.read_at is null group by m.appointment_id) t");
}

// The floor: the rows the agenda asks for of `days`, its columns in start order, as one JSON
// array, and the unread counts of the chat badges, through libpq under the owner's role and
// claims.
void rowsThroughLibpq(benchmark::State &state, const AgendaDays &days)
{
    const QVariantList parameters{fixture->owner.id, shared::isoUtc(days.first.startOfDay()),
                                  shared::isoUtc(days.end.startOfDay())};
    const QString sql = rowsBetweenSql();
    const QString unreadSql = unreadBetweenSql();
    timeLibpqFloor(
        state, fixture->db, fixture->owner.claims,
        [&](server::DbConnection &db) {
            const server::DbResult rows = db.exec(sql, parameters);
            const server::DbResult unread = db.exec(unreadSql, parameters);
            benchmark::DoNotOptimize(rows.scalar());
            benchmark::DoNotOptimize(unread.scalar());
            return rows.ok() && unread.ok();
        },
        "the read failed");
}

void MonthRowsThroughLibpq(benchmark::State &state)
{
    rowsThroughLibpq(state, monthOf(int(state.range(0))));
}

void WeekRowsThroughLibpq(benchmark::State &state)
{
    rowsThroughLibpq(state, weekOf(monthOf(int(state.range(0)))));
}

// The month view's floor: the counts per day of the calendar's days (each day from the salon's
// midnight), the first day's rows in start order as one JSON array, and the unread counts of
// that day's appointments, through libpq under the owner's role and claims.
void MonthViewThroughLibpq(benchmark::State &state)
{
    const AgendaDays month = monthOf(int(state.range(0)));
    const AgendaDays shown = monthViewDays(month);
    const std::optional<QTimeZone> zone =
        shared::salonLocation(QStringLiteral("ci"), QStringLiteral("bench"));
    QStringList starts;
    for (QDate day = shown.first; day <= shown.end; day = day.addDays(1))
        starts.append(shared::isoUtc(zone ? day.startOfDay(*zone) : day.startOfDay()));
    const QVariantList countParameters{fixture->owner.id,
                                       QStringLiteral("{%1}").arg(starts.join(u','))};
    const QString countsSql = QStringLiteral(
        "select coalesce(json_agg(t), '[]') from (select"
        " width_bucket(appointment_date, $2::timestamptz[]) - 1 as day_index,"
        " count(*) as appointments from public.appointments where pro_id = $1"
        " and appointment_date >= ($2::timestamptz[])[1]"
        " and appointment_date < ($2::timestamptz[])[array_length($2::timestamptz[], 1)]"
        " group by 1) t");
    const QDate first = month.first;
    const QVariantList dayParameters{
        fixture->owner.id, shared::isoUtc(zone ? first.startOfDay(*zone) : first.startOfDay()),
        shared::isoUtc(zone ? first.addDays(1).startOfDay(*zone) : first.addDays(1).startOfDay())};
    const QString rowsSql = rowsBetweenSql();
    const QString unreadSql = unreadBetweenSql();
    timeLibpqFloor(
        state, fixture->db, fixture->owner.claims,
        [&](server::DbConnection &db) {
            const server::DbResult counts = db.exec(countsSql, countParameters);
            const server::DbResult rows = db.exec(rowsSql, dayParameters);
            const server::DbResult unread = db.exec(unreadSql, dayParameters);
            benchmark::DoNotOptimize(counts.scalar());
            benchmark::DoNotOptimize(rows.scalar());
            benchmark::DoNotOptimize(unread.scalar());
            return counts.ok() && rows.ok() && unread.ok();
        },
        "the read failed");
}

// The heap the program holds (glibc's count of bytes in use) and its resident size.
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// An agenda open on an empty month, then on the month of 3,000, then closed.
void MemoryWithMonthOpen(benchmark::State &state)
{
    const AgendaDays empty = monthOf(0);
    const AgendaDays full = monthOf(3000);
    for (auto _ : state) {
        double heapEmpty = 0;
        double residentEmpty = 0;
        double heapOpen = 0;
        double residentOpen = 0;
        {
            AgendaWindow view(empty.first);
            if (!view.load(empty, 0) || !view.layOut(empty)) {
                state.SkipWithError("the empty month was not shown");
                return;
            }
            settle();
            heapEmpty = heapMegabytes();
            residentEmpty = residentMegabytes();
            if (!view.loadToTheEnd(full, 3000, true)) {
                state.SkipWithError("the month was not shown");
                return;
            }
            settle();
            heapOpen = heapMegabytes();
            residentOpen = residentMegabytes();
        }
        settle(); // the deferred deletions run
        state.counters["heap_mb_empty"] = heapEmpty;
        state.counters["heap_mb_open"] = heapOpen;
        state.counters["heap_mb_added"] = heapOpen - heapEmpty;
        state.counters["heap_mb_closed"] = heapMegabytes();
        state.counters["rss_mb_empty"] = residentEmpty;
        state.counters["rss_mb_open"] = residentOpen;
        state.counters["rss_mb_added"] = residentOpen - residentEmpty;
    }
}

void registerBenchmarks()
{
    for (const auto &[name, run] :
         {std::pair{"WeekEndToEnd", &WeekEndToEnd}, std::pair{"MonthEndToEnd", &MonthEndToEnd},
          std::pair{"MonthViewEndToEnd", &MonthViewEndToEnd},
          std::pair{"MonthViewDayPicked", &MonthViewDayPicked},
          std::pair{"MonthLoadAlone", &MonthLoadAlone},
          std::pair{"MonthReadAlone", &MonthReadAlone}, std::pair{"MonthGridAlone", &MonthGridAlone},
          std::pair{"WeekRowsThroughLibpq", &WeekRowsThroughLibpq},
          std::pair{"MonthRowsThroughLibpq", &MonthRowsThroughLibpq},
          std::pair{"MonthViewThroughLibpq", &MonthViewThroughLibpq}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int size : kSizes)
            b->Arg(size);
        b->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("MemoryWithMonthOpen", &MemoryWithMonthOpen)->Iterations(1);
}

std::vector<Ratio> ratios()
{
    std::vector<Ratio> all;
    for (int size : kSizes) {
        const std::string arg = "/" + std::to_string(size) + "/iterations:20/manual_time";
        const std::string floor = "MonthRowsThroughLibpq" + arg;
        all.push_back({"month of " + std::to_string(size) + ", week in the hour grid end to end / its libpq floor",
                       "WeekEndToEnd" + arg, "WeekRowsThroughLibpq" + arg});
        all.push_back({"month of " + std::to_string(size) + ", whole month in the hour grid end to end / libpq floor",
                       "MonthEndToEnd" + arg, floor});
        all.push_back({"month of " + std::to_string(size) + ", month view end to end / its libpq floor",
                       "MonthViewEndToEnd" + arg, "MonthViewThroughLibpq" + arg});
        all.push_back({"month of " + std::to_string(size) + ", a day picked in the month view / the month view's libpq floor",
                       "MonthViewDayPicked" + arg, "MonthViewThroughLibpq" + arg});
        all.push_back({"month of " + std::to_string(size) + ", load alone / libpq floor",
                       "MonthLoadAlone" + arg, floor});
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}
