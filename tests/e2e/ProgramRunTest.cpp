// The program from an empty data folder: sign up through the sign-up screen (market confirmed
// on the way), reach the signed-in page, quit, start again on the restored session, book an
// appointment through the add sheet (Ctrl+N), find it in the agenda, cancel it from its card,
// add a staff member through the team's add button, share a day's free slots and book every
// slot offered, set the booking horizon from the profile, sign out; then, on a machine set to
// Tokyo's zone, sign a Costa Rica salon in and read its booking's time on its card.
#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/Bootstrap.h"
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/profile/SettingRow.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/utils/WheelPicker.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/profile/SettingRow.h"
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/screens/staff/StaffLine.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "host/MainFlutterWindow.h"
#include "platform/local_backend/BackendLocation.h"
#include "platform/plugins/ShareChoice.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/profile/BookingHorizon.h"
#include "shared_lib/profile/ProfileSummary.h"
#include "shared_lib/services/ProfessionalService.h"

#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace brisq;

namespace {

using test::waitUntil;

// As root the backend runs PostgreSQL as its server user, which must reach the data folder
// through the test's private folders.
void letTheServerUserThrough(const QString &dataDir)
{
    const QString temp = QDir::tempPath() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(dataDir));
    // Only the folders below the temporary folder, never that folder itself.
    for (QDir dir(dataDir); dir.absolutePath().startsWith(temp); dir.cdUp()) {
        QFile::setPermissions(dir.absolutePath(), QFile::permissions(dir.absolutePath()) |
                                                      QFile::ExeGroup | QFile::ExeOther);
    }
}

// A start later today, on a whole minute, that is still ahead once the appointment is booked:
// two hours on, or a few minutes on late in the evening. In the day's last minutes the run
// waits for the next day (the add sheet books on today).
QTime startLaterToday()
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    if (now.time() >= QTime(23, 56)) {
        QTest::qWait(int(now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0, 5), Qt::UTC))));
        now = QDateTime::currentDateTimeUtc();
    }
    const QTime minute(now.time().hour(), now.time().minute());
    return now.addSecs(2 * 3600).date() == now.date() ? QTime(minute.hour() + 2, 0)
                                                       : minute.addSecs(3 * 60);
}

class Program {
public:
    Program()
        : m_window(std::make_unique<host::MainFlutterWindow>())
    {
        m_window->awakeFromNib();
        m_window->show();
    }
    ~Program() { quit(); }

    // What closing the window and ending the process leave behind: the backend left, the
    // process's client gone.
    void quit()
    {
        if (!m_window)
            return;
        m_window->close();
        m_window.reset();
        SupabaseConfig::resetForTests();
    }

    QWidget *window() const { return m_window.get(); }
    // The window in front, as a person using the keyboard has it.
    void activate()
    {
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    app::Bootstrap *bootstrap() const { return m_window->findChild<app::Bootstrap *>(); }
    ui::Navigator *navigator() const
    {
        app::Bootstrap *b = bootstrap();
        return b && b->root() ? b->root()->navigator() : nullptr;
    }
    QString route() const
    {
        ui::Navigator *n = navigator();
        return n ? n->currentRouteName() : QString();
    }

    // Start-up, with a retry when the first start (making the cluster) outlasts its limit:
    // the retry waits for the same run.
    bool started()
    {
        return waitUntil(
            [this] {
                app::Bootstrap *b = bootstrap();
                if (b && !b->isAttempting() && !b->root())
                    b->retry();
                return b && b->root();
            },
            180000);
    }
    bool reaches(const QString &route, int timeoutMs = 30000)
    {
        return waitUntil([&] { return this->route() == route; }, timeoutMs);
    }

    template <typename T> T *shown(const QString &name) const
    {
        for (T *widget : m_window->findChildren<T *>(name)) {
            if (widget->isVisibleTo(m_window.get()))
                return widget;
        }
        return nullptr;
    }
    // Where a user presses a button: a check box reacts on its box and text only, which its
    // centre misses when the layout stretches it across the form.
    static QPoint hitPoint(QAbstractButton *button)
    {
        if (qobject_cast<QCheckBox *>(button)) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()
                ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button)
                .center();
        }
        return button->rect().center();
    }
    void press(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, hitPoint(button));
    }
    // Where a user presses the agenda's block or day-list entry of the client's appointment,
    // shown and laid out: the widget and the point in it.
    struct AgendaEntry {
        QWidget *widget = nullptr;
        QPoint point;
    };
    std::optional<AgendaEntry> agendaEntryOf(const QString &clientName) const
    {
        // The grid has no meta-object of its own: found among the widgets by its type.
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            const auto *grid = dynamic_cast<const app::DuruvavTimeGrid *>(widget);
            if (!grid || !grid->isVisibleTo(m_window.get()))
                continue;
            for (const app::DuruvavTimeGrid::BlockArea &block : grid->blockAreas()) {
                if (block.tappable && block.name.contains(clientName) && !block.rect.isEmpty())
                    return AgendaEntry{block.column, block.rect.center()};
            }
        }
        for (QAbstractButton *button :
             m_window->findChildren<QAbstractButton *>(QStringLiteral("agendaDayEntry"))) {
            if (button->accessibleName().contains(clientName) &&
                button->isVisibleTo(m_window.get()) && !button->rect().isEmpty())
                return AgendaEntry{button, hitPoint(button)};
        }
        return std::nullopt;
    }
    // Presses the button where it shows in the window, as a person does: once the centre of
    // its face lies inside the window with nothing over it (a passing snack bar goes first);
    // false, without a press, when that does not come.
    bool clickWhereShown(const QString &name)
    {
        QWidget *hit = nullptr;
        QPoint point;
        const bool reachable = waitUntil(
            [&] {
                QAbstractButton *button = shown<QAbstractButton>(name);
                if (!button || button->rect().isEmpty())
                    return false;
                point = button->mapTo(m_window.get(), hitPoint(button));
                hit = m_window->rect().contains(point) ? m_window->childAt(point) : nullptr;
                return hit && (hit == button || button->isAncestorOf(hit));
            },
            10000);
        if (!reachable)
            return false;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(m_window.get(), point));
        return true;
    }
    bool click(const QString &name)
    {
        // A person presses what is painted: the button shown and laid out, not only shown (a
        // page that has just changed its layout lays it out from the event loop).
        QAbstractButton *button = nullptr;
        if (!waitUntil(
                [&] {
                    button = shown<QAbstractButton>(name);
                    return button && !button->rect().isEmpty();
                },
                10000))
            return false;
        press(button);
        return true;
    }
    bool type(const QString &field, const QString &text)
    {
        QWidget *box = shown<QWidget>(field);
        QLineEdit *edit = box ? box->findChild<QLineEdit *>() : nullptr;
        if (!edit)
            return false;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        return true;
    }
    // Types into a multi-line field (a reason, a note). ASCII only, as the key clicks are.
    bool typeLines(const QString &field, const QString &text)
    {
        QWidget *box = nullptr;
        if (!waitUntil([&] { return (box = shown<QWidget>(field)) != nullptr; }, 10000))
            return false;
        auto *edit = box->findChild<QPlainTextEdit *>();
        if (!edit)
            return false;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        return true;
    }
    // What the screen says (for a failure's message).
    QString visibleTexts() const
    {
        QStringList texts{route()};
        for (QLabel *label : m_window->findChildren<QLabel *>()) {
            if (label->isVisibleTo(m_window.get()) && !label->text().isEmpty())
                texts << label->text();
        }
        return texts.join(QStringLiteral(" | "));
    }
    // Picks the first choice of a region level.
    bool pickFirst(const QString &field)
    {
        auto *dropdown = shown<app::AppDropdownField>(field);
        if (!dropdown || dropdown->comboBox()->count() == 0)
            return false;
        const int index = dropdown->comboBox()->count() > 1 ? 1 : 0;
        dropdown->comboBox()->setCurrentIndex(index);
        Q_EMIT dropdown->comboBox()->activated(index);
        return true;
    }

private:
    std::unique_ptr<host::MainFlutterWindow> m_window;
};

// The add sheet, open and loaded on the day it books, filled as a person does: the client's
// name typed (ASCII), the time turned on the wheel, then saved; the sheet closes on its
// success, or the failure names its error.
void saveTheAddSheet(Program &program, const QString &client, QTime start)
{
    using app::appointment_sheet::AddAppointmentSheet;
    AddAppointmentSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            sheet = program.shown<AddAppointmentSheet>(QStringLiteral("addAppointmentSheet"));
            return sheet && !sheet->isLoading();
        },
        20000))
        << program.visibleTexts().toStdString();
    ASSERT_TRUE(program.type(QStringLiteral("addClientName"), client));
    ASSERT_TRUE(program.click(QStringLiteral("addTime")));
    app::TimeWheelDialog *wheel = nullptr;
    // The wheel shown now, not one an earlier booking closed.
    ASSERT_TRUE(waitUntil(
        [&] {
            return (wheel = program.shown<app::TimeWheelDialog>(QStringLiteral("timeWheelDialog")));
        },
        10000));
    wheel->hourWheel()->setSelectedIndex(start.hour());
    wheel->minuteWheel()->setSelectedIndex(start.minute());
    QTest::mouseClick(wheel->okButton(), Qt::LeftButton);
    // The wheel's answer reaches the sheet from the event loop, before a person's next press.
    const QString shownTime = start.toString(QStringLiteral("HH:mm"));
    ASSERT_TRUE(waitUntil([&] { return sheet->timeTile()->value() == shownTime; }, 10000));

    const QPointer<AddAppointmentSheet> saving(sheet);
    ASSERT_TRUE(program.click(QStringLiteral("addSave")));
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<AddAppointmentSheet>(QStringLiteral("addAppointmentSheet")); },
        20000))
        << client.toStdString() << " at " << shownTime.toStdString() << ": "
        << program.visibleTexts().toStdString() << " | "
        << (saving ? saving->errorMessage().toStdString() : std::string());
}

// Ctrl+N on the workspace: a walk-in at `start` today booked through the add sheet on a
// service of the salon (its catalogue is filled elsewhere), then found in the agenda at its
// time once the sheet has closed. Côte d'Ivoire keeps UTC, so the salon's time is UTC.
void bookWalkInThroughTheAddSheet(Program &program, app::BottomNavScreen *workspace,
                                  const QString &client, QTime start)
{
    const QString ownerId = SupabaseConfig::client().auth().currentSession()->user.id;
    test::await(SupabaseConfig::client()
                    .from(QStringLiteral("services"))
                    .insert(QVariantMap{{"pro_id", ownerId},
                                        {"name", "Coupe"},
                                        {"price", 5000},
                                        {"duration", 45}})
                    .execute());

    program.activate();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : program.window(),
                    Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil(
        [&] { return program.shown<QWidget>(QStringLiteral("addAppointmentSheet")) != nullptr; },
        20000))
        << program.visibleTexts().toStdString();
    ASSERT_EQ(workspace->selectedSection(), 1) << "the sheet opens over the calendar";
    ASSERT_NO_FATAL_FAILURE(saveTheAddSheet(program, client, start));
    const auto inAgenda = [&] {
        auto *calendar = program.shown<app::CalendarScreen>(QString());
        if (!calendar || !calendar->showsDesktop())
            return false;
        for (const QList<app::DuruvavGridEvent> &day : calendar->desktopState().blocks) {
            for (const app::DuruvavGridEvent &block : day) {
                if (block.title.contains(client))
                    return block.start.toUTC().time() == start;
            }
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(inAgenda, 20000)) << program.visibleTexts().toStdString();
}

// The profile's booking horizon set to three months ahead from the Profile section: the sheet
// closes on the saved value, the entry says so and the owner's row holds the day.
void setTheBookingHorizon(Program &program)
{
    ASSERT_TRUE(program.click(QStringLiteral("sidebar_item_4")));
    ASSERT_TRUE(program.click(QStringLiteral("profileEntry_horizon")));
    ASSERT_TRUE(waitUntil(
        [&] { return program.shown<QWidget>(QStringLiteral("bookingHorizonSheet")) != nullptr; },
        10000));
    ASSERT_TRUE(program.click(QStringLiteral("horizonPreset3")));
    const QDate chosen = shared::addCalendarMonths(QDate::currentDate(), 3);
    ASSERT_TRUE(program.click(QStringLiteral("horizonSave")));
    ASSERT_TRUE(waitUntil(
        [&] { return program.shown<QWidget>(QStringLiteral("bookingHorizonSheet")) == nullptr; },
        20000))
        << program.visibleTexts().toStdString();
    // The entry takes the saved day when the sheet's answer reaches the screen, just after the
    // sheet has gone.
    EXPECT_TRUE(waitUntil(
        [&] {
            auto *entry =
                program.shown<app::profile::SettingRow>(QStringLiteral("profileEntry_horizon"));
            return entry &&
                   entry->subtitle().startsWith(QStringLiteral("Réservations ouvertes jusqu'au "));
        },
        20000))
        << program.visibleTexts().toStdString();
    const std::optional<shared::ProfileSummary> stored =
        test::await(shared::readProfileSummary());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bookingHorizon, chosen);
}

// The card's "Modifier": a private note written in the edit sheet, then read on the card (the
// backend keeps it apart from the row the card follows).
void writeANoteFromTheCard(Program &program)
{
    ASSERT_TRUE(program.click(QStringLiteral("appointmentCardEdit")));
    ASSERT_TRUE(program.typeLines(QStringLiteral("editNote"), QStringLiteral("Cheveux fins")));
    ASSERT_TRUE(program.click(QStringLiteral("editMain")));
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<QWidget>(QStringLiteral("editAppointmentSheet")); }, 20000))
        << program.visibleTexts().toStdString();
    const auto noteShown = [&] {
        auto *note = program.shown<QLabel>(QStringLiteral("appointmentCardNoteText"));
        return note && note->accessibleName() == QStringLiteral("«Cheveux fins»");
    };
    EXPECT_TRUE(waitUntil(noteShown, 20000)) << program.visibleTexts().toStdString();
}

// The client's appointment opened from its agenda entry (the grid's block, or the day list's;
// a block selected beside the grid shows in the side panel first, which opens the card): the
// card, loaded.
void openItsCard(Program &program, const QString &client)
{
    std::optional<Program::AgendaEntry> entry;
    ASSERT_TRUE(waitUntil([&] { return (entry = program.agendaEntryOf(client)).has_value(); }, 20000))
        << program.visibleTexts().toStdString();
    QTest::mouseClick(entry->widget, Qt::LeftButton, {}, entry->point);
    const auto cardShown = [&] {
        return program.shown<QLabel>(QStringLiteral("appointmentCardTime")) != nullptr;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            return cardShown() ||
                   program.shown<QAbstractButton>(QStringLiteral("agendaDetailOpen"));
        },
        20000))
        << program.visibleTexts().toStdString();
    if (!cardShown()) {
        ASSERT_TRUE(program.click(QStringLiteral("agendaDetailOpen")));
    }
    ASSERT_TRUE(waitUntil(cardShown, 20000)) << program.visibleTexts().toStdString();
}

// The client's appointment opened from its agenda entry, a private note written from its card,
// then cancelled from its card with the salon's reason: the row says so.
void cancelFromItsCard(Program &program, const QString &client)
{
    ASSERT_NO_FATAL_FAILURE(openItsCard(program, client));
    const auto cancelShown = [&] {
        auto *cancel = program.shown<QAbstractButton>(QStringLiteral("appointmentCardCancel"));
        return cancel && cancel->isEnabled();
    };
    ASSERT_TRUE(waitUntil(cancelShown, 20000)) << program.visibleTexts().toStdString();
    ASSERT_NO_FATAL_FAILURE(writeANoteFromTheCard(program));

    ASSERT_TRUE(program.click(QStringLiteral("appointmentCardCancel")));
    ASSERT_TRUE(program.typeLines(QStringLiteral("cancelDialogReason"),
                                  QStringLiteral("Imprevu au salon")));
    ASSERT_TRUE(program.click(QStringLiteral("cancelDialogOne")));
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<QWidget>(QStringLiteral("appointmentCard")); }, 20000));
    const QString ownerId = SupabaseConfig::client().auth().currentSession()->user.id;
    const std::optional<QVariantMap> cancelled =
        test::await(SupabaseConfig::client()
                        .from("appointments")
                        .select("status, cancel_reason, cancellation_note")
                        .eq("pro_id", ownerId)
                        .eq("client_name", client)
                        .maybeSingle()
                        .execute());
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(cancelled->value("status").toString(), "cancelled");
    EXPECT_EQ(cancelled->value("cancel_reason").toString(), "pro");
    EXPECT_EQ(cancelled->value("cancellation_note").toString(), "Imprevu au salon");
}

// The team from the sidebar: its first-visit tour skipped, "Ajouter un employé" pressed where
// it shows on the team sheet's first show, the invitation filled and sent; the sheet closes and the team lists the member,
// whose account the salon's row now holds as an employee. The team sheet is then closed.
void addStaffThroughItsButton(Program &program)
{
    ASSERT_TRUE(program.click(QStringLiteral("sidebar_team")));
    // The team's own tour greets a first visit, pointing at the button: skipped, as before.
    ASSERT_TRUE(waitUntil(
        [&] { return program.shown<QWidget>(QStringLiteral("coachMarkOverlay")) != nullptr; },
        20000))
        << program.visibleTexts().toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("coachSkip")));
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<QWidget>(QStringLiteral("coachMarkOverlay")); }, 10000));
    ASSERT_TRUE(program.clickWhereShown(QStringLiteral("staffAdd")))
        << "the add button is not in view: " << program.visibleTexts().toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return program.shown<QWidget>(QStringLiteral("addStaffForm")) != nullptr; }, 20000))
        << program.visibleTexts().toStdString();
    ASSERT_TRUE(program.type(QStringLiteral("staffFirstName"), QStringLiteral("Fanta")));
    ASSERT_TRUE(program.type(QStringLiteral("staffLastName"), QStringLiteral("Traore")));
    ASSERT_TRUE(program.type(QStringLiteral("staffEmail"), QStringLiteral("fanta.traore@salon.test")));
    ASSERT_TRUE(program.click(QStringLiteral("staffSend")));
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<QWidget>(QStringLiteral("addStaffSheet")); }, 20000))
        << program.visibleTexts().toStdString();
    const auto listed = [&] {
        auto *team = program.shown<app::staff::StaffScreen>(QStringLiteral("staffScreen"));
        if (!team)
            return false;
        for (const app::staff::StaffLine *line : team->lines()) {
            if (line->displayName() == QStringLiteral("Fanta Traore"))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(listed, 20000)) << program.visibleTexts().toStdString();
    const QString ownerId = SupabaseConfig::client().auth().currentSession()->user.id;
    const QVariantList staff = test::await(shared::ProfessionalService::instance().getEmployees(ownerId));
    ASSERT_EQ(staff.size(), 1);
    EXPECT_EQ(staff.first().toMap().value(QStringLiteral("role")).toString(), "employee");

    program.activate();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : program.window(),
                    Qt::Key_Escape);
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<QWidget>(QStringLiteral("staffScreen")); }, 10000));
}

// The agenda's next week, on the weekday the salon opens 09:00–11:15 only: the day's free slots
// shared through the agenda's button (the image's slots read as the export reads them, then
// copied from the share question), and every slot the image offers booked through the agenda's
// "Nouveau RDV" on that day, each save accepted.
void shareADayAndBookEverySlot(Program &program)
{
    const QString ownerId = SupabaseConfig::client().auth().currentSession()->user.id;
    const QDate day = QDateTime::currentDateTimeUtc().date().addDays(7);
    const QString weekday = QLocale::c().dayName(day.dayOfWeek()).toLower();
    test::await(SupabaseConfig::client()
                    .from(QStringLiteral("professionals"))
                    .update(QVariantMap{
                        {"opening_hours",
                         QVariantMap{{weekday, QVariantMap{{"open", "09:00"},
                                                           {"close", "11:15"},
                                                           {"closed", false}}}}}})
                    .eq(QStringLiteral("id"), ownerId)
                    .execute());

    ASSERT_TRUE(program.click(QStringLiteral("sidebar_item_1")));
    ASSERT_TRUE(program.click(QStringLiteral("agendaNext")));
    // The button opens the sheet once the agenda knows whose slots to count and its services:
    // pressed again until the sheet is there, as a person would.
    app::AvailabilityShareSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            sheet = program.shown<app::AvailabilityShareSheet>(
                QStringLiteral("availabilityShareSheet"));
            if (!sheet)
                program.click(QStringLiteral("agendaShare"));
            return sheet && !sheet->isLoading() && sheet->context().day == day &&
                   !sheet->context().services.isEmpty();
        },
        20000))
        << program.visibleTexts().toStdString();
    const app::ExportOutcome prepared =
        test::await(app::prepareAvailabilityExport(sheet->context(), sheet->choice()));
    ASSERT_TRUE(prepared.problem.isEmpty()) << prepared.problem.toStdString();
    QStringList offered;
    for (const app::ShareCardContent &card : prepared.cards)
        offered.append(card.slotLabels);
    ASSERT_EQ(offered, (QStringList{"09:00", "09:45", "10:30"}));
    EXPECT_EQ(sheet->slotCount().value_or(-1), int(offered.size()));

    ASSERT_TRUE(program.click(QStringLiteral("shareImages")));
    ASSERT_TRUE(program.click(QString::fromLatin1(platform::share_choice_names::copy)))
        << program.visibleTexts().toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return !program.shown<QWidget>(QStringLiteral("shareChoiceDialog")); }, 10000));

    for (qsizetype i = 0; i < offered.size(); ++i) {
        ASSERT_TRUE(program.click(QStringLiteral("agendaNewAppointment")));
        ASSERT_NO_FATAL_FAILURE(saveTheAddSheet(program, QStringLiteral("Client %1").arg(i + 1),
                                                QTime::fromString(offered.at(i), "HH:mm")));
    }
    const QVariantList booked = test::await(SupabaseConfig::client()
                                                .from(QStringLiteral("appointments"))
                                                .select(QStringLiteral("appointment_date"))
                                                .eq(QStringLiteral("pro_id"), ownerId)
                                                .ilike(QStringLiteral("client_name"), QStringLiteral("Client %"))
                                                .order(QStringLiteral("appointment_date"), true)
                                                .execute());
    QStringList starts;
    for (const QVariant &row : booked) {
        starts << QDateTime::fromString(row.toMap().value("appointment_date").toString(),
                                        Qt::ISODateWithMs)
                      .toUTC()
                      .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    const QString date = day.toString(Qt::ISODate);
    EXPECT_EQ(starts, (QStringList{date + " 09:00", date + " 09:45", date + " 10:30"}));
}

// A Costa Rica salon (its account made elsewhere, with a booking today from 10:00 to 10:30 at
// the salon) signed in from the login screen while the machine keeps Tokyo's time, 15 hours
// ahead: the booking's card reads the salon's 10:00, then the owner signs out again.
void readACostaRicaBookingOnItsCard(Program &program)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    const std::optional<backend::ProjectConfig> project = SupabaseConfig::project();
    ASSERT_TRUE(project.has_value());
    const auto salon = test::makeClient(project->url, project->anonKey);
    const QString email = QStringLiteral("sofia.mora@salon.test");
    const QString password = QStringLiteral("secret12");
    const backend::AuthResponse signedUp =
        test::await(salon->auth().signUp(email, password,
                                         QVariantMap{{"account_type", "pro"},
                                                     {"role", "owner"},
                                                     {"first_name", "Sofia"},
                                                     {"last_name", "Mora"},
                                                     {"full_name", "Sofia Mora"},
                                                     {"business_name", "Salon Sofia"},
                                                     {"market", "cr"}}));
    ASSERT_TRUE(signedUp.user.has_value());
    const QTimeZone costaRica("America/Costa_Rica");
    const QDate salonToday = QDateTime::currentDateTimeUtc().toTimeZone(costaRica).date();
    const QDateTime start(salonToday, QTime(10, 0), costaRica);
    const QString client = QStringLiteral("Lucia Vargas");
    test::await(
        salon->from(QStringLiteral("appointments"))
            .insert(QVariantMap{{"pro_id", signedUp.user->id},
                                {"employee_id", signedUp.user->id},
                                {"client_name", client},
                                {"service_name", "Corte"},
                                {"status", "confirmed"},
                                {"duration", 30},
                                {"price", 8000},
                                {"appointment_date", start.toUTC().toString(Qt::ISODateWithMs)}})
            .execute());

    ASSERT_TRUE(program.reaches(QStringLiteral("/login")));
    ASSERT_TRUE(program.type(QStringLiteral("loginEmail"), email));
    ASSERT_TRUE(program.type(QStringLiteral("loginPassword"), password));
    ASSERT_TRUE(program.click(QStringLiteral("loginSubmit")));
    ASSERT_TRUE(program.reaches(QStringLiteral("/home"))) << program.visibleTexts().toStdString();
    auto *workspace = program.shown<app::BottomNavScreen>(QStringLiteral("BottomNavScreen"));
    ASSERT_NE(workspace, nullptr);
    ASSERT_TRUE(waitUntil([&] { return workspace->roleKnown(); }, 20000));
    // The first-run tour was seen on this machine: the agenda straight away.
    ASSERT_TRUE(program.click(QStringLiteral("sidebar_item_1")));
    ASSERT_NO_FATAL_FAILURE(openItsCard(program, client));
    // The time is laid out as rich text; its name holds its words.
    EXPECT_EQ(program.shown<QLabel>(QStringLiteral("appointmentCardTime"))->accessibleName(),
              "10:00");
    auto *end = program.shown<QLabel>(QStringLiteral("appointmentCardEnd"));
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->text().startsWith(QStringLiteral("→ 10:30"))) << end->text().toStdString();

    ui::DialogTestHooks::answerNextConfirm(true);
    ASSERT_TRUE(program.click(QStringLiteral("sidebarSignOut")));
    ASSERT_TRUE(program.reaches(QStringLiteral("/login")));
}

TEST(ProgramRunTest, SignUpRestartOnTheRestoredSessionAndSignOut)
{
    qputenv("BRISQ_BACKEND_PROGRAM", BRISQ_BACKEND_PROGRAM_PATH);
    letTheServerUserThrough(platform::defaultBackendDataDir());
    const QString email = QStringLiteral("awa.kone@salon.test");
    {
        Program program;
        ASSERT_TRUE(program.started()) << "start-up did not succeed";
        ASSERT_TRUE(program.reaches(QStringLiteral("/login")));

        // The sign-up screen asks for the market first on a machine where none is confirmed.
        ASSERT_TRUE(program.click(QStringLiteral("loginSignup")));
        ASSERT_TRUE(program.reaches(QStringLiteral("/signup")));
        ASSERT_TRUE(program.click(QStringLiteral("marketCard_ci")) ||
                    program.click(QStringLiteral("marketConfirmButton")));
        if (program.shown<QAbstractButton>(QStringLiteral("marketConfirmButton"))) {
            ASSERT_TRUE(program.click(QStringLiteral("marketConfirmButton")));
        }
        ASSERT_TRUE(waitUntil(
            [&] { return program.shown<QWidget>(QStringLiteral("signupForm")) != nullptr; },
            10000));

        const std::pair<const char *, QString> fields[] = {
            {"signupFirstName", QStringLiteral("Awa")},
            {"signupLastName", QStringLiteral("Kone")},
            {"signupBusinessName", QStringLiteral("Salon Awa")},
            {"signupPhone", QStringLiteral("0701020304")},
            {"signupEmail", email},
            {"signupPassword", QStringLiteral("secret12")},
            {"signupConfirmation", QStringLiteral("secret12")},
            {"signupFullAddress", QStringLiteral("Rue des Jardins, Cocody")},
            {"signupMapsLink", QStringLiteral("https://maps.google.com/?q=5.35,-3.98")},
        };
        for (const auto &[name, text] : fields)
            ASSERT_TRUE(program.type(QString::fromLatin1(name), text)) << name;
        for (int level = 1; level <= 3; ++level)
            ASSERT_TRUE(program.pickFirst(QStringLiteral("signupRegion%1").arg(level))) << level;
        ASSERT_TRUE(program.click(QStringLiteral("signupCategory")));
        ASSERT_TRUE(program.click(QStringLiteral("signupTerms")));
        ASSERT_TRUE(program.click(QStringLiteral("signupCreate")));
        ASSERT_TRUE(program.reaches(QStringLiteral("/home")))
            << program.visibleTexts().toStdString();
        auto *workspace = program.shown<app::BottomNavScreen>(QStringLiteral("BottomNavScreen"));
        ASSERT_NE(workspace, nullptr);
        ASSERT_TRUE(waitUntil([&] { return workspace->roleKnown(); }, 20000));
        EXPECT_TRUE(workspace->isOwner());
        EXPECT_EQ(workspace->sectionEntry(4)->accessibleName(), QStringLiteral("Awa Kone"));

        // The new owner is greeted by the first-run tour, and skips it.
        ASSERT_TRUE(program.click(QStringLiteral("coachSkip")));
        ASSERT_TRUE(waitUntil([&] { return !program.shown<QWidget>(QStringLiteral("coachMarkOverlay")); },
                              10000));

        // Through the five sections from the sidebar, then back to the first by its shortcut.
        for (int section = 0; section < workspace->sectionCount(); ++section) {
            ASSERT_TRUE(program.click(QStringLiteral("sidebar_item_%1").arg(section)))
                << section;
            EXPECT_EQ(workspace->selectedSection(), section);
            EXPECT_TRUE(workspace->pane(section)->isVisible());
        }
        program.activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : program.window(),
                        Qt::Key_1, Qt::ControlModifier);
        EXPECT_EQ(workspace->selectedSection(), 0);
    }
    {
        Program program;
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.reaches(QStringLiteral("/home"))) << program.route().toStdString();
        auto *workspace = program.shown<app::BottomNavScreen>(QStringLiteral("BottomNavScreen"));
        ASSERT_NE(workspace, nullptr);
        ASSERT_TRUE(waitUntil([&] { return workspace->roleKnown(); }, 20000));
        // On the restored session, before signing out: an appointment through the add sheet,
        // then cancelled from its card; a staff member added; a day's slots shared and booked.
        const QString client = QStringLiteral("Bintou Traore"); // typed key by key: ASCII only
        const QTime start = startLaterToday();
        ASSERT_NO_FATAL_FAILURE(bookWalkInThroughTheAddSheet(program, workspace, client, start));
        ASSERT_NO_FATAL_FAILURE(cancelFromItsCard(program, client));
        ASSERT_NO_FATAL_FAILURE(addStaffThroughItsButton(program));
        ASSERT_NO_FATAL_FAILURE(shareADayAndBookEverySlot(program));
        ASSERT_NO_FATAL_FAILURE(setTheBookingHorizon(program));

        ui::DialogTestHooks::answerNextConfirm(true);
        ASSERT_TRUE(program.click(QStringLiteral("sidebarSignOut")));
        ASSERT_TRUE(program.reaches(QStringLiteral("/login")));
        EXPECT_FALSE(SupabaseConfig::client().auth().currentSession().has_value());

        ASSERT_NO_FATAL_FAILURE(readACostaRicaBookingOnItsCard(program));
        EXPECT_FALSE(SupabaseConfig::client().auth().currentSession().has_value());
    }
}

} // namespace
