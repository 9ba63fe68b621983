/*
 * Turns a notification's map into what the list and detail pages show: the kind's label, icon and
 * accent, filter and section names, the card's summary and reason lines, the staff name and the
 * appointment status. Each function reads only its arguments and the current language's texts, and
 * nothing is shared between calls. The look switches send Other, and any value no case matches,
 * past the switch to a shared bell fallback. summaryOf chooses its pieces by the row's type
 * column, then falls back to the free text when the joined pieces are blank.
 */
#include "apps/pro/screens/notifications/NotificationLook.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/notifications/NotificationTexts.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/ProNotificationKeys.h"

namespace brisq::app::notifications {

namespace notifs = shared::tables::pro_notifications;
namespace key = notifs::data_key;
namespace status = shared::tables::appointments::status;

namespace {

// A missing key reads as an empty string, which joined then drops.
QString text(const QVariantMap &notification, QLatin1StringView name)
{
    return notification.value(name).toString();
}

// The non-empty pieces joined.
QString joined(const QStringList &pieces, const QString &separator)
{
    // Example: {"Ana", "", "Coupe"} with " • " gives "Ana • Coupe"; all pieces empty gives an
    // empty string. A piece of spaces only is kept.
    QStringList kept;
    for (const QString &piece : pieces) {
        if (!piece.isEmpty())
            kept << piece;
    }
    return kept.join(separator);
}

QString reviewSummary(const QVariantMap &notification)
{
    // A null rating leaves the stars piece out altogether rather than showing a zero; otherwise it
    // is written to one decimal, so 4.5 gives "★ " followed by the formatted 4.5 and then "/5".
    const QVariant rating = notification.value(key::rating);
    const QString stars = rating.isNull() ? QString()
                                          : QStringLiteral("★ ") +
                                                AppLocalizationsX::formatDecimal(rating.toDouble(), 1) +
                                                QStringLiteral("/5");
    // The preview is trimmed so a preview of blanks is dropped as empty instead of adding a
    // separator.
    return joined({text(notification, key::clientName), stars,
                   text(notification, key::preview).trimmed()},
                  QStringLiteral(" • "));
}

} // namespace

KindLook cardLook(CardKind kind)
{
    switch (kind) {
    case CardKind::LoyaltyReward:
        return {notificationtext::loyaltyRewardTitle(), KitIcon::Gift, &AppThemeColors::gold};
    case CardKind::PrepaymentProof:
        return {notificationtext::prepaymentProofTitle(), KitIcon::Receipt, &AppThemeColors::sky};
    case CardKind::AutoCancelled:
        return {notificationtext::autoCancelledTitle(), KitIcon::Block, &AppThemeColors::danger};
    case CardKind::NewAppointment:
        return {notificationtext::newAppointmentTitle(), KitIcon::Calendar,
                &AppThemeColors::success};
    case CardKind::Birthday:
        return {notificationtext::birthdayThisWeekTitle(), KitIcon::Cake, &AppThemeColors::gold};
    case CardKind::CancelledByClient:
        return {notificationtext::cancelledByClientTitle(), KitIcon::Block,
                &AppThemeColors::danger};
    case CardKind::RescheduledByClient:
        return {notificationtext::rescheduledByClientTitle(), KitIcon::Swap,
                &AppThemeColors::warning};
    case CardKind::ProposalAccepted:
        return {notificationtext::proposalAcceptedTitle(), KitIcon::Calendar,
                &AppThemeColors::success};
    case CardKind::ProposalRefused:
        return {notificationtext::proposalRefusedTitle(), KitIcon::Block, &AppThemeColors::danger};
    case CardKind::ProposalExpired:
        return {notificationtext::proposalExpiredTitle(), KitIcon::Clock,
                &AppThemeColors::textSecondary};
    case CardKind::RequestAnswer:
        return {notificationtext::replyToRequestTitle(), KitIcon::Swap, &AppThemeColors::info};
    case CardKind::Message:
        return {notificationtext::newMessageTitle(), KitIcon::Chat, &AppThemeColors::accent};
    case CardKind::Review:
        return {notificationtext::newReviewTitle(), KitIcon::Star, &AppThemeColors::gold};
    // Other shares the fallback after the switch with any value no case matches.
    case CardKind::Other:
        break;
    }
    return {notificationtext::notificationTitle(), KitIcon::Bell, &AppThemeColors::info};
}

KindLook detailLook(DetailKind kind)
{
    switch (kind) {
    case DetailKind::LoyaltyAppointment:
        return {notificationtext::loyaltyRewardAppointmentTitle(), KitIcon::Gift,
                &AppThemeColors::gold};
    case DetailKind::NewAppointment:
        return {notificationtext::newAppointmentTitle(), KitIcon::Calendar,
                &AppThemeColors::success};
    case DetailKind::Birthday:
        return {notificationtext::birthdayThisWeekTitle(), KitIcon::Cake, &AppThemeColors::gold};
    case DetailKind::Cancelled:
        return {notificationtext::appointmentCancelledTitle(), KitIcon::Block,
                &AppThemeColors::danger};
    case DetailKind::CancelledByClient:
        return {notificationtext::appointmentCancelledByClientTitle(), KitIcon::Block,
                &AppThemeColors::danger};
    case DetailKind::RescheduledByClient:
        return {notificationtext::appointmentRescheduledByClientTitle(), KitIcon::Swap,
                &AppThemeColors::accent};
    case DetailKind::Review:
        return {notificationtext::newClientReviewTitle(), KitIcon::Star, &AppThemeColors::accent};
    case DetailKind::RequestAccepted:
        return {notificationtext::requestAcceptedTitle(), KitIcon::Swap, &AppThemeColors::success};
    case DetailKind::RequestRefused:
        return {notificationtext::requestRefusedTitle(), KitIcon::Swap, &AppThemeColors::danger};
    // Same fallback as cardLook, except that the accent here is the accent role, not info.
    case DetailKind::Other:
        break;
    }
    return {notificationtext::notificationTitle(), KitIcon::Bell, &AppThemeColors::accent};
}

QString filterLabel(KindFilter filter)
{
    switch (filter) {
    case KindFilter::All:
        return common::allLabel();
    case KindFilter::Appointments:
        return notificationtext::appointmentsFilter();
    case KindFilter::Prepayment:
        return notificationtext::prepaymentFilter();
    case KindFilter::Loyalty:
        return common::loyaltyLabel();
    case KindFilter::AutoCancelled:
        return notificationtext::cancelledFilter();
    case KindFilter::Proposals:
        return notificationtext::proposalsFilter();
    }
    // Reached only by a value outside the listed filters, which gets an empty label.
    return QString();
}

QString sectionLabel(DaySection section)
{
    switch (section) {
    case DaySection::Today:
        return common::todayLabel();
    case DaySection::Yesterday:
        return notificationtext::yesterdayGroup();
    case DaySection::ThisWeek:
        return notificationtext::thisWeekGroup();
    // Older shares the return after the switch with any value no case matches.
    case DaySection::Older:
        break;
    }
    return notificationtext::olderGroup();
}

QString summaryOf(const QVariantMap &notification)
{
    // A review's summary is built separately: client, stars and trimmed preview.
    const QString kind = text(notification, notifs::col::type);
    if (kind == notifs::type::new_review)
        return reviewSummary(notification);
    const QString client = text(notification, key::clientName);
    // A client message joins the client and preview with " : "; every other type joins the client
    // and the service name with " • ".
    const QString summary =
        kind == notifs::type::message_from_client
            ? joined({client, text(notification, key::preview)}, QStringLiteral(" : "))
            : joined({client, text(notification, key::serviceName)}, QStringLiteral(" • "));
    // joined drops only empty pieces, so pieces made of spaces pass it; the trim here sends those
    // to the fallback too.
    if (!summary.trimmed().isEmpty())
        return summary;
    // "message" wins whenever the key is present and not null, even if it holds an empty string,
    // in which case "body" is never read. The result is trimmed and may be empty.
    const QVariant fallback = notification.contains(key::message) &&
                                      !notification.value(key::message).isNull()
                                  ? notification.value(key::message)
                                  : notification.value(key::body);
    return fallback.toString().trimmed();
}

std::optional<QString> reasonLineOf(const QVariantMap &notification)
{
    // Only automatic prepayment cancellations carry a reason line, and only the two known reasons
    // map to a text; any other reason gives none.
    if (text(notification, notifs::col::type) != notifs::type::prepayment_auto_cancelled)
        return std::nullopt;
    const QString reason = text(notification, key::reason);
    if (reason == notifs::reason::prepayment_rejected)
        return notificationtext::proofRefusedLateText();
    if (reason == notifs::reason::prepayment_not_submitted)
        return notificationtext::noAdvanceReceivedText();
    return std::nullopt;
}

QString memberLabel(const QVariantMap &member)
{
    const QString name = member.value(QStringLiteral("fullName")).toString();
    return name.isEmpty() ? common::employeeLabel() : name;
}

std::optional<QString> workerNameOf(const QVariantMap &notification, const QString &userId,
                                    const QVariantList &staff)
{
    // No employee id, or the user's own id, means the card names nobody.
    const QString employee = text(notification, notifs::legacy_key::employeeId);
    if (employee.isEmpty() || employee == userId)
        return std::nullopt;
    // Linear search by member id; the first matching member wins.
    for (const QVariant &value : staff) {
        const QVariantMap member = value.toMap();
        if (shared::notifications::memberId(member) == employee)
            return memberLabel(member);
    }
    // An id found in no member, which is every id when the staff list is empty, still names
    // someone, with the generic label.
    return common::employeeLabel();
}

QString statusLabel(const QString &value)
{
    if (value == status::confirmed)
        return notificationtext::confirmedStatus();
    if (value == status::cancelled)
        return common::cancelledLabel();
    if (value == status::pending)
        return common::pendingLabel();
    // Any other status gets an ended-status label when endedStatusLabel knows it, else the stored
    // value as is.
    return common::endedStatusLabel(value).value_or(value);
}

ColorRole statusColor(const QString &value)
{
    // Both confirmed and completed use success; no_show and pending both use warning.
    if (value == status::confirmed || value == status::completed)
        return &AppThemeColors::success;
    if (value == status::no_show)
        return &AppThemeColors::warning;
    if (value == status::cancelled)
        return &AppThemeColors::danger;
    if (value == status::pending)
        return &AppThemeColors::warning;
    return &AppThemeColors::textSecondary;
}

} // namespace brisq::app::notifications
