/*
 * Drives the notifications list against real backend rows. It covers each kind's label and
 * summary, live updates from inserts, updates and deletes, and the filter chips with their empty
 * state. It also covers the tap-to-read-then-open flow, the delete and mark-all actions, recovery
 * from a refused deletion, and sideways scrolling of the chip rows at panel width. Helpers find
 * cards by id, read a card's texts (first its label, second its summary), and locate chips by text
 * or accessible name. Most tests seed rows, open /notifications, and then wait for the cards,
 * since the list fills asynchronously.
 */
#include "apps/pro/screens/notifications/NotificationsScreen.h"

#include "apps/pro/screens/notifications/NotificationCard.h"
#include "apps/pro/screens/notifications/NotificationDetailScreen.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "platform/ui/Navigator.h"
#include "tests/apps/pro/screens/notifications/NotificationScreenSupport.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace brisq;
using app::NotificationCard;
using app::NotificationsScreen;
using test::AppHarness;

namespace {

// Starts the app at /notifications and returns null, with a failed expectation, when the screen is
// missing.
NotificationsScreen *openList(AppHarness &app)
{
    app.startRoot(QStringLiteral("/notifications"));
    auto *screen = app.find<NotificationsScreen>(QStringLiteral("NotificationsScreen"));
    EXPECT_NE(screen, nullptr);
    return screen;
}

// Collects each card's first text, its kind label, in display order.
QStringList labelsOf(const NotificationsScreen &screen)
{
    QStringList labels;
    for (NotificationCard *card : screen.cards())
        labels << card->texts().first();
    return labels;
}

// Searches the cards by row id; returns null when the card is not, or is no longer, in the list.
NotificationCard *cardOf(const NotificationsScreen &screen, const QString &id)
{
    for (NotificationCard *card : screen.cards()) {
        if (card->id() == id)
            return card;
    }
    return nullptr;
}

// Presses the delete button of the card of `id`.
void pressDelete(const NotificationsScreen &screen, const QString &id)
{
    // An ASSERT in a void helper returns only from the helper, so the calling test continues after
    // such a failure.
    NotificationCard *card = cardOf(screen, id);
    ASSERT_NE(card, nullptr);
    auto *remove = card->findChild<QAbstractButton *>(QStringLiteral("notificationDeleteButton"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
}

// Matches a pill by visible text or accessible name, and the first match wins.
app::DuruvavPill *chip(const NotificationsScreen &screen, const QString &label)
{
    for (auto *pill : screen.findChildren<app::DuruvavPill *>()) {
        if (pill->text() == label || pill->accessibleName() == label)
            return pill;
    }
    return nullptr;
}

} // namespace

// Inserts one notification per kind while the list is open and checks that each appears on top on
// its own. It then checks the summaries and two kind chips.
TEST(NotificationsScreenTest, TheListFollowsEveryKindTheBackendInserts)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    // The empty state shows that the first load has finished before any row is added, so every
    // later card comes from a live insert.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->showsEmptyState(); }));

    struct Kind {
        QString type;
        QVariantMap data;
        QString label;
    };
    const QList<Kind> kinds{
        {"new_appointment", {{"clientName", "Aya"}, {"serviceName", "Tresses"}},
         "Nouveau rendez-vous"},
        {"new_appointment", {{"isLoyaltyReward", true}}, "Récompense fidélité"},
        {"prepayment_submitted", {}, "Justificatif de prépaiement"},
        {"prepayment_auto_cancelled", {{"reason", "prepayment_not_submitted"}},
         "RDV annulé automatiquement"},
        {"client_birthday_appointment", {}, "Anniversaire cette semaine 🎂"},
        {"appointment_cancelled_by_client", {}, "Annulé par le client"},
        {"appointment_rescheduled_by_client", {}, "Reporté par le client"},
        {"appointment_proposal_response", {{"accepted", true}}, "Proposition acceptée"},
        {"appointment_proposal_response", {{"accepted", false}}, "Proposition refusée"},
        {"appointment_proposal_expired", {}, "Proposition expirée"},
        {"reschedule_request_response", {}, "Réponse à votre demande"},
        {"message_from_client", {{"clientName", "Aya"}, {"preview", "Bonjour"}},
         "Nouveau message"},
        {"new_review", {{"clientName", "Aya"}, {"rating", 4}}, "Nouvel avis"},
        {"cancelled_appointment", {}, "Notification"},
    };
    QStringList expected;
    for (const Kind &kind : kinds) {
        backend.notify(owner.id, kind.type, kind.data);
        // Newest first, so each label is prepended to the expected list.
        expected.prepend(kind.label);
        // Each insert reaches the open list on its own.
        ASSERT_TRUE(AppHarness::waitUntil([&] { return labelsOf(*screen) == expected; }))
            << kind.type.toStdString() << ": " << labelsOf(*screen).join(", ").toStdString();
    }
    // All fourteen rows were inserted just now, so they fall under a single section.
    EXPECT_EQ(screen->sectionLabels(), QStringList{"Aujourd'hui"});
    // Indices count from the top. The review, thirteenth of fourteen, sits at 1, and the message
    // sits at 2. The auto-cancellation, fourth inserted, sits at 14 - 4 = 10.
    const QStringList review = screen->cards().at(1)->texts();
    // An integer rating of 4 still prints one decimal with a comma.
    EXPECT_EQ(review.at(1), QStringLiteral("Aya • ★ 4,0/5"));
    const QStringList message = screen->cards().at(2)->texts();
    EXPECT_EQ(message.at(1), QStringLiteral("Aya : Bonjour"));
    const QStringList autoCancelled = screen->cards().at(10)->texts();
    EXPECT_EQ(autoCancelled.at(1), QStringLiteral("Aucune avance reçue avant la date limite."))
        << "the reason line alone when there is no summary";

    // The chips filter what is there: the loyalty reward only under "Fidélité".
    QTest::mouseClick(chip(*screen, "Fidélité"), Qt::LeftButton);
    EXPECT_EQ(labelsOf(*screen), QStringList{"Récompense fidélité"});
    // Choosing RDV replaces the Fidélité filter, and the loyalty reward, though also a
    // new_appointment row, is left out.
    QTest::mouseClick(chip(*screen, "RDV"), Qt::LeftButton);
    EXPECT_EQ(labelsOf(*screen), QStringList{"Nouveau rendez-vous"});
}

// A filter that matches nothing shows the empty state, whose message points at the filters.
TEST(NotificationsScreenTest, AFilterWithoutMatchSaysToChangeTheFilters)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    backend.notify(owner.id, "new_appointment");
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 1; }));
    QTest::mouseClick(chip(*screen, "Propositions"), Qt::LeftButton);
    ASSERT_TRUE(screen->showsEmptyState());
    // The EmptyState widget sits inside the notificationsEmpty container.
    auto *empty = screen->findChild<QWidget *>(QStringLiteral("notificationsEmpty"))
                      ->findChild<app::EmptyState *>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "Aucune notification");
    EXPECT_EQ(empty->messageLabel()->text(), "Essayez de changer les filtres");
}

// The card turns read at once on tap, but the detail page opens only after the read mark is
// stored.
TEST(NotificationsScreenTest, ATapMarksReadThenOpensTheDetail)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString id = backend.notify(owner.id, "new_appointment", {{"clientName", "Aya"}});
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return cardOf(*screen, id) != nullptr; }));
    NotificationCard *card = cardOf(*screen, id);
    EXPECT_FALSE(card->isRead());

    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_TRUE(card->isRead()) << "the card fades at once";
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return qobject_cast<app::NotificationDetailScreen *>(app.navigator().currentPage());
    }));
    EXPECT_TRUE(backend.notificationRow(id).value("read").toBool())
        << "the detail opens once the read mark is stored";
}

// The delete button removes the row in the backend, its card leaves the list, and the other row
// and card stay.
TEST(NotificationsScreenTest, DeletingACardDeletesItsRow)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString kept = backend.notify(owner.id, "new_review");
    const QString gone = backend.notify(owner.id, "new_appointment");
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 2; }));
    pressDelete(*screen, gone);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !backend.exists(gone); }));
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return screen->cards().size() == 1 && screen->cards().first()->id() == kept;
    }));
    EXPECT_TRUE(backend.exists(kept));
}

// Mark-all stores read on every row, turns every card read, and confirms with a snackbar.
TEST(NotificationsScreenTest, MarkAllReadsEveryVisibleNotification)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString a = backend.notify(owner.id, "new_appointment");
    const QString b = backend.notify(owner.id, "new_review");
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 2; }));
    auto *markAll = screen->findChild<QPushButton *>(QStringLiteral("notificationsMarkAll"));
    ASSERT_NE(markAll, nullptr);
    QTest::mouseClick(markAll, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return app.snackBarText() == "Toutes les notifications marquées comme lues"; }));
    EXPECT_TRUE(backend.notificationRow(a).value("read").toBool());
    EXPECT_TRUE(backend.notificationRow(b).value("read").toBool());
    for (NotificationCard *card : screen->cards())
        EXPECT_TRUE(card->isRead());
}

// With nothing unread, mark-all still shows the same confirmation; no snackbar is shown before the
// click.
TEST(NotificationsScreenTest, MarkAllConfirmsWhenNothingIsUnread)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    backend.notify(owner.id, "new_appointment", {}, {}, true);
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 1; }));
    EXPECT_TRUE(screen->cards().first()->isRead());
    EXPECT_EQ(app.snackBarText(), QString());
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("notificationsMarkAll")),
                      Qt::LeftButton);
    EXPECT_TRUE(AppHarness::waitUntil(
        [&] { return app.snackBarText() == "Toutes les notifications marquées comme lues"; }));
}

// Live changes are applied per row while the same card objects stay. An insert adds a card on top,
// an update changes its card in place, and a delete removes only its card.
TEST(NotificationsScreenTest, AChangeOfOneRowKeepsTheOtherCards)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString first = backend.notify(owner.id, "new_appointment");
    const QString second = backend.notify(owner.id, "new_review");
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 2; }));
    // QPointer turns null if a card is destroyed, so a rebuilt list fails the comparisons below
    // instead of reading freed memory.
    const QPointer<NotificationCard> firstCard = cardOf(*screen, first);
    const QPointer<NotificationCard> secondCard = cardOf(*screen, second);

    const QString third = backend.notify(owner.id, "prepayment_submitted");
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 3; }));
    const QPointer<NotificationCard> thirdCard = cardOf(*screen, third);
    EXPECT_EQ(screen->cards(), (QList<NotificationCard *>{thirdCard, secondCard, firstCard}))
        << "an insert adds its card on top and keeps the others";

    backend.markRead(first);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return firstCard && firstCard->isRead(); }))
        << "the changed row's card shows its new state";
    EXPECT_EQ(screen->cards(), (QList<NotificationCard *>{thirdCard, secondCard, firstCard}));
    EXPECT_FALSE(thirdCard->isRead());
    EXPECT_FALSE(secondCard->isRead());

    backend.remove(second);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 2; }));
    EXPECT_EQ(screen->cards(), (QList<NotificationCard *>{thirdCard, firstCard}));
    // The removed card may already be destroyed or only hidden while it leaves; either passes.
    EXPECT_TRUE(!secondCard || secondCard->isHidden()) << "the deleted row's card leaves at once";
}

// A trigger makes the database refuse to delete one row. The screen must report the error and
// restore that card whole.
TEST(NotificationsScreenTest, AFailedDeletionBringsTheCardBack)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString kept = backend.notify(owner.id, "new_review");
    const QString refused = backend.notify(owner.id, "new_appointment");
    // The database refuses to delete that one row.
    const QString guard = QStringLiteral("refuse_delete_") + QString(refused).remove(QLatin1Char('-'));
    test::TestDatabase &db = test::TestDatabase::instance();
    ASSERT_TRUE(db.exec(QStringLiteral("create function public.%1() returns trigger language plpgsql"
                                       " as $$ begin raise exception 'refused'; end $$")
                            .arg(guard))
                    .ok());
    // The trigger fires only for the refused id, and its exception aborts that delete.
    ASSERT_TRUE(db.exec(QStringLiteral("create trigger %1 before delete on public.pro_notifications"
                                       " for each row when (old.id = '%2')"
                                       " execute function public.%1()")
                            .arg(guard, refused))
                    .ok());
    NotificationsScreen *screen = openList(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->cards().size() == 2; }));
    pressDelete(*screen, refused);

    // Both waits run before the cleanup and are only checked afterwards, so the trigger and
    // function are dropped even when a wait fails.
    const bool told = AppHarness::waitUntil(
        [&] { return app.snackBarText().startsWith("Erreur lors de la suppression"); });
    const bool back = AppHarness::waitUntil([&] {
        NotificationCard *card = cardOf(*screen, refused);
        // The card counts as back when it is in the list, not leaving, visible, and has a height
        // above zero again.
        return screen->cards().size() == 2 && card && !card->isLeaving() &&
               card->isVisibleTo(screen) && card->height() > 0;
    });
    EXPECT_TRUE(db.exec(QStringLiteral("drop trigger %1 on public.pro_notifications").arg(guard)).ok());
    EXPECT_TRUE(db.exec(QStringLiteral("drop function public.%1()").arg(guard)).ok());
    EXPECT_TRUE(told);
    EXPECT_TRUE(back) << "the card comes back whole, not the one that slid out";
    EXPECT_TRUE(backend.exists(refused));
    // The restored card keeps its place at the top as the newest row.
    EXPECT_EQ(screen->cards().first()->id(), refused);
}

// In the side panel's width the type chips overflow: the row scrolls sideways under the wheel,
// with no bar under it (a bar there read as a second, empty row of chips), and is only as high
// as its chips.
TEST(NotificationsScreenTest, AChipRowWiderThanThePanelScrollsWithoutABar)
{
    // A bare window of the panel's width hosts a preview screen with one staff member, so neither
    // the app harness nor the backend is needed.
    QWidget window;
    window.resize(app::st::notificationsPanelWidth, 640);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    const shared::RoleInfo role{true, "owner", "owner", "owner"};
    NotificationsScreen *screen = NotificationsScreen::preview(
        role, {QVariantMap{{"id", "m1"}, {"fullName", "Fanta Traoré"}}}, {});
    layout->addWidget(screen);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Each chip row must be the widget of a visible scroll area, with a hidden horizontal bar and
    // a height equal to its chips' height.
    for (const char *row : {"notificationKindChips", "notificationStaffChips"}) {
        QWidget *chips = screen->findChild<QWidget *>(QString::fromLatin1(row));
        ASSERT_NE(chips, nullptr) << row;
        QScrollArea *scroll = nullptr;
        for (QScrollArea *area : screen->findChildren<QScrollArea *>()) {
            if (area->widget() == chips)
                scroll = area;
        }
        ASSERT_NE(scroll, nullptr) << row;
        EXPECT_TRUE(scroll->isVisible()) << row;
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << row;
        EXPECT_EQ(scroll->height(), chips->sizeHint().height()) << row;
    }
    QScrollArea *kinds = nullptr;
    for (QScrollArea *area : screen->findChildren<QScrollArea *>()) {
        if (area->widget() && area->widget()->objectName() == "notificationKindChips")
            kinds = area;
    }
    // A positive maximum shows that the chips overflow the row.
    QScrollBar *bar = kinds->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the chips are wider than the panel";
    const QPointF at(10, 10);
    // One wheel notch down (vertical delta -120, no horizontal delta) must be turned into a
    // sideways scroll, moving the bar's value above zero.
    QWheelEvent down(at, kinds->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(kinds->viewport(), &down);
    EXPECT_GT(bar->value(), 0);
}
