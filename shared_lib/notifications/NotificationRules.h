#pragma once

// The rules of the salon's notification list and detail that do not depend on the screen:
// reading a stored date, who sees which row, the kind filters, the day sections and the
// kinds the list and the detail style a notification by. Rows are legacy maps (rowToLegacy:
// the entries of `data` merged in, camelCase aliases added).
#include "shared_lib/services/RoleInfo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared::notifications {

// The kind filters of the list, in chip order.
enum class KindFilter { All, Appointments, Prepayment, Loyalty, AutoCancelled, Proposals };
inline constexpr KindFilter kKindFilters[] = {KindFilter::All,        KindFilter::Appointments,
                                              KindFilter::Prepayment, KindFilter::Loyalty,
                                              KindFilter::AutoCancelled, KindFilter::Proposals};
bool matchesKind(const QVariantMap &notification, KindFilter filter);

// Who a row is shown to: a staff member only their own rows (`employee_id` = the user);
// the owner every row, or only the chosen member's with a staff filter.
bool visibleTo(const QVariantMap &notification, const RoleInfo &role,
               const std::optional<QString> &staffFilter);

// What the list shows of the salon's rows (newest first): legacy maps of the rows visible
// under the staff rule and of the chosen kind, at most `limit` of them. The kind filter runs
// before the cut, so a kind whose rows are older than the newest `limit` still lists them.
inline constexpr int kListLimit = 25;
QVariantList listedNotifications(const QVariantList &rows, const RoleInfo &role,
                                 const std::optional<QString> &staffFilter, KindFilter filter,
                                 int limit = kListLimit);

// The day sections of the list, in display order. `day` and `today` are the salon's calendar
// days.
enum class DaySection { Today, Yesterday, ThisWeek, Older };
DaySection daySectionOf(const QDate &day, const QDate &today);

// The notifications grouped into their day sections, each in the given order; empty
// sections are left out. `now` is the salon's wall clock (an instant in its zone): each
// notification's day is read on that clock (zoneOf), so "Aujourd'hui" is the salon's day
// whatever the machine's zone. A row without a readable "createdAt" counts as created `now`.
struct DayGroup {
    DaySection section;
    QVariantList notifications;
};
QList<DayGroup> groupByDay(const QVariantList &notifications, const QDateTime &now);

// How the list styles a card: the first rule that matches.
enum class CardKind {
    LoyaltyReward,
    PrepaymentProof,
    AutoCancelled,
    NewAppointment,
    Birthday,
    CancelledByClient,
    RescheduledByClient,
    ProposalAccepted,
    ProposalRefused,
    ProposalExpired,
    RequestAnswer,
    Message,
    Review,
    Other,
};
CardKind cardKindOf(const QVariantMap &notification);

// How the detail titles a notification.
enum class DetailKind {
    LoyaltyAppointment,
    NewAppointment,
    Birthday,
    Cancelled,
    CancelledByClient,
    RescheduledByClient,
    Review,
    RequestAccepted,
    RequestRefused,
    Other,
};
DetailKind detailKindOf(const QVariantMap &notification);

// A value of the detail: the appointment's (legacy map) when it has a non-null one, else the
// notification's.
QVariant appointmentOrNotification(const std::optional<QVariantMap> &appointment,
                                   QLatin1StringView appointmentKey,
                                   const QVariantMap &notification,
                                   QLatin1StringView notificationKey);

// The row's id, and whether it is stored as read.
QString notificationId(const QVariantMap &notification);
bool storedAsRead(const QVariantMap &notification);

// A staff member's id (a row of ProfessionalService::getEmployees).
QString memberId(const QVariantMap &member);

// A flag read as the rows hold it: only a boolean true counts (the text "true" does not).
bool isTrue(const QVariant &value);

} // namespace brisq::shared::notifications
