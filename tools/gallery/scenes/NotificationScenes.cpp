// The notifications list (the owner's, with staff chips and every day section), as a page and
// in the workspace's side panel, and the detail of a change request's answer and of a
// client's cancellation.
#include "apps/pro/screens/notifications/NotificationDetailScreen.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "apps/pro/theme/KitStyles.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QDateTime>
#include <QVBoxLayout>

using namespace brisq;

namespace {

QString ago(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
}

QVariantMap row(const QString &id, const QString &type, qint64 secondsAgo, bool read,
                const QVariantMap &data, const QVariant &employee = {})
{
    return QVariantMap{{"id", id},         {"type", type},
                       {"read", read},     {"created_at", ago(secondsAgo)},
                       {"data", data},     {"employee_id", employee},
                       {"pro_id", "gallery-owner"}};
}

void fill(QWidget *window, QWidget *screen)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
}

app::NotificationsScreen *ownerNotifications()
{
    const qint64 hour = 3600;
    const qint64 day = 24 * hour;
    shared::RoleInfo role{true, "gallery-owner", "owner", "gallery-owner"};
    const QVariantList staff{QVariantMap{{"id", "m1"}, {"fullName", "Fanta Traoré"}},
                             QVariantMap{{"id", "m2"}, {"fullName", "Mariam Diallo"}}};
    const QVariantList rows{
        row("1", "new_appointment", 300, false,
            {{"clientName", "Aya Koné"}, {"serviceName", "Tresses africaines"}}, "m1"),
        row("2", "message_from_client", 40 * 60, false,
            {{"clientName", "Awa Bamba"}, {"preview", "Je serai 10 minutes en retard"}}),
        row("3", "prepayment_submitted", 3 * hour, true,
            {{"clientName", "Nadia Touré"}, {"serviceName", "Coloration"}}),
        row("4", "new_review", day + hour, false,
            {{"clientName", "Salimata Ouattara"}, {"rating", 5}, {"preview", "Parfait, merci !"}}),
        row("5", "prepayment_auto_cancelled", day + 5 * hour, true,
            {{"clientName", "Kadi Sanogo"}, {"reason", "prepayment_not_submitted"}}, "m2"),
        row("6", "new_appointment", 3 * day, true,
            {{"clientName", "Inès Yao"}, {"serviceName", "Manucure"}, {"isLoyaltyReward", true}}),
        row("7", "appointment_rescheduled_by_client", 4 * day, true,
            {{"clientName", "Aya Koné"}, {"serviceName", "Brushing"}}),
        row("8", "client_birthday_appointment", 9 * day, true, {{"clientName", "Awa Bamba"}}),
    };
    return app::NotificationsScreen::preview(role, staff, rows);
}

void ownerList(QWidget *window)
{
    fill(window, ownerNotifications());
}

// The same list in the workspace's side panel, as the bell opens it.
void ownerPanel(QWidget *window)
{
    gallery::backdropPage(window);
    ui::PanelOptions options;
    options.edge = Qt::RightEdge;
    options.width = app::st::notificationsPanelWidth;
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        ui::Presenter(window).showPanel(ownerNotifications(), options);
}

void emptyList(QWidget *window)
{
    shared::RoleInfo role{false, "gallery-owner", "employee", "gallery-user"};
    fill(window, app::NotificationsScreen::preview(role, {}, {}));
}

QVariantMap appointment(const QString &status, const QVariantMap &more = {})
{
    QVariantMap appt{{"id", "a1"},
                     {"pro_id", "gallery-owner"},
                     {"clientName", "Aya Koné"},
                     {"service", "Tresses africaines"},
                     {"date", "2031-05-06T09:00:00.000Z"},
                     {"status", status},
                     {"notes", "Prévoir des mèches longues, couleur 1B."}};
    appt.insert(more);
    return appt;
}

void answerDetail(QWidget *window)
{
    const QVariantMap data{{"type", "reschedule_request_response"},
                           {"resolution", "accepted"},
                           {"appointmentId", "a1"},
                           {"clientId", "c1"},
                           {"clientName", "Aya Koné"},
                           {"proposedDate", "2031-05-08T14:30:00.000Z"},
                           {"proposedService", "Tresses africaines"},
                           {"createdAt", ago(2 * 3600)},
                           {"read", false}};
    fill(window, app::NotificationDetailScreen::preview("n1", data, appointment("confirmed")));
}

void cancelledDetail(QWidget *window)
{
    const QVariantMap data{{"type", "appointment_cancelled_by_client"},
                           {"appointmentId", "a1"},
                           {"clientId", "c1"},
                           {"createdAt", ago(26 * 3600)},
                           {"read", true}};
    fill(window, app::NotificationDetailScreen::preview(
                     "n2", data,
                     appointment("cancelled", {{"cancellationNote", "Un empêchement au travail."}})));
}

} // namespace

BRISQ_GALLERY_SCREEN(notificationsOwner, "notifications-owner", ownerList);
BRISQ_GALLERY_SCREEN(notificationsPanel, "notifications-panel", ownerPanel);
BRISQ_GALLERY_SCREEN(notificationsEmpty, "notifications-empty", emptyList);
BRISQ_GALLERY_SCREEN(notificationAnswer, "notification-detail-answer", answerDetail);
BRISQ_GALLERY_SCREEN(notificationCancelled, "notification-detail-cancelled", cancelledDetail);
