// The appointment card in its sheet, as each role sees it: the owner on an upcoming
// appointment with a beneficiary, a chat and questionnaire answers; an employee on a
// colleague's appointment (read-only); a collaborator on their own past appointment; a card
// whose role could not be read, with its retry. Then the
// card's actions: its price, course and deposit sections, a refund owed after a cancellation,
// a discount applied, the cancellation's confirmation, the discount and invitation sheets, and
// the chat over the whole window.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/main/Destinations.h"
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentChatScreen.h"
#include "apps/pro/screens/appointment_card/CancelDialog.h"
#include "apps/pro/screens/appointment_card/CardActions.h"
#include "apps/pro/screens/appointment_card/DiscountSheet.h"
#include "apps/pro/screens/appointment_card/NextSessionInviteSheet.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace brisq;
using brisq::app::pickText;

namespace {

// The fixtures that set pro_id or employee_id to this id, and every role below that carries it in
// its last field, refer to the same person.
const QString viewer = QStringLiteral("gallery-user");

// The role coroutines complete at once with a fixed RoleInfo. showCard hands one of them by
// pointer to the card as its readRole. Of the three, only this one has true as its first field and
// the viewer's id in both its second and fourth places.
QCoro::Task<std::optional<shared::RoleInfo>> ownerRole()
{
    co_return shared::RoleInfo{true, viewer, QStringLiteral("owner"), viewer};
}

// Differs from ownerRole in three places: false as the first field, "gallery-owner" in place of
// the viewer as the second id, and the role string. The fourth field stays the viewer.
QCoro::Task<std::optional<shared::RoleInfo>> employeeRole()
{
    co_return shared::RoleInfo{false, QStringLiteral("gallery-owner"), QStringLiteral("employee"),
                               viewer};
}

// Differs from employeeRole only in its role string.
QCoro::Task<std::optional<shared::RoleInfo>> collaboratorRole()
{
    co_return shared::RoleInfo{false, QStringLiteral("gallery-owner"),
                               QStringLiteral("collaborator"), viewer};
}

// Times are relative to today, so the upcoming fixtures stay ahead and the past one stays behind
// whenever the gallery runs. For example, at(2, 10) is 10:30 local time two days from today. In a
// UTC-6 zone it becomes 16:30 UTC of that day.
QString at(int days, int hour)
{
    // The minutes are always 30; only the day offset and the hour vary.
    QDateTime day = QDateTime(QDate::currentDate().addDays(days), QTime(hour, 30));
    // Converted to UTC before formatting, so the ISO string carries a Z suffix and milliseconds.
    return day.toUTC().toString(Qt::ISODateWithMs);
}

// Lists the viewer as both pro_id and employee_id, two days ahead. The chat expiry at(9, 10) falls
// exactly seven days after the appointment. The single answer is keyed "q1", the same id as the
// only question, and its value is false. pickText chooses between the French and Spanish text.
QVariantMap upcoming()
{
    return {{"id", "a1"},
            {"pro_id", viewer},
            {"employee_id", viewer},
            {"status", "confirmed"},
            {"date", at(2, 10)},
            {"duration", 45},
            {"clientName", "Maria Fernández"},
            {"client_id", "c1"},
            {"service",
             pickText(QStringLiteral("Coupe et brushing"), QStringLiteral("Corte y secado"))},
            {"isLoyaltyReward", true},
            {"privateNote", pickText(QStringLiteral("Préfère un shampoing sans parfum."),
                                     QStringLiteral("Prefiere un champú sin perfume."))},
            {"subProfileName", "Lucía"},
            {"subProfileType", "child"},
            {"subProfileNotes", pickText(QStringLiteral("Cheveux fins, démêler doucement."),
                                         QStringLiteral("Cabello fino, desenredar con cuidado."))},
            {"chatExpiresAt", at(9, 10)},
            {"questionnaire", QVariantList{QVariantMap{
                                  {"id", "q1"},
                                  {"question", pickText(QStringLiteral("Allergies connues ?"),
                                                        QStringLiteral("¿Alergias conocidas?"))}}}},
            {"questionnaireAnswers", QVariantMap{{"q1", false}}}};
}

// Its pro_id matches employeeRole's second field, while its employee_id is not the viewer. It is
// session 2 of 4 and carries a pending change request id. Only the employee scene uses it.
QVariantMap colleagues()
{
    return {{"id", "a2"},
            {"pro_id", "gallery-owner"},
            {"employee_id", "colleague"},
            {"status", "pending"},
            {"date", at(1, 15)},
            {"duration", 90},
            {"clientName", "Ana Soto"},
            {"service", pickText(QStringLiteral("Coloration"), QStringLiteral("Coloración"))},
            {"isMultiSession", true},
            {"sessionNumber", 2},
            {"totalSessions", 4},
            {"pendingChangeRequestId", "r1"}};
}

// Dated one day back at 09:30, with the viewer as employee under "gallery-owner". Its sub-profile
// is of type pet and gives a pet type.
QVariantMap ownPast()
{
    return {{"id", "a3"},
            {"pro_id", "gallery-owner"},
            {"employee_id", viewer},
            {"status", "confirmed"},
            {"date", at(-1, 9)},
            {"duration", 30},
            {"clientName", "Kofi"},
            {"service",
             pickText(QStringLiteral("Taille de barbe"), QStringLiteral("Arreglo de barba"))},
            {"subProfileName", "Rex"},
            {"subProfileType", "pet"},
            {"subProfilePetType", pickText(QStringLiteral("Chien"), QStringLiteral("Perro"))}};
}

// Price 0 with pricePending and a 15000–25000 service range. It is session 2 of 4 in series s4,
// with a submitted deposit of 5000. The invite-sheet scene reuses it.
QVariantMap withMoney()
{
    return {{"id", "a4"},
            {"pro_id", viewer},
            {"employee_id", viewer},
            {"status", "confirmed"},
            {"date", at(3, 14)},
            {"duration", 60},
            {"clientName", "Awa Koné"},
            {"client_id", "c4"},
            {"service", pickText(QStringLiteral("Soin du visage"), QStringLiteral("Facial"))},
            {"pricePending", true},
            {"price", 0},
            {"servicePriceMin", 15000},
            {"servicePriceMax", 25000},
            {"isMultiSession", true},
            {"seriesId", "s4"},
            {"sessionNumber", 2},
            {"totalSessions", 4},
            {"prepaymentRequired", true},
            {"prepaymentStatus", "submitted"},
            {"prepaymentAmount", 5000}};
}

// A cancelled appointment whose 10000 deposit was confirmed, with the refund pending and a SINPE
// phone number to pay it to.
QVariantMap refundOwed()
{
    return {{"id", "a5"},
            {"pro_id", viewer},
            {"employee_id", viewer},
            {"status", "cancelled"},
            {"date", at(4, 11)},
            {"duration", 45},
            {"clientName", "Carlos Rojas"},
            {"client_id", "c5"},
            {"service", pickText(QStringLiteral("Coloration"), QStringLiteral("Coloración"))},
            {"prepaymentRequired", true},
            {"prepaymentStatus", "confirmed"},
            {"prepaymentAmount", 10000},
            {"refundStatus", "pending"},
            {"sinpePhone", "8888 1234"}};
}

// Its amounts agree with one another: originalPrice 10000 less discountPercent 20 gives price
// 8000. The manual discount was applied at 09:30 today.
QVariantMap discounted()
{
    return {{"id", "a6"},
            {"pro_id", viewer},
            {"employee_id", viewer},
            {"status", "confirmed"},
            {"date", at(1, 16)},
            {"duration", 30},
            {"clientName", "Lucía"},
            {"client_id", "c6"},
            {"service", pickText(QStringLiteral("Manucure"), QStringLiteral("Manicura"))},
            {"price", 8000},
            {"originalPrice", 10000},
            {"discountPercent", 20},
            {"manualDiscountType", "percent"},
            {"manualDiscountValue", 20},
            {"manualDiscountAppliedAt", at(0, 9)}};
}

// Lays the backdrop first, then installs the hooks and builds the card. It presents the card as a
// sheet styled by appointmentCardSheet, and scrolls it to the bottom when scrolledDown is set.
void showCard(QWidget *window, QVariantMap appointment,
              QCoro::Task<std::optional<shared::RoleInfo>> (*role)(), bool scrolledDown = false)
{
    gallery::backdropPage(window);
    // The hooks the program's root installs, so every action shows as it does there.
    app::installAppointmentCardActions();
    app::installDestinations();
    app::AppointmentCard::Services services;
    // Only followLive and readRole are set; every other Services field keeps its default.
    services.followLive = false;
    services.readRole = role;
    auto *card = new app::AppointmentCard(std::move(appointment), false, services);
    (void)ui::Presenter(window).showSheet(card, app::appointmentCardSheet());
    if (scrolledDown) // the foot of the card: its actions
        QTimer::singleShot(0, card, [card] {
            // Takes the first QScrollArea found among the card's descendants.
            QScrollBar *bar = card->findChild<QScrollArea *>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
}

} // namespace

// Each macro registers a scene under the given name. Its lambda receives the window to draw into.
BRISQ_GALLERY_SCREEN(appointmentCardOwner, "appointment-card-owner",
                     [](QWidget *w) { showCard(w, upcoming(), &ownerRole); });
BRISQ_GALLERY_SCREEN(appointmentCardEmployee, "appointment-card-employee",
                     [](QWidget *w) { showCard(w, colleagues(), &employeeRole); });
BRISQ_GALLERY_SCREEN(appointmentCardCollaborator, "appointment-card-collaborator",
                     [](QWidget *w) { showCard(w, ownPast(), &collaboratorRole, true); });
// Reuses the owner fixture but reads the role through gallery::unreadableRole, then scrolls down.
BRISQ_GALLERY_SCREEN(appointmentCardRoleUnread, "appointment-card-role-unread",
                     [](QWidget *w) { showCard(w, upcoming(), &gallery::unreadableRole, true); });

namespace {

// The card of `appointment` with `layer` shown over it.
void cardWith(QWidget *w, QVariantMap appointment, QWidget *layer, bool dialog)
{
    // Always uses the owner role. The layer is then presented over the card, as a dialog or as a
    // sheet with no style argument.
    showCard(w, std::move(appointment), &ownerRole);
    if (dialog)
        (void)ui::Presenter(w).showDialog(layer);
    else
        (void)ui::Presenter(w).showSheet(layer);
}

// Builds the same two Services settings that showCard uses with ownerRole, for the chat screen,
// which takes Services directly rather than a role pointer.
app::AppointmentCard::Services stillServices()
{
    app::AppointmentCard::Services services;
    services.followLive = false;
    services.readRole = &ownerRole;
    return services;
}

} // namespace

BRISQ_GALLERY_SCREEN(appointmentCardSections, "appointment-card-sections",
                     [](QWidget *w) { showCard(w, withMoney(), &ownerRole, true); });
BRISQ_GALLERY_SCREEN(appointmentCardRefund, "appointment-card-refund",
                     [](QWidget *w) { showCard(w, refundOwed(), &ownerRole, true); });
BRISQ_GALLERY_SCREEN(appointmentCardDiscount, "appointment-card-discount",
                     [](QWidget *w) { showCard(w, discounted(), &ownerRole, true); });
BRISQ_GALLERY_SCREEN(appointmentCardCancelDialog, "appointment-card-cancel-dialog", [](QWidget *w) {
    // The warning carries the amount 5000, formatted by the localization helper, and the same
    // phone as refundOwed. It is shown over the upcoming card, which has no deposit of its own.
    const QString warning = app::refundWarningText(app::AppLocalizationsX::formatAmount(5000),
                                                   QStringLiteral("8888 1234"));
    cardWith(w, upcoming(), new app::CancelDialog(true, warning), true);
});
BRISQ_GALLERY_SCREEN(appointmentCardDiscountSheet, "appointment-card-discount-sheet",
                     [](QWidget *w) {
                         // The sheet starts at 10000 with a 20 percent choice, the same values as
                         // the discounted fixture's originalPrice and manual discount.
                         cardWith(w, discounted(),
                                  new app::DiscountSheet(
                                      10000, app::DiscountChoice{QStringLiteral("percent"), 20}),
                                  false);
                     });
BRISQ_GALLERY_SCREEN(appointmentCardInviteSheet, "appointment-card-invite-sheet", [](QWidget *w) {
    // The invite sheet is laid over the withMoney card, a course at session 2 of 4.
    cardWith(w, withMoney(), new app::NextSessionInviteSheet(3, 4, 50), false);
});
BRISQ_GALLERY_SCREEN(appointmentChatFullScreen, "appointment-chat-full-screen", [](QWidget *w) {
    // The chat screen is shown on its own over the backdrop, without a card beneath it, styled by
    // appointmentChatSheet.
    gallery::backdropPage(w);
    auto *page = new app::AppointmentChatScreen(upcoming(), stillServices());
    (void)ui::Presenter(w).showSheet(page, app::appointmentChatSheet());
});
