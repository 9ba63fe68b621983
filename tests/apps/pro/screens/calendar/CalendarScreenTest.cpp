// The agenda's faces against the real gateway, as the pro drives them: the ranges the
// navigation loads, the markers and days in the salon's zone on a machine in another zone,
// selecting a day and an appointment, and a failed load that waits for its retry.
#include "apps/pro/main/Destinations.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/screens/calendar/AgendaDetailPanel.h"
#include "apps/pro/screens/calendar/AgendaDesktopView.h"
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/services/BookingService.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/Async.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/WaitUntil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>
#include <QUrlQuery>
#include <QTimeZone>
#include <QUuid>

#include <optional>

using namespace brisq;
using namespace brisq::app;
using brisq::test::waitUntil;

namespace {

const QDate kMonday(2030, 3, 11);

// The bounds of the last appointments read, as sent.
QStringList lastRange(const test::RecordingTransport &transport)
{
    for (auto it = transport.requests.crbegin(); it != transport.requests.crend(); ++it) {
        if (it->method == "GET" && it->url.path().endsWith("/rest/v1/appointments"))
            return QUrlQuery(it->url).allQueryItemValues("appointment_date", QUrl::FullyDecoded);
    }
    return {};
}

template <typename T> T *named(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

class CalendarScreenTest : public test::ServiceTest {
protected:
    // A message from the appointment's client, unread by the salon: its card shows a badge.
    void clientWrites(const QString &appointmentId)
    {
        insert("messages",
               QVariantMap{{"appointment_id", appointmentId},
                           {"sender_role", "client"},
                           {"sender_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {"body", "Bonjour"}});
    }
    void SetUp() override
    {
        ServiceTest::SetUp();
        AppLanguage::instance()->setMarketId(QStringLiteral("ci")); // French texts
        installDestinations(); // what the agenda's entries open, as in the program
    }

    QString appointmentAt(const QString &utc, const QString &employee, const char *client)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        insert("appointments", QVariantMap{{"id", id},
                                           {"pro_id", ownerId},
                                           {"employee_id", employee},
                                           {"client_name", client},
                                           {"service_name", "Coupe"},
                                           {"appointment_date", utc},
                                           {"duration", 30},
                                           {"status", "confirmed"}});
        return id;
    }

    // The agenda in a window of the given width; in the desktop workspace's layout when wide,
    // beside a column of the given width there (where the workspace has its sidebar). The
    // owner's unless another signed-in client is given.
    CalendarScreen *open(QDate day, bool desktop, QSize size = {1200, 800}, int beside = 0,
                         backend::SupabaseClient *client = nullptr)
    {
        screen = new CalendarScreen(CalendarOptions{
            .initialDate = day, .initialAppointmentId = {}, .client = client ? client : pro.get()});
        if (desktop) {
            auto *content = new QWidget;
            auto *row = new QHBoxLayout(content);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            if (beside > 0) {
                auto *sidebar = new QWidget(content);
                sidebar->setFixedWidth(beside);
                row->addWidget(sidebar);
            }
            row->addWidget(screen, 1);
            window = std::make_unique<DuruvavLayout>(content);
        } else {
            window = std::make_unique<QWidget>();
            auto *column = new QVBoxLayout(window.get());
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(screen);
        }
        ui::OverlayHost::install(window.get()); // where the guided tour shows
        window->resize(size);
        window->show();
        EXPECT_EQ(screen->showsDesktop(), desktop);
        return screen;
    }

    bool loadedDays(const AgendaDays &days)
    {
        return waitUntil(
            [&] {
                return !screen->controller()->isLoading() &&
                       screen->controller()->loadedDays() == days;
            },
            20000);
    }

    // A click at a point of the widget, delivered to the child under it.
    static void clickAt(QWidget *widget, QPoint point)
    {
        QWidget *child = widget->childAt(point);
        QWidget *target = child ? child : widget;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, point));
    }

    // A click on the grid's block whose name (its time and client) holds `name`.
    static void clickBlock(AgendaDesktopView *desktop, const QString &name)
    {
        std::optional<DuruvavTimeGrid::BlockArea> block;
        for (const DuruvavTimeGrid::BlockArea &b : desktop->grid()->blockAreas()) {
            if (b.name.contains(name))
                block = b;
        }
        ASSERT_TRUE(block && block->tappable) << name.toStdString();
        clickAt(block->column, block->rect.center());
    }

    void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    int appointmentReads() const { return transport->count("GET", "/rest/v1/appointments"); }

    std::unique_ptr<QWidget> window;
    CalendarScreen *screen = nullptr;
};

} // namespace

TEST_F(CalendarScreenTest, NavigationLoadsTheWeeksAndMonthsShownFromTheSalonsMidnight)
{
    open(kMonday.addDays(2), true);
    AgendaDesktopView *desktop = screen->desktopView();
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));
    // Midnight in Costa Rica is 06:00 UTC.
    EXPECT_EQ(lastRange(*transport),
              (QStringList{"gte.2030-03-11T06:00:00.000Z", "lt.2030-03-18T06:00:00.000Z"}));

    click(named<DuruvavButton>(desktop, "agendaNext"));
    ASSERT_TRUE(loadedDays({QDate(2030, 3, 18), QDate(2030, 3, 25)}));
    EXPECT_EQ(named<QLabel>(desktop, "agendaRange")->text(), "18 mars – 24 mars 2030");

    // The month of the selected day, with the weeks its calendar shows around it.
    click(named<DuruvavSegmented>(desktop, "agendaViews")->buttonFor("2"));
    ASSERT_TRUE(loadedDays({QDate(2030, 2, 25), QDate(2030, 4, 1)}));
    EXPECT_EQ(lastRange(*transport),
              (QStringList{"gte.2030-02-25T06:00:00.000Z", "lt.2030-04-01T06:00:00.000Z"}));
    EXPECT_EQ(named<QLabel>(desktop, "agendaRange")->text(), "Mars 2030");

    click(named<DuruvavButton>(desktop, "agendaNext"));
    ASSERT_TRUE(loadedDays({QDate(2030, 4, 1), QDate(2030, 5, 6)}));
    EXPECT_EQ(screen->controller()->selectedDay(), QDate(2030, 4, 1));
    click(named<DuruvavButton>(desktop, "agendaPrevious"));
    click(named<DuruvavButton>(desktop, "agendaPrevious"));
    ASSERT_TRUE(loadedDays({QDate(2030, 1, 28), QDate(2030, 3, 4)}));
    EXPECT_EQ(screen->controller()->selectedDay(), QDate(2030, 2, 1));

    // The day view of a day already in memory reads nothing; its next day is read.
    const int reads = appointmentReads();
    click(named<DuruvavSegmented>(desktop, "agendaViews")->buttonFor("0"));
    EXPECT_FALSE(screen->controller()->isLoading());
    EXPECT_EQ(appointmentReads(), reads);
    EXPECT_EQ(desktop->grid()->options().days, QList<QDate>{QDate(2030, 2, 1)});
    click(named<DuruvavButton>(desktop, "agendaNext"));
    ASSERT_TRUE(loadedDays({QDate(2030, 2, 2), QDate(2030, 2, 3)}));
}

TEST_F(CalendarScreenTest, MarkersAndTheDayListFollowTheSalonsDaysNotTheMachines)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    // The calendar offers a year around today: a month two months ahead, its second Monday,
    // and the Monday of its last week.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(2);
    const QDate monday = first.addDays((8 - first.dayOfWeek()) % 7).addDays(7);
    const QDate last = first.addMonths(1).addDays(-1);
    const QDate lastMonday = last.addDays(1 - last.dayOfWeek());
    const QDate pageStart = first.addDays(1 - first.dayOfWeek());
    const QDate pageEnd = lastMonday.addDays(7);
    const auto salonUtc = [](QDate day, int hour, int minute) {
        return QDateTime(day, QTime(hour, minute), QTimeZone("America/Costa_Rica"))
            .toUTC()
            .toString(Qt::ISODateWithMs);
    };
    // Monday 23:30 in Costa Rica is Tuesday afternoon in Tokyo; Sunday 23:30 is Monday there.
    appointmentAt(salonUtc(monday, 23, 30), ownerId, "Lina");
    appointmentAt(salonUtc(monday.addDays(-1), 23, 30), ownerId, "Sol");
    appointmentAt(salonUtc(monday.addDays(2), 10, 0), ownerId, "Ada");
    appointmentAt(salonUtc(monday.addDays(2), 11, 0), ownerId, "Eva");
    const QDate nextMonth = lastMonday.addDays(9); // a Wednesday after the month's last page
    appointmentAt(salonUtc(nextMonth, 10, 0), ownerId, "Abril");
    insert("unavailabilities", QVariantMap{{"pro_id", ownerId},
                                           {"type", "punctual"},
                                           {"scope", "personal"},
                                           {"start_date", monday.addDays(3).toString(Qt::ISODate)},
                                           {"full_day", true}});
    // A lunch break every Friday blocks its hours, not the day.
    insert("unavailabilities", QVariantMap{{"pro_id", ownerId},
                                           {"type", "recurring"},
                                           {"scope", "personal"},
                                           {"days", QStringList{"friday"}},
                                           {"start_time", "12:00"},
                                           {"end_time", "14:00"},
                                           {"full_day", false}});

    open(monday, false, {720, 900});
    AgendaCompactView *compact = screen->compactView();
    ASSERT_TRUE(loadedDays({pageStart, pageEnd}));
    EXPECT_EQ(lastRange(*transport).value(0),
              "gte." + QDateTime(pageStart, QTime(6, 0), Qt::UTC).toString(Qt::ISODateWithMs));
    AgendaMonthCalendar *calendar = compact->calendar();
    EXPECT_EQ(calendar->state().markers,
              (QMap<QDate, int>{{monday.addDays(-1), 1}, {monday, 1}, {monday.addDays(2), 2}}));

    const auto entries = [&] {
        QWidget *cards = compact->dayList()->cards();
        return cards ? cards->findChildren<QAbstractButton *>("agendaDayEntry") : QList<QAbstractButton *>();
    };
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries().first()->accessibleName(), "Lina");
    EXPECT_EQ(entries().first()->accessibleDescription(), "23:30") << "the salon's wall clock";

    // Picking Wednesday reads its rows alone, from the salon's midnight (the markers are
    // counts, kept), and shows its two appointments.
    const int reads = appointmentReads();
    const auto picked = [&](QDate day) {
        clickAt(calendar, calendar->dayRect(day).center());
        return waitUntil([&] { return !screen->controller()->isLoading(); }, 20000);
    };
    ASSERT_TRUE(picked(monday.addDays(2)));
    EXPECT_EQ(screen->controller()->selectedDay(), monday.addDays(2));
    EXPECT_EQ(entries().size(), 2);
    EXPECT_EQ(lastRange(*transport),
              (QStringList{"gte." + salonUtc(monday.addDays(2), 0, 0),
                           "lt." + salonUtc(monday.addDays(3), 0, 0)}));
    EXPECT_EQ(calendar->state().markers.value(monday.addDays(2)), 2);
    // Thursday is closed by a rule: it cannot be picked. Friday's break leaves it open.
    EXPECT_TRUE(calendar->state().unavailable.contains(monday.addDays(3)));
    EXPECT_FALSE(calendar->state().unavailable.contains(monday.addDays(4)));
    ASSERT_TRUE(picked(monday.addDays(3)));
    EXPECT_EQ(screen->controller()->selectedDay(), monday.addDays(2));
    ASSERT_TRUE(picked(monday.addDays(4)));
    EXPECT_EQ(screen->controller()->selectedDay(), monday.addDays(4));
    ASSERT_TRUE(picked(monday.addDays(2)));
    EXPECT_EQ(appointmentReads(), reads + 3) << "one read of a day's rows per day picked";

    // A week at a time to the month's last week, then two weeks: they reach past the month's
    // page into the next month, whose days are read and marked too.
    click(named<DuruvavSegmented>(compact, "calendarFormats")->buttonFor("2"));
    while (calendar->pageDays().first() < lastMonday)
        click(named<DuruvavButton>(compact, "calendarNext"));
    click(named<DuruvavSegmented>(compact, "calendarFormats")->buttonFor("1"));
    ASSERT_TRUE(loadedDays({first, lastMonday.addDays(14)}));
    EXPECT_EQ(calendar->state().markers.value(nextMonth), 1);
}

namespace {

// Whether a widget shows any pixel of the colour (a badge's fill).
bool showsColour(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

// The desktop month view's list of the selected day: its cards in start order with their
// times, the unread count on the card of a client who wrote, the same cards kept when the day
// is read again, and a tap on a card running the open action with that appointment's row.
TEST_F(CalendarScreenTest, TheMonthViewsDayListShowsTheDaysCardsKeepsThemAndOpensATappedOne)
{
    const QString eva = appointmentAt("2030-03-11T17:00:00.000Z", ownerId, "Eva");
    appointmentAt("2030-03-11T15:00:00.000Z", ownerId, "Lina");
    const QString ada = appointmentAt("2030-03-11T16:00:00.000Z", ownerId, "Ada");
    clientWrites(ada);
    open(kMonday, true);
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));
    AgendaDesktopView *desktop = screen->desktopView();
    click(named<DuruvavSegmented>(desktop, "agendaViews")->buttonFor("2"));
    CalendarController *agenda = screen->controller();
    const auto entries = [&] {
        QWidget *cards = desktop->dayList()->cards();
        return cards ? cards->findChildren<QAbstractButton *>("agendaDayEntry")
                     : QList<QAbstractButton *>();
    };
    const auto counted = [&] {
        return waitUntil([&] { return !agenda->isLoading() && !agenda->countingBadges(); }, 20000);
    };
    ASSERT_EQ(agenda->view(), CalendarController::View::Month);
    ASSERT_TRUE(waitUntil([&] { return entries().size() == 3; }, 20000));
    ASSERT_TRUE(counted());
    QStringList names;
    QStringList times;
    for (QAbstractButton *entry : entries()) {
        names.append(entry->accessibleName());
        times.append(entry->accessibleDescription());
        EXPECT_GT(entry->height(), 0);
    }
    EXPECT_EQ(names, (QStringList{"Lina", "Ada", "Eva"}));
    EXPECT_EQ(times, (QStringList{"09:00", "10:00", "11:00"})) << "the salon's wall clock";
    const QColor unreadFill = AppThemeColors::of(desktop).info;
    EXPECT_FALSE(showsColour(entries()[0], unreadFill));
    EXPECT_TRUE(showsColour(entries()[1], unreadFill)) << "Ada's client wrote";

    // The day read again shows the same cards, their badges counted again.
    const QList<QAbstractButton *> before = entries();
    test::await(agenda->reload());
    ASSERT_TRUE(counted());
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(showsColour(entries()[1], unreadFill));

    // A tap on a card runs the open action with that appointment's row.
    QVariantMap opened;
    AgendaDayList list([&](const QVariantMap &appointment) { opened = appointment; }, [] {});
    list.resize(800, 400);
    list.show();
    list.render({.day = kMonday,
                 .appointments = agenda->eventsOn(kMonday),
                 .loading = false,
                 .loadFailed = false,
                 .viewer = viewerOf(*agenda),
                 .unread = agenda->unreadByAppointment(),
                 .now = {}});
    const QList<QAbstractButton *> cards =
        list.cards()->findChildren<QAbstractButton *>("agendaDayEntry");
    ASSERT_EQ(cards.size(), 3);
    click(cards[2]);
    EXPECT_EQ(opened.value("id").toString(), eva);
}

TEST_F(CalendarScreenTest, ADayHeaderSelectsTheDayAndABlockShowsItsAppointmentBeside)
{
    const QString maria = appointmentAt("2030-03-11T16:00:00.000Z", ownerId, "Maria");
    // The backend keeps the note apart from the row: the panel reads it through its procedure.
    update("appointments", maria, {{"private_note", "Préfère le matin"}});
    open(kMonday, true);
    AgendaDesktopView *desktop = screen->desktopView();
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));
    ASSERT_TRUE(desktop->showsAside());

    const int reads = appointmentReads();
    QAbstractButton *tuesday = nullptr;
    for (QAbstractButton *cell : desktop->grid()->findChildren<QAbstractButton *>()) {
        if (cell->objectName().startsWith("timeGridHeader_") && cell->accessibleName().endsWith(" 12"))
            tuesday = cell;
    }
    click(tuesday);
    EXPECT_EQ(screen->controller()->selectedDay(), kMonday.addDays(1));
    EXPECT_FALSE(screen->controller()->isLoading()) << "the week is in memory";
    EXPECT_EQ(appointmentReads(), reads);

    clickBlock(desktop, "Maria");
    EXPECT_EQ(screen->selectedAppointmentId(), maria);
    ASSERT_NE(desktop->detailPanel(), nullptr);
    EXPECT_EQ(desktop->detailPanel()->appointmentId(), maria);
    EXPECT_EQ(named<QLabel>(desktop->detailPanel(), "agendaDetailTime")->text(), "10:00");
    const auto note = [&] {
        const QLabel *text =
            desktop->detailPanel() ? named<QLabel>(desktop->detailPanel(), "agendaDetailNote") : nullptr;
        return text ? text->accessibleName() : QString();
    };
    EXPECT_TRUE(waitUntil([&] { return note() == "« Préfère le matin »"; }, 20000))
        << note().toStdString();

    click(named<DuruvavButton>(desktop->detailPanel(), "agendaDetailClose"));
    EXPECT_EQ(desktop->detailPanel(), nullptr);
    EXPECT_TRUE(screen->selectedAppointmentId().isEmpty());
}

// An employee's legend names the owner, in the tone the owner's appointments are drawn in,
// and the employee once as "Moi"; the side panel names the owner as provider; after one person
// was chosen, "Tous" brings the whole salon back. An appointment the system completed reads so.
TEST_F(CalendarScreenTest, AnEmployeesLegendNamesTheOwnerAndLeadsBackToTheWholeSalon)
{
    QString me;
    const std::unique_ptr<backend::SupabaseClient> member = signedInStaff("employee", &me);
    update("professionals", me, {{"full_name", "Zoé Membre"}});
    const QString owners = appointmentAt("2030-03-11T16:00:00.000Z", ownerId, "Maria");
    update("appointments", owners, {{"status", "completed"}});
    const QString own = appointmentAt("2030-03-12T16:00:00.000Z", me, "Eva");
    open(kMonday, true, {1440, 900}, 0, member.get());
    AgendaDesktopView *desktop = screen->desktopView();
    CalendarController *agenda = screen->controller();
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));
    ASSERT_TRUE(desktop->showsAside());

    const auto legend = [&] {
        QStringList rows;
        for (QAbstractButton *row : desktop->findChildren<QAbstractButton *>("agendaLegendRow")) {
            if (row->isVisibleTo(desktop))
                rows.append(row->accessibleName() + (row->isChecked() ? " ✓" : ""));
        }
        return rows;
    };
    const auto legendRow = [&](const QString &label) -> QAbstractButton * {
        for (QAbstractButton *row : desktop->findChildren<QAbstractButton *>("agendaLegendRow")) {
            if (row->isVisibleTo(desktop) && row->accessibleName() == label)
                return row;
        }
        return nullptr;
    };
    const QStringList wholeSalon{"Tous ✓", "Moi", "Ana Mora", "Indisponible"};
    ASSERT_TRUE(waitUntil([&] { return legend() == wholeSalon; }, 20000))
        << legend().join(", ").toStdString();

    // The owner is the first provider after "Moi": the legend's second tone.
    const auto toneOf = [&](QDate day) {
        const QList<DuruvavGridEvent> blocks = desktop->grid()->options().eventsFor(day);
        return blocks.isEmpty() ? std::optional<DuruvavEventTone>() : blocks.first().tone;
    };
    EXPECT_EQ(toneOf(kMonday), DuruvavEventTone::provider(1));
    EXPECT_EQ(toneOf(kMonday.addDays(1)), DuruvavEventTone::provider(0));

    clickBlock(desktop, "Maria");
    ASSERT_NE(desktop->detailPanel(), nullptr);
    EXPECT_EQ(desktop->detailPanel()->appointmentId(), owners);
    QStringList texts;
    for (const QLabel *label : desktop->detailPanel()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Ana Mora")) << texts.join(" | ").toStdString();
    QStringList badges;
    for (const DuruvavBadge *badge : desktop->detailPanel()->findChildren<DuruvavBadge *>())
        badges.append(badge->text());
    EXPECT_TRUE(badges.contains("Terminé")) << badges.join(" | ").toStdString();
    EXPECT_FALSE(badges.contains("À confirmer"));
    click(named<DuruvavButton>(desktop->detailPanel(), "agendaDetailClose"));

    click(legendRow("Moi"));
    ASSERT_TRUE(
        waitUntil([&] { return !agenda->isLoading() && legend().contains("Moi ✓"); }, 20000));
    EXPECT_TRUE(agenda->eventsOn(kMonday).isEmpty());
    EXPECT_EQ(agenda->eventsOn(kMonday.addDays(1)).value(0).toMap().value("id").toString(), own);
    click(legendRow("Tous"));
    ASSERT_TRUE(waitUntil([&] { return !agenda->isLoading() && legend() == wholeSalon; }, 20000))
        << legend().join(", ").toStdString();
    EXPECT_EQ(agenda->eventsOn(kMonday).size(), 1);
}

TEST_F(CalendarScreenTest, TheWeekGridTakesItsBlocksAndHoursFromTheSalonsClock)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    // Costa Rica is UTC-6: Monday 06:30, Wednesday 21:15 to 21:45, Friday 23:00 to 01:00.
    appointmentAt("2030-03-11T12:30:00.000Z", ownerId, "Lina");
    appointmentAt("2030-03-14T03:15:00.000Z", ownerId, "Sol");
    update("appointments", appointmentAt("2030-03-16T05:00:00.000Z", ownerId, "Ada"),
           {{"duration", 120}});
    // Wednesday was closed after Sol booked: the booking still shows, over the closed day.
    insert("unavailabilities", QVariantMap{{"pro_id", ownerId},
                                           {"type", "punctual"},
                                           {"scope", "personal"},
                                           {"start_date", "2030-03-13"},
                                           {"full_day", true}});
    open(kMonday, true);
    AgendaDesktopView *desktop = screen->desktopView();
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));

    const DuruvavTimeGrid::Options &grid = desktop->grid()->options();
    EXPECT_TRUE(grid.isClosed(QDate(2030, 3, 13)));
    EXPECT_EQ(grid.startHour, 6) << "widened to the earliest start";
    EXPECT_EQ(grid.endHour, 22) << "widened to the latest end; past midnight does not widen";
    QMap<QString, QString> columnOf;
    for (const DuruvavTimeGrid::BlockArea &b : desktop->grid()->blockAreas())
        columnOf.insert(b.name, b.column->objectName());
    EXPECT_EQ(columnOf, (QMap<QString, QString>{{"06:30 Lina", "timeGridDay_2030-03-11"},
                                                {"21:15 Sol", "timeGridDay_2030-03-13"},
                                                {"23:00 Ada", "timeGridDay_2030-03-15"}}));
}

// A load of the week whose rows come back unchanged, with the chat badges counted after it,
// keeps the grid's day columns as they are; a row that changed builds them again with it.
TEST_F(CalendarScreenTest, TheWeekGridIsBuiltAgainOnlyWhenWhatItShowsChanged)
{
    const QString ada = appointmentAt("2030-03-12T16:00:00.000Z", ownerId, "Ada");
    clientWrites(ada);
    open(kMonday, true);
    AgendaDesktopView *desktop = screen->desktopView();
    CalendarController *agenda = screen->controller();
    const auto counted = [&] {
        return waitUntil([&] { return !agenda->isLoading() && !agenda->countingBadges(); }, 20000);
    };
    const auto columns = [&] {
        QList<QPointer<QWidget>> shown;
        for (QObject *child : desktop->grid()->findChildren<QWidget *>()) {
            if (child->objectName().startsWith("timeGridDay_"))
                shown.append(qobject_cast<QWidget *>(child));
        }
        return shown;
    };
    const auto blockNames = [&] {
        QStringList names;
        for (const DuruvavTimeGrid::BlockArea &b : desktop->grid()->blockAreas())
            names.append(b.name);
        return names;
    };
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));
    ASSERT_TRUE(counted());
    ASSERT_EQ(agenda->unreadByAppointment().value(ada), 1);
    const QList<QPointer<QWidget>> before = columns();
    ASSERT_EQ(before.size(), 7);
    EXPECT_EQ(blockNames(), QStringList{"10:00 Ada"});

    // Read again (a load starting, its rows, their badges): nothing the grid shows changed.
    test::await(agenda->reload());
    ASSERT_TRUE(counted());
    EXPECT_EQ(agenda->unreadByAppointment().value(ada), 1);
    EXPECT_EQ(columns(), before);
    for (const QPointer<QWidget> &column : before)
        EXPECT_FALSE(column.isNull());
    EXPECT_EQ(blockNames(), QStringList{"10:00 Ada"});

    // A new booking of the week is shown by columns built again.
    appointmentAt("2030-03-13T15:00:00.000Z", ownerId, "Sol");
    test::await(agenda->reload());
    ASSERT_TRUE(counted());
    EXPECT_EQ(blockNames(), (QStringList{"10:00 Ada", "09:00 Sol"}));
    EXPECT_TRUE(before.front().isNull());
}

TEST_F(CalendarScreenTest, AFailedLoadShowsTheRetryAndReadsNothingMoreUntilItIsPressed)
{
    open(kMonday, true);
    AgendaDesktopView *desktop = screen->desktopView();
    ASSERT_TRUE(loadedDays({kMonday, kMonday.addDays(7)}));

    transport->offline = true;
    click(named<DuruvavButton>(desktop, "agendaNext"));
    auto *error = named<LoadErrorView>(desktop, "agendaError");
    ASSERT_TRUE(waitUntil([&] { return desktop->body() == error && !screen->controller()->isLoading(); },
                          20000));
    const int reads = appointmentReads();

    // Repaints and resizes of the failed agenda read nothing; the retry reads once.
    window->resize(1300, 820);
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    transport->offline = false;
    click(error->retryButton());
    ASSERT_TRUE(loadedDays({kMonday.addDays(7), kMonday.addDays(14)}));
    EXPECT_EQ(appointmentReads(), reads + 1);
    EXPECT_EQ(desktop->body(), desktop->grid());
}

TEST_F(CalendarScreenTest, ASmallWindowKeepsItsSizeAndEveryControlWholeAndScrollsTheRest)
{
    update("professionals", ownerId, {{"role", "owner"}}); // "Nouveau RDV" is the owner's
    appointmentAt("2030-03-11T16:00:00.000Z", ownerId, "Maria");
    using View = CalendarController::View;
    struct SmallWindow {
        const char *name;
        QSize size;
        int beside; // the workspace's sidebar and its rule, on the desktop
        bool desktop;
        View view;
    };
    const int sidebar = st::sidebar.width + st::workspaceRule;
    const SmallWindow cases[] = {
        {"the desktop week at 900 pixels beside the sidebar", {900, 400}, sidebar, true, View::Week},
        {"the desktop month at 900 pixels beside the sidebar", {900, 400}, sidebar, true, View::Month},
        {"the compact views wider than high", {899, 360}, 0, false, View::Week},
        {"the compact views taller than wide", {420, 520}, 0, false, View::Week},
    };
    const auto whole = [](QWidget *part, QWidget *in) {
        return part && part->isVisible() &&
               in->rect().contains(QRect(part->mapTo(in, QPoint()), part->size()));
    };
    for (const SmallWindow &c : cases) {
        SCOPED_TRACE(c.name);
        open(kMonday, c.desktop, c.size, c.beside);
        screen->controller()->setView(c.view);
        ASSERT_TRUE(waitUntil(
            [&] { return screen->controller()->isOwner() && !screen->controller()->isLoading(); },
            20000));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), c.size) << "the agenda's minimum does not widen or raise it";

        if (c.desktop) {
            AgendaDesktopView *desktop = screen->desktopView();
            for (const char *name : {"agendaPrevious", "agendaRange", "agendaNext", "agendaToday",
                                     "agendaViews", "agendaNewAppointment"})
                EXPECT_TRUE(whole(named<QWidget>(desktop, name), desktop)) << name;
            // The week's hours or the month's calendar and list scroll under the header.
            auto *body = c.view == View::Month ? qobject_cast<QScrollArea *>(desktop->body())
                                               : desktop->grid()->body();
            ASSERT_NE(body, nullptr);
            EXPECT_GT(body->verticalScrollBar()->maximum(), 0);
            AgendaMonthCalendar *calendar = desktop->calendar();
            if (c.view == View::Month) {
                EXPECT_TRUE(waitUntil(
                    [&] { return calendar->height() == calendar->sizeHint().height(); }, 5000));
            }
        } else {
            AgendaCompactView *compact = screen->compactView();
            EXPECT_EQ(compact->isLandscape(), c.size.width() > c.size.height());
            AgendaMonthCalendar *calendar = compact->calendar();
            EXPECT_TRUE(waitUntil([&] { return calendar->height() == calendar->sizeHint().height(); },
                                  5000))
                << "the calendar scrolls whole, never squeezed: " << calendar->height() << " of "
                << calendar->sizeHint().height();
            EXPECT_GT(compact->dayList()->height(), 0);
            EXPECT_TRUE(whole(compact->dayList(), compact));
        }
    }
}

// The agenda's tour shows the share button of the face shown, once its first range is loaded;
// the help button replays it. The first-run tour finds the same buttons by orientation.
TEST_F(CalendarScreenTest, TheShareTourIsOfferedOnceLoadedAndReplayedOnEachFace)
{
    const bool pending = TourFlags::onboardingCheckPending;
    TourFlags::onboardingCheckPending = false;
    const auto spotlights = [](CoachMarkTour *tour, QWidget *target) {
        return waitUntil([tour, target] {
            CoachMarkOverlay *overlay = tour->overlay();
            if (!overlay || !overlay->spotlight())
                return false;
            const QPoint centre = target->mapToGlobal(target->rect().center());
            return overlay->spotlight()->contains(overlay->mapFromGlobal(centre));
        }, 10000);
    };

    open(kMonday, true);
    CoachMarkTour *tour = screen->tour();
    DuruvavButton *desktopShare = screen->desktopView()->shareButton();
    ASSERT_NE(desktopShare, nullptr);
    EXPECT_EQ(OnboardingAnchors::widget(OnboardingAnchor::CalendarShareLandscape), desktopShare);
    ASSERT_TRUE(waitUntil([tour] { return tour->isActive(); }, 20000)) << "offered once loaded";
    EXPECT_TRUE(spotlights(tour, desktopShare));
    QTest::mouseClick(tour->overlay()->card()->findChild<QAbstractButton *>("coachNext"),
                      Qt::LeftButton);
    EXPECT_FALSE(tour->isActive());
    EXPECT_TRUE(TourProgress::isTourSeen(QString(ScreenTours::calendarShare)));
    click(screen->desktopView()->helpButton());
    EXPECT_TRUE(tour->isActive());
    EXPECT_TRUE(spotlights(tour, desktopShare));
    tour->skip();

    // A narrow, upright window: the compact face's header button.
    open(kMonday, false, {420, 800});
    AgendaCompactView *compact = screen->compactView();
    QSignalSpy started(screen->controller(), &CalendarController::started);
    ASSERT_TRUE(started.wait(20000));
    EXPECT_FALSE(screen->tour()->isActive()) << "seen: not offered again";
    EXPECT_EQ(OnboardingAnchors::widget(OnboardingAnchor::CalendarSharePortrait),
              compact->portraitShareButton());
    click(compact->helpButton());
    EXPECT_TRUE(spotlights(screen->tour(), compact->portraitShareButton()));
    screen->tour()->skip();

    TourFlags::onboardingCheckPending = pending;
}

// The share button after a failed role read reads the role again (with the agenda's data),
// and a second failure is told: never a press that does nothing.
TEST_F(CalendarScreenTest, TheShareButtonReadsAFailedRoleAgainOrSaysWhy)
{
    TourProgress::markTourSeen(QString(ScreenTours::calendarShare));
    TourProgress::markTourSeen(QString(ScreenTours::shareSheet));
    const bool pending = TourFlags::onboardingCheckPending;
    TourFlags::onboardingCheckPending = false;
    transport->offline = true;
    open(kMonday, true);
    ASSERT_TRUE(waitUntil([this] { return !screen->controller()->isLoading(); }, 20000));
    ASSERT_FALSE(screen->controller()->roleKnown());
    QStringList snacks;
    QObject noting; // the window outlives this body: the slot goes before `snacks`
    QObject::connect(ui::OverlayHost::rootOf(window.get())->snackBars(), &ui::SnackBarQueue::shown,
                     &noting, [&snacks](const QString &text) { snacks.append(text); });

    click(screen->desktopView()->shareButton());
    ASSERT_TRUE(waitUntil([&snacks] { return !snacks.isEmpty(); }, 20000));
    EXPECT_EQ(snacks.last(), common::loadFailedText());
    EXPECT_EQ(window->findChild<AvailabilityShareSheet *>(), nullptr);

    transport->offline = false;
    click(screen->desktopView()->shareButton());
    EXPECT_TRUE(waitUntil([this] { return window->findChild<AvailabilityShareSheet *>(); }, 20000));
    EXPECT_TRUE(screen->controller()->roleKnown());
    TourFlags::onboardingCheckPending = pending;
}

// The agenda's share button opens the sharing sheet; every start its image offers is then
// booked, one after the other, through the booking's own check and write: a booking and the
// buffers of the services hold their time, and the last slot ends by closing time.
TEST_F(CalendarScreenTest, EveryStartTheSharedImageOffersCanBeBooked)
{
    TourProgress::markTourSeen(QString(ScreenTours::calendarShare));
    TourProgress::markTourSeen(QString(ScreenTours::shareSheet));
    const bool pending = TourFlags::onboardingCheckPending;
    TourFlags::onboardingCheckPending = false;

    QVariantMap week;
    for (const char *day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                            "sunday"})
        week.insert(day, QVariantMap{{"open", "12:00"}, {"close", "19:00"}, {"closed", false}});
    update("professionals", ownerId, {{"opening_hours", week}});
    // The shortest hold is the cut with its buffer: an hour.
    insert("services", QVariantMap{{"id", test::newRowId()}, {"pro_id", ownerId}, {"name", "Coupe"},
                                   {"duration", 45}, {"buffer_time", 15}});
    insert("services", QVariantMap{{"id", test::newRowId()}, {"pro_id", ownerId},
                                   {"name", "Tresses"}, {"duration", 90}});
    appointment(QStringLiteral("2030-03-11T13:00"),
                {{"employee_id", ownerId}, {"client_name", "Awa"}, {"duration", 60},
                 {"total_duration", 60}});

    open(kMonday, true);
    ASSERT_TRUE(waitUntil(
        [this] {
            return !screen->controller()->isLoading() &&
                   screen->controller()->services().size() == 2;
        },
        20000));
    // The button opens the sheet once the agenda knows whose slots to count: pressed again
    // until the sheet is there, as a person would.
    AvailabilityShareSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            sheet = window->findChild<AvailabilityShareSheet *>();
            if (!sheet)
                QTest::mouseClick(screen->desktopView()->shareButton(), Qt::LeftButton);
            return sheet && !sheet->isLoading();
        },
        20000));
    // The slots the image is drawn from, read as the export reads them (the same choice and
    // search) through the owner's client of this fixture.
    shared::BookingService booking(pro.get());
    const shared::ShareSlotRequest request =
        shared::shareSlotRequest(sheet->context(), sheet->choice());
    EXPECT_EQ(request.slotMinutes, 60) << "the cut with its buffer";
    const shared::AvailableSlotsResult read = test::await(booking.readAvailableSlots(
        QDateTime(kMonday, QTime(12, 0)), request.staffId, ownerId, request.slotMinutes));
    ASSERT_FALSE(read.failed);
    QStringList offered;
    for (const shared::AvailableSlot &slot : read.slots)
        offered.append(slot.label);
    EXPECT_EQ(offered, (QStringList{"12:00", "14:00", "15:00", "16:00", "17:00", "18:00"}));

    const std::optional<QTimeZone> zone = shared::salonLocation("cr", "test");
    for (const QString &label : std::as_const(offered)) {
        const QDateTime start = test::salonTime(QStringLiteral("2030-03-11T") + label);
        EXPECT_FALSE(test::await(booking.hasSlotConflict(ownerId, start, 60, zone)))
            << label.toStdString();
        shared::NewAppointment a;
        a.proId = ownerId;
        a.employeeId = ownerId;
        a.clientName = QStringLiteral("Cliente ") + label;
        a.serviceName = QStringLiteral("Coupe");
        a.date = start;
        a.duration = 45;
        a.bufferTime = 15;
        EXPECT_NO_THROW(test::await(booking.createAppointment(a))) << label.toStdString();
    }
    TourFlags::onboardingCheckPending = pending;
}
