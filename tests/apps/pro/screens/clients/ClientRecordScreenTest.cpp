// The client record page as the salon owner uses it, on the real backend: each status of the
// history shown as itself, notes added and deleted through the sheet and the question, and
// the appointment card's client row that opens the record.
#include "apps/pro/screens/clients/ClientRecordScreen.h"
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
#include "apps/pro/screens/clients/ClientNoteSheet.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QUuid>
#include <QVBoxLayout>

using namespace brisq;
using app::clients::ClientNoteSheet;
using app::clients::ClientRecordScreen;
using test::AppHarness;

namespace {

// Each call returns a fresh random UUID in its hyphenated form without braces, so rows made by
// separate tests get distinct ids.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class ClientRecordScreenTest : public test::SheetTestWindow {
protected:
    // The owner is created and signed in before the client row exists, and each test gets its own
    // client id and client row, with no appointments or notes yet.
    ClientRecordScreenTest()
        : SheetTestWindow("clientRecord")
        , admin(test::makeGatewayClient(true))
    {
        owner = app.createPro();
        app.signIn(owner);
        clientId = newId();
        test::await(admin->from("clients")
                        .insert(QVariantMap{{"id", clientId}, {"full_name", "Lina Vargas"}})
                        .execute());
    }

    // Inserts, through the admin client, one appointment between the owner and the fixture's
    // client, dated daysAgo days before now. For example, booking(3, ...) dates it three days
    // back. The employee id is left as an empty string.
    void booking(int daysAgo, const QString &status, const QString &service, double price)
    {
        const QVariantMap row{
            {"id", newId()},
            {"pro_id", owner.id},
            {"employee_id", ""},
            {"client_id", clientId},
            {"status", status},
            {"service_name", service},
            {"price", price},
            {"appointment_date", QDateTime::currentDateTimeUtc().addDays(-daysAgo)}};
        test::await(admin->from("appointments").insert(row).execute());
    }

    // Builds the screen for the fixture's client with no second argument and lays it over the
    // whole window. It then waits for the loader to stop loading. A failed wait or a load error
    // only marks the test failed, and the screen is still returned.
    ClientRecordScreen *openRecord()
    {
        auto *screen = new ClientRecordScreen(clientId, std::nullopt);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->loader()->state().loading; }));
        EXPECT_FALSE(screen->loader()->state().error);
        return screen;
    }

    // The texts of the named labels of the page, in order.
    static QStringList texts(const ClientRecordScreen *screen, const char *name)
    {
        QStringList found;
        // Labels hidden relative to the screen are skipped. With a null name, findChildren matches
        // every label, which lets a caller search all shown text on the page.
        for (const QLabel *label : screen->findChildren<QLabel *>(QString::fromLatin1(name)))
            if (label->isVisibleTo(screen))
                found.append(label->text());
        return found;
    }

    // A second backend client, separate from the signed-in owner's session, through which rows are
    // inserted and checked.
    std::unique_ptr<backend::SupabaseClient> admin;
    test::TestAccount owner;
    QString clientId;
};

} // namespace

TEST_F(ClientRecordScreenTest, TheHistoryShowsEachStatusAsItself)
{
    booking(1, "pending", "Coupe", 9000);
    booking(2, "completed", "Brushing", 5000);
    booking(3, "confirmed", "Couleur", 25000);
    booking(4, "no_show", "Coupe", 9000);
    booking(5, "cancelled_by_client", "Soin", 7000);
    ClientRecordScreen *screen = openRecord();
    // Waiting for exactly five titles keeps the comparison off a partly drawn history.
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return texts(screen, "clientRecordHistoryTitle").size() == 5; }));
    // Rows run from the booking one day ago to the one five days ago. Pending, completed and
    // confirmed rows show their service, while the no-show and client-cancelled rows show their
    // status in its place.
    EXPECT_EQ(texts(screen, "clientRecordHistoryTitle"),
              (QStringList{"Coupe", "Brushing", "Couleur", "Non présenté", "Annulé"}));
    const QStringList prices = texts(screen, "clientRecordHistoryPrice");
    ASSERT_EQ(prices.size(), 5);
    // The three kept bookings show a price, while the no-show and cancelled ones show a dash
    // instead of their 9000 and 7000.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(prices[i], "—") << i;
    EXPECT_EQ(prices[3], "—");
    EXPECT_EQ(prices[4], "—");
}

TEST_F(ClientRecordScreenTest, NotesAreWrittenThroughTheSheetAndDeletedAfterTheQuestion)
{
    booking(3, "completed", "Coupe", 5000); // a salon writes notes about the clients it knows
    ClientRecordScreen *screen = openRecord();
    const auto writeThroughSheet = [&](const QString &text) {
        QPushButton *add = nullptr;
        // If several add buttons exist, the last visible one is the one clicked.
        for (QPushButton *b : screen->findChildren<QPushButton *>("clientRecordAddNote"))
            if (b->isVisibleTo(screen))
                add = b;
        ASSERT_NE(add, nullptr);
        add->click();
        // The sheet opens as a layer over the window, so the lambda waits for it before filling
        // its field.
        ASSERT_TRUE(AppHarness::waitUntil([this] { return openLayer<ClientNoteSheet>(); }));
        ClientNoteSheet *sheet = openLayer<ClientNoteSheet>();
        sheet->field()->setText(text);
        sheet->confirm();
    };
    // A text of spaces alone adds no note: the wait below asks for exactly one note after both
    // writes.
    writeThroughSheet("   ");
    writeThroughSheet("  Allergie au latex  ");
    ASSERT_TRUE(
        AppHarness::waitUntil([screen] { return screen->loader()->state().notes.size() == 1; }));
    // The stored note is the second text with its surrounding spaces trimmed.
    EXPECT_EQ(screen->loader()->state().notes.first().text, "Allergie au latex");
    ASSERT_TRUE(AppHarness::waitUntil([screen] {
        return !screen->findChildren<QAbstractButton *>("clientRecordNoteDelete").isEmpty();
    }));

    // Each answer is queued just before its click. The first click, refused, must keep the note,
    // and only the second, accepted, removes it.
    ui::DialogTestHooks::answerNextConfirm(false);
    screen->findChildren<QAbstractButton *>("clientRecordNoteDelete").last()->click();
    ui::DialogTestHooks::answerNextConfirm(true);
    screen->findChildren<QAbstractButton *>("clientRecordNoteDelete").last()->click();
    ASSERT_TRUE(
        AppHarness::waitUntil([screen] { return screen->loader()->state().notes.isEmpty(); }));
    // Reading the table through the admin client checks that the row left the backend, not only
    // the screen's state.
    EXPECT_TRUE(
        test::await(admin->from("client_notes").select().eq("client_id", clientId).execute())
            .isEmpty());
}

// A block whose read fails never shows as empty (an allergy note would be hidden behind "no
// note"): it says so with a retry, the other blocks show, and the retry reads it again.
TEST_F(ClientRecordScreenTest, AFailedNotesReadShowsItsRetryNeverNoNote)
{
    booking(3, "completed", "Coupe", 5000);
    // The note is written before the screen opens, so a notes read that went through would show
    // it.
    test::await(admin->from("client_notes")
                    .insert(QVariantMap{{"pro_id", owner.id},
                                        {"client_id", clientId},
                                        {"text", "Allergie au latex"},
                                        {"author_id", owner.id},
                                        {"author_name", "Awa"}})
                    .execute());
    // The transport fails only requests whose path ends in /client_notes, so every other read of
    // the record goes through.
    auto transport = std::make_shared<test::RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(owner, transport);
    transport->refuse = [](const backend::HttpRequest &r) {
        return r.url.path().endsWith(QStringLiteral("/client_notes"));
    };
    // The screen is built over its own loader so that its reads use the refusing transport rather
    // than the fixture's session.
    auto *screen = new ClientRecordScreen(
        new shared::ClientRecordLoader(clientId, std::nullopt, client.get()));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(screen);
    test::await(screen->load());
    // A failed notes block does not turn the whole load into an error.
    ASSERT_FALSE(screen->loader()->state().error);
    const auto notesFailure = [screen] {
        auto *error = screen->findChild<app::LoadErrorView *>("clientRecordNotesError");
        return error && error->isVisibleTo(screen) ? error : nullptr;
    };
    ASSERT_TRUE(AppHarness::waitUntil([&] { return notesFailure() != nullptr; }));
    // Called with a null name, texts reads every visible label, so the empty-notes text must
    // appear nowhere on the page.
    EXPECT_FALSE(texts(screen, nullptr).contains(QStringLiteral("Aucune note pour le moment")));
    EXPECT_EQ(texts(screen, "clientRecordHistoryTitle"), QStringList{"Coupe"});

    // The refusal is lifted before the retry, so the second notes read succeeds and brings back
    // the one stored note.
    transport->refuse = nullptr;
    notesFailure()->retryButton()->click();
    ASSERT_TRUE(
        AppHarness::waitUntil([screen] { return screen->loader()->state().notes.size() == 1; }));
    EXPECT_TRUE(AppHarness::waitUntil([&] { return notesFailure() == nullptr; }));
    EXPECT_FALSE(screen->loader()->state().hasFailed(shared::ClientRecordState::Notes));
}

// A note deleted elsewhere first is deleted: no error, and the notes are read again.
TEST_F(ClientRecordScreenTest, ANoteDeletedElsewhereIsGoneWithoutAnError)
{
    booking(3, "completed", "Coupe", 5000);
    ClientRecordScreen *screen = openRecord();
    // The note is added through the loader rather than the sheet, and its id is then taken from
    // the loaded state.
    ASSERT_TRUE(test::await(screen->loader()->addNote(QStringLiteral("Préfère le matin"))));
    ASSERT_TRUE(
        AppHarness::waitUntil([screen] { return screen->loader()->state().notes.size() == 1; }));
    const QString noteId = screen->loader()->state().notes.first().id;
    // The row is removed through the admin client, so the screen still lists a note that no longer
    // exists.
    test::await(admin->from("client_notes").remove().eq("id", noteId).execute());
    QStringList snacks;
    QObject noting; // the window outlives this body: the slot goes before `snacks`
    // Every snack bar shown in the window's overlay is recorded, and the list must stay empty
    // after the delete.
    QObject::connect(ui::OverlayHost::rootOf(&window)->snackBars(), &ui::SnackBarQueue::shown,
                     &noting, [&snacks](const QString &text) { snacks.append(text); });
    ASSERT_TRUE(AppHarness::waitUntil([screen] {
        return !screen->findChildren<QAbstractButton *>("clientRecordNoteDelete").isEmpty();
    }));
    ui::DialogTestHooks::answerNextConfirm(true);
    screen->findChildren<QAbstractButton *>("clientRecordNoteDelete").last()->click();
    ASSERT_TRUE(
        AppHarness::waitUntil([screen] { return screen->loader()->state().notes.isEmpty(); }));
    // Pending events run once more so that a snack queued after the notes emptied is still counted
    // by the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(snacks.isEmpty()) << snacks.join('|').toStdString();
}

// The card lies in a sheet over the pages; its client row closes it and pushes the record of
// the appointment's client, in the appointment's salon, on the root navigator.
TEST_F(ClientRecordScreenTest, TheCardsClientRowOpensTheRecord)
{
    // The navigator fills the window and holds a plain home page, from which the card is opened as
    // a sheet.
    auto *navigator = new ui::Navigator(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(navigator);
    auto *home = new QWidget;
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(home);
    // The same map is inserted as the appointment row and handed to the card, so the record it
    // opens matches a stored booking with the owner.
    const QVariantMap appointment{{"id", newId()},
                                  {"pro_id", owner.id},
                                  {"employee_id", ""},
                                  {"client_id", clientId},
                                  {"client_name", "Lina Vargas"},
                                  {"status", "confirmed"},
                                  {"appointment_date", QDateTime::currentDateTimeUtc()}};
    test::await(admin->from("appointments").insert(appointment).execute());
    [[maybe_unused]] QCoro::Task<void> card = app::openAppointmentCard(home, appointment);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return openLayer<app::AppointmentCard>(); }));
    auto *row =
        openLayer<app::AppointmentCard>()->findChild<QAbstractButton *>("appointmentCardClient");
    ASSERT_NE(row, nullptr);
    row->click();
    ASSERT_TRUE(AppHarness::waitUntil(
        [navigator] { return qobject_cast<ClientRecordScreen *>(navigator->currentPage()); }));
    auto *record = qobject_cast<ClientRecordScreen *>(navigator->currentPage());
    EXPECT_EQ(record->loader()->clientId(), clientId);
    ASSERT_TRUE(AppHarness::waitUntil([record] { return !record->loader()->state().loading; }));
    // The record's owner comes from the appointment's pro_id, and its name from the client row the
    // fixture inserted.
    EXPECT_EQ(record->loader()->state().ownerId, owner.id);
    EXPECT_EQ(record->loader()->state().identity.name, "Lina Vargas");
    // The card closing is checked last, after the record is already current.
    EXPECT_TRUE(AppHarness::waitUntil([this] { return !openLayer<app::AppointmentCard>(); }));
}
