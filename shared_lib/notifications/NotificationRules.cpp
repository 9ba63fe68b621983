/*
 * Pure rules for the notification list and its detail, applied to legacy maps that rowToLegacy
 * builds. listedNotifications converts each row, keeps those passing visibleTo and matchesKind,
 * and stops at the limit. groupByDay then buckets that result into day sections on the salon's
 * clock. cardKindOf and detailKindOf map a row's type and flags to the styles the screens use. All
 * flag tests go through isTrue, so only a real boolean counts.
 */
#include "shared_lib/notifications/NotificationRules.h"

#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/ProNotificationKeys.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::shared::notifications {

namespace notifs = tables::pro_notifications;
namespace type = notifs::type;
namespace key = notifs::data_key;

namespace {

QString typeOf(const QVariantMap &notification)
{
    return notification.value(notifs::col::type).toString();
}

// The row's addressee as the legacy map holds it (both spellings are there).
QString employeeOf(const QVariantMap &notification)
{
    return notification.value(notifs::col::employee_id).toString();
}

} // namespace

QVariant appointmentOrNotification(const std::optional<QVariantMap> &appointment,
                                   QLatin1StringView appointmentKey,
                                   const QVariantMap &notification,
                                   QLatin1StringView notificationKey)
{
    // An appointment key holding null falls back to the notification's value.
    if (appointment && !appointment->value(appointmentKey).isNull())
        return appointment->value(appointmentKey);
    return notification.value(notificationKey);
}

QString notificationId(const QVariantMap &notification)
{
    return notification.value(notifs::col::id).toString();
}

bool storedAsRead(const QVariantMap &notification)
{
    return isTrue(notification.value(notifs::col::read));
}

QString memberId(const QVariantMap &member)
{
    return member.value(tables::professionals::col::id).toString();
}

bool isTrue(const QVariant &value)
{
    // The text "true" or the number 1 reads as false.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

bool matchesKind(const QVariantMap &notification, KindFilter filter)
{
    const QString kind = typeOf(notification);
    const bool loyalty = isTrue(notification.value(key::isLoyaltyReward));
    switch (filter) {
    case KindFilter::All:
        return true;
    case KindFilter::Appointments:
        // A loyalty reward appointment is left out of Appointments but appears under Loyalty,
        // whatever its type.
        return kind == type::new_appointment && !loyalty;
    case KindFilter::Prepayment:
        return kind == type::prepayment_submitted;
    case KindFilter::Loyalty:
        // The Loyalty filter looks only at the flag, not at the type.
        return loyalty;
    case KindFilter::AutoCancelled:
        return kind == type::prepayment_auto_cancelled;
    case KindFilter::Proposals:
        return kind == type::appointment_proposal_response ||
               kind == type::appointment_proposal_expired;
    }
    return false;
}

bool visibleTo(const QVariantMap &notification, const RoleInfo &role,
               const std::optional<QString> &staffFilter)
{
    // The staff filter is ignored for non-owners.
    if (!role.isOwner)
        return employeeOf(notification) == role.userId;
    return !staffFilter || employeeOf(notification) == *staffFilter;
}

QVariantList listedNotifications(const QVariantList &rows, const RoleInfo &role,
                                 const std::optional<QString> &staffFilter, KindFilter filter,
                                 int limit)
{
    QVariantList listed;
    for (const QVariant &value : rows) {
        // The limit is checked before each row, so a limit of 0 lists nothing.
        if (listed.size() >= limit)
            break;
        // Each row is converted to the legacy map before the rules read it.
        const QVariantMap notification = rowToLegacy(value.toMap());
        if (visibleTo(notification, role, staffFilter) && matchesKind(notification, filter))
            listed.append(notification);
    }
    return listed;
}

DaySection daySectionOf(const QDate &day, const QDate &today)
{
    if (day == today)
        return DaySection::Today;
    // For example, with today on the 10th: the 9th is Yesterday, the 5th to 8th are ThisWeek, and
    // the 4th is Older.
    if (day == today.addDays(-1))
        return DaySection::Yesterday;
    // A day later than today also satisfies this test and lands in ThisWeek.
    if (day > today.addDays(-6))
        return DaySection::ThisWeek;
    return DaySection::Older;
}

QList<DayGroup> groupByDay(const QVariantList &notifications, const QDateTime &now)
{
    const QDate today = now.date();
    SalonClock clock(zoneOf(now));
    // The list order matches the enum order, so int(section) below indexes the right group.
    QList<DayGroup> groups{{DaySection::Today, {}},
                           {DaySection::Yesterday, {}},
                           {DaySection::ThisWeek, {}},
                           {DaySection::Older, {}}};
    for (const QVariant &value : notifications) {
        const QVariantMap notification = value.toMap();
        const QDateTime created =
            storedInstant(notification.value(notifs::legacy_key::createdAt)).value_or(now);
        // The instant is converted to the salon's zone before its date is compared.
        const DaySection section = daySectionOf(clock.at(created).date(), today);
        groups[int(section)].notifications.append(notification);
    }
    // Empty sections are removed only after filling, so the indexing above stays valid.
    groups.removeIf([](const DayGroup &group) { return group.notifications.isEmpty(); });
    return groups;
}

CardKind cardKindOf(const QVariantMap &notification)
{
    // The loyalty flag is checked before the type, so it wins over every type.
    if (isTrue(notification.value(key::isLoyaltyReward)))
        return CardKind::LoyaltyReward;
    const QString kind = typeOf(notification);
    if (kind == type::prepayment_submitted)
        return CardKind::PrepaymentProof;
    if (kind == type::prepayment_auto_cancelled)
        return CardKind::AutoCancelled;
    if (kind == type::new_appointment)
        return CardKind::NewAppointment;
    if (kind == type::client_birthday_appointment)
        return CardKind::Birthday;
    if (kind == type::appointment_cancelled_by_client)
        return CardKind::CancelledByClient;
    if (kind == type::appointment_rescheduled_by_client)
        return CardKind::RescheduledByClient;
    if (kind == type::appointment_proposal_response)
        return isTrue(notification.value(key::accepted)) ? CardKind::ProposalAccepted
                                                         : CardKind::ProposalRefused;
    if (kind == type::appointment_proposal_expired)
        return CardKind::ProposalExpired;
    if (kind == type::reschedule_request_response)
        return CardKind::RequestAnswer;
    if (kind == type::message_from_client)
        return CardKind::Message;
    if (kind == type::new_review)
        return CardKind::Review;
    return CardKind::Other;
}

DetailKind detailKindOf(const QVariantMap &notification)
{
    const QString kind = typeOf(notification);
    if (kind == type::new_appointment)
        return isTrue(notification.value(key::isLoyaltyReward)) ? DetailKind::LoyaltyAppointment
                                                                : DetailKind::NewAppointment;
    if (kind == type::client_birthday_appointment)
        return DetailKind::Birthday;
    // Cancelled appointments get their own detail title, but their card style is Other.
    if (kind == type::cancelled_appointment)
        return DetailKind::Cancelled;
    if (kind == type::appointment_cancelled_by_client)
        return DetailKind::CancelledByClient;
    if (kind == type::appointment_rescheduled_by_client)
        return DetailKind::RescheduledByClient;
    if (kind == type::new_review)
        return DetailKind::Review;
    if (kind == type::reschedule_request_response)
        return notification.value(key::resolution).toString() == notifs::resolution::accepted
                   ? DetailKind::RequestAccepted
                   : DetailKind::RequestRefused;
    return DetailKind::Other;
}

} // namespace brisq::shared::notifications
