// The appointment chat view over the real gateway: what the bottom shows, one send at a
// time, what a refusal tells the user, read marks once per delivered thread, reports.
#include "shared_lib/widgets/chat/AppointmentChatView.h"

#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBar.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/widgets/ErrorRetryView.h"
#include "shared_lib/widgets/chat/ChatBubble.h"
#include "shared_lib/widgets/chat/ChatComposer.h"
#include "shared_lib/widgets/chat/ChatComposerField.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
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

ChatStrings strings()
{
    ChatStrings s;
    s.inputHint = "Écrire un message…";
    s.archivedNotice = "Conversation archivée (lecture seule)";
    s.closedNotice = "La messagerie est fermée pour ce rendez-vous.";
    s.rateLimited = "Limite de messages atteinte, réessayez plus tard.";
    s.photoLimit = "Limite de photos atteinte.";
    s.reportTitle = "Signaler ce message";
    s.reportSent = "Signalement envoyé.";
    s.sendFailed = "Impossible d'envoyer le message.";
    s.cancelLabel = "Annuler";
    s.emptyThread = "Aucun message pour l'instant. Écrivez le premier.";
    s.loadingThread = "Chargement des messages…";
    s.threadFailed = "Impossible de charger les messages.";
    s.retryLabel = "Réessayer";
    s.emptyClosedThread = "Aucun message pour l'instant.";
    return s;
}

class ChatViewTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        chat = std::make_unique<MessagesService>(pro.get());
        window.resize(420, 640);
        ui::OverlayHost::install(&window);
        ui::DialogTestHooks::reset();
    }
    void TearDown() override
    {
        ui::DialogTestHooks::reset();
        ServiceTest::TearDown();
    }

    QString appointment()
    {
        const QString id = newId();
        insert("appointments",
               QVariantMap{{"id", id}, {"pro_id", ownerId}, {"status", "confirmed"}});
        return id;
    }
    AppointmentChatView *view(const QString &appointmentId, bool open = true, bool archived = false)
    {
        AppointmentChatView::Options o;
        o.appointmentId = appointmentId;
        o.viewerRole = "pro";
        o.chatOpen = open;
        o.chatArchived = archived;
        o.strings = strings();
        o.quickReplies = {"J'arrive"};
        o.service = chat.get();
        auto *v = new AppointmentChatView(o, &window);
        v->resize(window.size());
        return v;
    }
    void addClientMessage(const QString &appointmentId)
    {
        insert("messages", QVariantMap{{"appointment_id", appointmentId},
                                       {"sender_role", "client"},
                                       {"sender_id", newId()},
                                       {"body", "Bonjour"}});
    }
    // `count` client messages, already read, a minute apart an hour ago.
    void addReadThread(const QString &appointmentId, int count)
    {
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
        QVariantList rows;
        for (int i = 0; i < count; ++i)
            rows.append(QVariantMap{{"appointment_id", appointmentId},
                                    {"sender_role", "client"},
                                    {"sender_id", newId()},
                                    {"body", QString("Message %1").arg(i)},
                                    {"created_at", start.addSecs(60 * i).toString(Qt::ISODate)},
                                    {"read_at", start.toString(Qt::ISODate)}});
        insert("messages", rows);
    }
    QStringList snackTexts() const
    {
        QStringList texts;
        for (const ui::SnackBarWidget *bar : window.findChildren<ui::SnackBarWidget *>())
            texts.append(bar->text());
        return texts;
    }

    QWidget window;
    std::unique_ptr<MessagesService> chat;
};

} // namespace

// Each message's time is written on the salon's clock: a client's message of 16:00 UTC reads
// 10:00 for a Costa Rica salon on a machine that keeps Tokyo's time (01:00 there).
TEST_F(ChatViewTest, MessageTimesAreTheSalons)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    // The view is built by hand with no appointment id, so nothing comes from the backend and only
    // the message given to setMessages is shown.
    AppointmentChatView::Options o;
    o.viewerRole = "pro";
    o.strings = strings();
    o.service = chat.get();
    o.zone = QTimeZone("America/Costa_Rica");
    auto *v = new AppointmentChatView(o, &window);
    ChatMessage message;
    message.id = newId();
    message.appointmentId = newId();
    message.senderId = newId();
    message.senderRole = "client";
    message.body = QStringLiteral("Bonjour");
    // The time is handed over in the machine's local zone (Tokyo, 01:00 on the 10th), so the view
    // must convert the instant rather than reuse its wall-clock fields.
    message.createdAt = QDateTime(QDate(2030, 1, 9), QTime(16, 0), Qt::UTC).toLocalTime();
    v->setMessages({message});
    ASSERT_EQ(v->bubbles().size(), 1);
    const auto *time = v->bubbles().first()->findChild<QLabel *>("chatOtherTime");
    ASSERT_NE(time, nullptr);
    // The expected text goes through the default locale's short format, so the test holds whatever
    // the machine's language is; only the hour and minute are checked.
    EXPECT_EQ(time->text(), QLocale().toString(QTime(10, 0), QLocale::ShortFormat));
}

TEST_F(ChatViewTest, TheBottomIsTheArchiveNoticeTheClosedNoticeOrTheComposer)
{
    // One row per combination of the two flags; the four cases cover all of them.
    struct Case {
        bool open;
        bool archived;
        const char *notice; // nullptr: the composer
    };
    const ChatStrings s = strings();
    // Archived wins over the open flag: both archived rows expect the archive notice. Only open
    // and not archived gets the composer; closed and not archived gets the closed notice.
    const Case cases[] = {{true, true, "archivée"},
                          {false, true, "archivée"},
                          {false, false, "fermée"},
                          {true, false, nullptr}};
    for (const Case &c : cases) {
        // An empty appointment id gives a view with nothing to load, so the empty text is what the
        // list shows.
        AppointmentChatView *v = view(QString(), c.open, c.archived);
        if (c.notice) {
            ASSERT_NE(v->notice(), nullptr);
            EXPECT_TRUE(v->notice()->text().contains(c.notice)) << c.notice;
            EXPECT_EQ(v->composer(), nullptr);
        } else {
            EXPECT_EQ(v->notice(), nullptr);
            ASSERT_NE(v->composer(), nullptr);
        }
        EXPECT_TRUE(v->emptyText()->isVisibleTo(v)); // no message yet
        // Only a chat that takes messages invites the first one.
        EXPECT_EQ(v->emptyText()->text(), c.notice ? s.emptyClosedThread : s.emptyThread);
        // Each case's view is deleted before the next is made, so the next pass sees a view
        // without an earlier one still alive.
        delete v;
    }
}

TEST_F(ChatViewTest, TwoQuickSendsStoreOneMessageAndTheFieldClearsAfterSuccess)
{
    const QString a = appointment();
    // Each view is parented to the fixture's window and sized to it; a test that does not delete
    // its view leaves the window to own it.
    AppointmentChatView *v = view(a);
    v->composer()->field()->setText("Bonjour Eva");
    // Neither task is awaited yet, so the second send starts while the first is still in flight.
    QCoro::Task<void> first = v->sendText("Bonjour Eva", true);
    QCoro::Task<void> second = v->sendText("Bonjour Eva", true); // while the first runs
    // The composer reports busy from the first send onward; the second call is expected to add no
    // row of its own.
    EXPECT_TRUE(v->composer()->isBusy());
    // The second task is awaited first; it has to finish on its own and not wait for the first.
    await(std::move(second));
    await(std::move(first));
    // One row for two calls with the same text: the second, made while busy, stores nothing.
    EXPECT_EQ(rowsWhere("messages", "appointment_id", a).size(), 1);
    // The field is cleared only after the send succeeded; the refusal test below checks that a
    // failed send keeps the text.
    EXPECT_TRUE(v->composer()->field()->text().isEmpty());
    EXPECT_FALSE(v->composer()->isBusy());
    // The stored message reaches the view through its live thread, which takes time; a 5 second
    // wait covers that before checking the bubble.
    ASSERT_TRUE(waitUntil([&] { return v->messages().size() == 1; }, 5000));
    EXPECT_TRUE(v->bubbles().first()->isOwn());
}

TEST_F(ChatViewTest, RefusalsTellTheUserAndKeepTheText)
{
    // Not a chat of this salon: refused by the backend's rules, a plain failure.
    AppointmentChatView *foreign = view(newId());
    // The id was never inserted as an appointment, so the backend refuses the send and the view
    // shows the generic failure text.
    foreign->composer()->field()->setText("Allô");
    await(foreign->sendText("Allô", true));
    EXPECT_EQ(foreign->composer()->field()->text(), "Allô");
    // Exactly one snack bar with the generic text: this refusal must not be reported as a rate
    // limit.
    EXPECT_EQ(snackTexts(), QStringList{strings().sendFailed});
    // The first view is deleted before the second scenario, which reuses the same window.
    delete foreign;

    // Ten messages of the last minute: the next is refused by the burst limit.
    const QString a = appointment();
    AppointmentChatView *v = view(a);
    QVariantList recent;
    // Ten rows from the salon's owner with no created_at; the test expects them to count as sent
    // in the last minute.
    for (int i = 0; i < 10; ++i)
        recent.append(QVariantMap{{"appointment_id", a},
                                  {"sender_role", "pro"},
                                  {"sender_id", ownerId},
                                  {"body", "vite"}});
    insert("messages", recent);
    v->composer()->field()->setText("Encore");
    await(v->sendText("Encore", true));
    EXPECT_EQ(v->composer()->field()->text(), "Encore");
    // after the first bar's four seconds
    EXPECT_TRUE(waitUntil([&] { return snackTexts().contains(strings().rateLimited); }, 9000))
        << snackTexts().join("|").toStdString();
}

TEST_F(ChatViewTest, ReadMarksAreSentOncePerThreadNotPerRedraw)
{
    const QString own = appointment();
    // This thread holds only the salon's own message, so it has nothing from the client to mark
    // read.
    await(chat->sendText(own, "Seulement moi"));
    AppointmentChatView *quiet = view(own);
    ASSERT_TRUE(waitUntil([&] { return quiet->messages().size() == 1; }, 5000));
    // A view whose thread has nothing to mark sends no read request at all.
    EXPECT_EQ(quiet->markReadRequests(), 0);

    const QString a = appointment();
    addClientMessage(a);
    // The window and the view are shown before the thread arrives, so the marking runs on a
    // visible view.
    window.show();
    AppointmentChatView *v = view(a);
    v->show();
    ASSERT_TRUE(waitUntil([&] { return v->messages().size() == 1; }, 5000));
    // Twenty forced redraws must not add read requests; marking follows the delivered thread, not
    // the paint.
    for (int i = 0; i < 20; ++i)
        v->repaint();
    // The mark comes back through the thread; then nothing is left to mark.
    ASSERT_TRUE(waitUntil([&] { return v->messages().first().readAt.has_value(); }, 5000));
    // Events still pending after the read mark are processed first, so that a late second request
    // would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(v->markReadRequests(), 1);
    // The stored row carries a read time, so the request did reach the backend.
    EXPECT_FALSE(onlyRow("messages", "appointment_id", a).value("read_at").isNull());
}

TEST_F(ChatViewTest, ACancelledReportSendsNothingAConfirmedOneIsStored)
{
    const QString a = appointment();
    addClientMessage(a);
    AppointmentChatView *v = view(a);
    ASSERT_TRUE(waitUntil([&] { return v->messages().size() == 1; }, 5000));
    const ChatMessage message = v->messages().first();

    // A null answer plays the user cancelling the reason dialog; nothing may be stored then.
    ui::DialogTestHooks::answerNextInput(std::nullopt);
    await(v->reportMessage(message));
    EXPECT_TRUE(rowsWhere("message_reports", "message_id", message.id).isEmpty());

    // The next dialog answers with a reason, as if the user had typed it and confirmed.
    ui::DialogTestHooks::answerNextInput(QStringLiteral("Propos déplacés"));
    await(v->reportMessage(message));
    EXPECT_EQ(onlyRow("message_reports", "message_id", message.id).value("reason"),
              "Propos déplacés");
    EXPECT_TRUE(snackTexts().contains(strings().reportSent));
    // The hooks record every input dialog asked for; the last one is the confirmed report's, whose
    // title and length cap are checked.
    ASSERT_FALSE(ui::DialogTestHooks::askedInputs().isEmpty());
    EXPECT_EQ(ui::DialogTestHooks::askedInputs().last().title, strings().reportTitle);
    EXPECT_EQ(ui::DialogTestHooks::askedInputs().last().maxLength, 500)
        << "the reason field stops at 500 and counts";
}

// The composer's field grows with its text from one line to four, then scrolls; Enter sends,
// Shift+Enter starts a new line.
TEST_F(ChatViewTest, TheComposerGrowsFromOneLineToFour)
{
    AppointmentChatView *v = view(appointment());
    window.show();
    v->show();
    ChatComposerField *field = v->composer()->field();
    // The composer takes text once the thread is there.
    ASSERT_TRUE(waitUntil([&] { return field->isEnabled(); }, 5000));
    EXPECT_EQ(field->shownLines(), 1);
    // The one-line height is kept to show that the second line makes the field taller.
    const int oneLine = field->height();
    QStringList sent;
    QObject noting; // the view lives in the fixture's window: the slot goes before `sent`
    // Only the composer's sendText signal is watched; nothing is sent to the backend here, so the
    // test checks what Enter emits and not what gets stored.
    QObject::connect(v->composer(), &ChatComposer::sendText, &noting,
                     [&sent](const QString &text) { sent << text; });
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Bonjour"));
    // Shift+Return puts a line break into the text and does not send; the check at the end of the
    // typing confirms nothing was emitted.
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(field, QStringLiteral("Eva"));
    EXPECT_EQ(field->shownLines(), 2);
    EXPECT_GT(field->height(), oneLine);
    // Six lines is more than the cap, so the field stops growing at kMaxLines and its height
    // equals heightFor of that cap.
    field->setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    EXPECT_EQ(field->shownLines(), ChatComposerField::kMaxLines);
    EXPECT_EQ(field->height(), field->heightFor(ChatComposerField::kMaxLines));
    EXPECT_TRUE(sent.isEmpty());
    // A plain Return emits the whole text, line breaks included, even though only the first lines
    // are in view.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(sent, QStringList{QStringLiteral("1\n2\n3\n4\n5\n6")});
    field->clear();
    // Clearing the field brings it back to one line.
    EXPECT_EQ(field->shownLines(), 1);
}

// A thread that cannot be read is said so with a retry, never shown as an empty chat; until
// its rows come it is loading, and the composer stays off.
TEST_F(ChatViewTest, AFailedThreadShowsTheErrorAndItsRetryNotAnEmptyChat)
{
    const QString a = appointment();
    addClientMessage(a);
    // Every request to the messages table is refused, so the thread cannot load; other requests
    // still pass.
    transport->refuse = [](const backend::HttpRequest &request) {
        return request.url.path().endsWith("/rest/v1/messages");
    };
    AppointmentChatView *v = view(a);
    // Right after construction the view shows loading, not the empty text, and keeps the composer
    // disabled.
    EXPECT_TRUE(v->loadingText()->isVisibleTo(v));
    EXPECT_FALSE(v->emptyText()->isVisibleTo(v));
    EXPECT_FALSE(v->composer()->isEnabled());
    // The 20 second wait leaves room for any retries before the error view appears.
    ASSERT_TRUE(waitUntil([&] { return v->errorView()->isVisibleTo(v); }, 20000));
    EXPECT_FALSE(v->emptyText()->isVisibleTo(v));
    EXPECT_FALSE(v->loadingText()->isVisibleTo(v));
    // Once the error is shown, neither the loading text nor the empty text is visible, and the
    // composer stays disabled.
    EXPECT_FALSE(v->composer()->isEnabled());

    // Clearing the refusal lets the next load through; the retry button must then start a new
    // load.
    transport->refuse = {};
    v->errorView()->retryButton()->click();
    // The error view is hidden at once on click, before any row has come back.
    EXPECT_FALSE(v->errorView()->isVisibleTo(v));
    ASSERT_TRUE(waitUntil([&] { return v->messages().size() == 1; }, 20000));
    EXPECT_FALSE(v->errorView()->isVisibleTo(v));
    EXPECT_TRUE(v->composer()->isEnabled());
}

// A new message joins the thread as one more bubble under the others, which stay as they were.
// A list shown at its end follows it; scrolled up, what the user reads stays in place.
TEST_F(ChatViewTest, ANewMessageAddsOneBubbleAndOnlyAListAtItsEndFollowsIt)
{
    const QString a = appointment();
    // Thirty messages already read, so the view has nothing to mark and only layout is tested.
    addReadThread(a, 30);
    window.show();
    AppointmentChatView *v = view(a);
    v->show();
    // The test reaches the view's only scroll area by type to read its vertical bar.
    QScrollBar *bar = v->findChild<QScrollArea *>()->verticalScrollBar();
    // Opened at its end.
    ASSERT_TRUE(waitUntil(
        [&] {
            return v->bubbles().size() == 30 && bar->maximum() > 0 &&
                   bar->value() == bar->maximum();
        },
        5000));

    // The bubble pointers are kept; comparing them later shows the old widgets were reused, not
    // rebuilt.
    const QList<ChatBubble *> before = v->bubbles();
    int maximum = bar->maximum();
    // The new row reaches the view through the live thread; the wait is on the scroll range
    // growing.
    addClientMessage(a);
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > maximum; }, 5000));
    const QList<ChatBubble *> after = v->bubbles();
    ASSERT_EQ(after.size(), 31);
    // The first thirty bubbles are the same objects in the same order, and the new one is last.
    EXPECT_EQ(after.mid(0, 30), before);
    EXPECT_EQ(after.last()->message().body, "Bonjour");
    const QWidget *previousRow = after.at(29)->parentWidget();
    const QWidget *newRow = after.last()->parentWidget();
    // Each bubble sits in a row widget; the new row starts below the previous row's last pixel.
    EXPECT_GT(newRow->y(), previousRow->geometry().bottom());
    // The new row got the height its layout asks for at its width, so its text is not cut.
    EXPECT_EQ(newRow->height(), newRow->heightForWidth(newRow->width()));
    // The list was at its end, so it follows to the new end.
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolling to half the range puts the user in the middle of the thread.
    bar->setValue(bar->maximum() / 2);
    const int reading = bar->value();
    maximum = bar->maximum();
    addClientMessage(a);
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > maximum; }, 5000));
    EXPECT_EQ(v->bubbles().size(), 32);
    // The bar keeps the exact value it had, so the text the user reads does not move.
    EXPECT_EQ(bar->value(), reading);
}

// The bubbles stand a fixed gap apart inside the list's padding; a thread shorter than the
// list sits at its bottom.
TEST_F(ChatViewTest, AShortThreadSitsAtTheBottomALongOneFillsTheList)
{
    // Two messages give a thread shorter than the list and forty a longer one; each pass builds a
    // new view.
    for (const int count : {2, 40}) {
        AppointmentChatView::Options o;
        o.viewerRole = "pro";
        o.strings = strings();
        // The view is built without a service or appointment, with expand set, and fed through
        // setMessages only.
        o.expand = true;
        auto *v = new AppointmentChatView(o, &window);
        v->resize(window.size());
        window.show();
        v->show();
        QList<ChatMessage> messages;
        for (int i = 0; i < count; ++i) {
            ChatMessage m;
            m.id = newId();
            m.senderRole = i % 2 ? "client" : "pro";
            m.body = QString("Message %1").arg(i);
            // Times run from count minutes ago up to one minute ago, oldest first, so the list
            // order matches the creation order.
            m.createdAt = QDateTime::currentDateTime().addSecs(60 * (i - count));
            messages.append(m);
        }
        v->setMessages(messages);
        QScrollArea *scroll = v->findChild<QScrollArea *>();
        QWidget *list = scroll->widget();
        // The wait lasts until the inner list is at least as tall as the viewport, which the short
        // thread reaches only by being stretched.
        ASSERT_TRUE(
            waitUntil([&] { return list->height() >= scroll->viewport()->height(); }, 5000));
        // Pending layout events are delivered before geometry is read.
        QCoreApplication::sendPostedEvents();
        const QList<ChatBubble *> bubbles = v->bubbles();
        ASSERT_EQ(bubbles.size(), count);
        // QRect::bottom is y plus height minus 1, so a difference of 7 between one row's top and
        // the previous row's bottom leaves 6 empty pixels.
        for (qsizetype i = 1; i < bubbles.size(); ++i)
            EXPECT_EQ(bubbles.at(i)->parentWidget()->y() -
                          bubbles.at(i - 1)->parentWidget()->geometry().bottom(),
                      7)
                << count << " " << i; // 6 between them
        // With the same bottom rule, height minus 1 minus 8 leaves 8 empty pixels below the last
        // row.
        EXPECT_EQ(list->height() - 1 - bubbles.last()->parentWidget()->geometry().bottom(), 8)
            << count;
        // In a long thread the first row starts 8 pixels from the top; in the short one it is
        // pushed into the lower half of the viewport.
        if (count > 2)
            EXPECT_EQ(bubbles.first()->parentWidget()->y(), 8);
        else
            EXPECT_GT(bubbles.first()->parentWidget()->y(), scroll->viewport()->height() / 2);
        delete v;
    }
}
