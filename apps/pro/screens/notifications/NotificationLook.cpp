#include "apps/pro/screens/notifications/NotificationLook.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/ProNotificationKeys.h"

namespace brisq::app::notifications {

namespace notifs = shared::tables::pro_notifications;
namespace key = notifs::data_key;
namespace status = shared::tables::appointments::status;

namespace {

QString text(const QVariantMap &notification, QLatin1StringView name)
{
    return notification.value(name).toString();
}

// The non-empty pieces joined.
QString joined(const QStringList &pieces, const QString &separator)
{
    QStringList kept;
    for (const QString &piece : pieces) {
        if (!piece.isEmpty())
            kept << piece;
    }
    return kept.join(separator);
}

QString reviewSummary(const QVariantMap &notification)
{
    const QVariant rating = notification.value(key::rating);
    const QString stars = rating.isNull() ? QString()
                                          : QStringLiteral("★ ") +
                                                QString::number(rating.toDouble(), 'f', 1) +
                                                QStringLiteral("/5");
    return joined({text(notification, key::clientName), stars,
                   text(notification, key::preview).trimmed()},
                  QStringLiteral(" • "));
}

} // namespace

KindLook cardLook(CardKind kind)
{
    switch (kind) {
    case CardKind::LoyaltyReward:
        return {pickText(QStringLiteral("Récompense fidélité"),
                         QStringLiteral("Recompensa de fidelidad")),
                KitIcon::Gift, &AppThemeColors::gold};
    case CardKind::PrepaymentProof:
        return {pickText(QStringLiteral("Justificatif de prépaiement"),
                         QStringLiteral("Comprobante de pago")),
                KitIcon::Receipt, &AppThemeColors::sky};
    case CardKind::AutoCancelled:
        return {pickText(QStringLiteral("RDV annulé automatiquement"),
                         QStringLiteral("Cita cancelada automáticamente")),
                KitIcon::Block, &AppThemeColors::danger};
    case CardKind::NewAppointment:
        return {pickText(QStringLiteral("Nouveau rendez-vous"), QStringLiteral("Nueva cita")),
                KitIcon::Calendar, &AppThemeColors::success};
    case CardKind::Birthday:
        return {pickText(QStringLiteral("Anniversaire cette semaine 🎂"),
                         QStringLiteral("Cumpleaños esta semana 🎂")),
                KitIcon::Cake, &AppThemeColors::gold};
    case CardKind::CancelledByClient:
        return {pickText(QStringLiteral("Annulé par le client"),
                         QStringLiteral("Cancelada por el cliente")),
                KitIcon::Block, &AppThemeColors::danger};
    case CardKind::RescheduledByClient:
        return {pickText(QStringLiteral("Reporté par le client"),
                         QStringLiteral("Reprogramada por el cliente")),
                KitIcon::Swap, &AppThemeColors::warning};
    case CardKind::ProposalAccepted:
        return {
            pickText(QStringLiteral("Proposition acceptée"), QStringLiteral("Propuesta aceptada")),
            KitIcon::Calendar, &AppThemeColors::success};
    case CardKind::ProposalRefused:
        return {
            pickText(QStringLiteral("Proposition refusée"), QStringLiteral("Propuesta rechazada")),
            KitIcon::Block, &AppThemeColors::danger};
    case CardKind::ProposalExpired:
        return {
            pickText(QStringLiteral("Proposition expirée"), QStringLiteral("Propuesta vencida")),
            KitIcon::Clock, &AppThemeColors::textSecondary};
    case CardKind::RequestAnswer:
        return {pickText(QStringLiteral("Réponse à votre demande"),
                         QStringLiteral("Respuesta a tu solicitud")),
                KitIcon::Swap, &AppThemeColors::info};
    case CardKind::Message:
        return {pickText(QStringLiteral("Nouveau message"), QStringLiteral("Nuevo mensaje")),
                KitIcon::Chat, &AppThemeColors::accent};
    case CardKind::Review:
        return {pickText(QStringLiteral("Nouvel avis"), QStringLiteral("Nueva reseña")),
                KitIcon::Star, &AppThemeColors::gold};
    case CardKind::Other:
        break;
    }
    return {pickText(QStringLiteral("Notification"), QStringLiteral("Notificación")), KitIcon::Bell,
            &AppThemeColors::info};
}

KindLook detailLook(DetailKind kind)
{
    switch (kind) {
    case DetailKind::LoyaltyAppointment:
        return {pickText(QStringLiteral("Rendez-vous récompense fidélité"),
                         QStringLiteral("Cita de recompensa de fidelidad")),
                KitIcon::Gift, &AppThemeColors::gold};
    case DetailKind::NewAppointment:
        return {pickText(QStringLiteral("Nouveau rendez-vous"), QStringLiteral("Nueva cita")),
                KitIcon::Calendar, &AppThemeColors::success};
    case DetailKind::Birthday:
        return {pickText(QStringLiteral("Anniversaire cette semaine 🎂"),
                         QStringLiteral("Cumpleaños esta semana 🎂")),
                KitIcon::Cake, &AppThemeColors::gold};
    case DetailKind::Cancelled:
        return {pickText(QStringLiteral("Rendez-vous annulé"), QStringLiteral("Cita cancelada")),
                KitIcon::Block, &AppThemeColors::danger};
    case DetailKind::CancelledByClient:
        return {pickText(QStringLiteral("Rendez-vous annulé par le client"),
                         QStringLiteral("Cita cancelada por el cliente")),
                KitIcon::Block, &AppThemeColors::danger};
    case DetailKind::RescheduledByClient:
        return {pickText(QStringLiteral("Rendez-vous reporté par le client"),
                         QStringLiteral("Cita reprogramada por el cliente")),
                KitIcon::Swap, &AppThemeColors::accent};
    case DetailKind::Review:
        return {pickText(QStringLiteral("Nouvel avis client"),
                         QStringLiteral("Nueva reseña de cliente")),
                KitIcon::Star, &AppThemeColors::accent};
    case DetailKind::RequestAccepted:
        return {pickText(QStringLiteral("Demande acceptée"), QStringLiteral("Solicitud aceptada")),
                KitIcon::Swap, &AppThemeColors::success};
    case DetailKind::RequestRefused:
        return {pickText(QStringLiteral("Demande refusée"), QStringLiteral("Solicitud rechazada")),
                KitIcon::Swap, &AppThemeColors::danger};
    case DetailKind::Other:
        break;
    }
    return {pickText(QStringLiteral("Notification"), QStringLiteral("Notificación")), KitIcon::Bell,
            &AppThemeColors::accent};
}

QString filterLabel(KindFilter filter)
{
    switch (filter) {
    case KindFilter::All:
        return common::allLabel();
    case KindFilter::Appointments:
        return pickText(QStringLiteral("RDV"), QStringLiteral("Citas"));
    case KindFilter::Prepayment:
        return pickText(QStringLiteral("Prépaiement"), QStringLiteral("Depósito"));
    case KindFilter::Loyalty:
        return common::loyaltyLabel();
    case KindFilter::AutoCancelled:
        return pickText(QStringLiteral("Annulés"), QStringLiteral("Canceladas"));
    case KindFilter::Proposals:
        return pickText(QStringLiteral("Propositions"), QStringLiteral("Propuestas"));
    }
    return QString();
}

QString sectionLabel(DaySection section)
{
    switch (section) {
    case DaySection::Today:
        return common::todayLabel();
    case DaySection::Yesterday:
        return pickText(QStringLiteral("Hier"), QStringLiteral("Ayer"));
    case DaySection::ThisWeek:
        return pickText(QStringLiteral("Cette semaine"), QStringLiteral("Esta semana"));
    case DaySection::Older:
        break;
    }
    return pickText(QStringLiteral("Plus ancien"), QStringLiteral("Más antiguo"));
}

QString summaryOf(const QVariantMap &notification)
{
    const QString kind = text(notification, notifs::col::type);
    if (kind == notifs::type::new_review)
        return reviewSummary(notification);
    const QString client = text(notification, key::clientName);
    const QString summary =
        kind == notifs::type::message_from_client
            ? joined({client, text(notification, key::preview)}, QStringLiteral(" : "))
            : joined({client, text(notification, key::serviceName)}, QStringLiteral(" • "));
    if (!summary.trimmed().isEmpty())
        return summary;
    const QVariant fallback = notification.contains(key::message) &&
                                      !notification.value(key::message).isNull()
                                  ? notification.value(key::message)
                                  : notification.value(key::body);
    return fallback.toString().trimmed();
}

std::optional<QString> reasonLineOf(const QVariantMap &notification)
{
    if (text(notification, notifs::col::type) != notifs::type::prepayment_auto_cancelled)
        return std::nullopt;
    const QString reason = text(notification, key::reason);
    if (reason == notifs::reason::prepayment_rejected)
        return pickText(
            QStringLiteral("Justificatif d'avance refusé, non renvoyé à temps."),
            QStringLiteral("Comprobante de anticipo rechazado, no reenviado a tiempo."));
    if (reason == notifs::reason::prepayment_not_submitted)
        return pickText(QStringLiteral("Aucune avance reçue avant la date limite."),
                        QStringLiteral("No se recibió ningún anticipo antes de la fecha límite."));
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
    const QString employee = text(notification, notifs::legacy_key::employeeId);
    if (employee.isEmpty() || employee == userId)
        return std::nullopt;
    for (const QVariant &value : staff) {
        const QVariantMap member = value.toMap();
        if (shared::notifications::memberId(member) == employee)
            return memberLabel(member);
    }
    return common::employeeLabel();
}

QString statusLabel(const QString &value)
{
    if (value == status::confirmed)
        return pickText(QStringLiteral("Confirmé"), QStringLiteral("Confirmada"));
    if (value == status::cancelled)
        return common::cancelledLabel();
    if (value == status::pending)
        return common::pendingLabel();
    return value;
}

ColorRole statusColor(const QString &value)
{
    if (value == status::confirmed)
        return &AppThemeColors::success;
    if (value == status::cancelled)
        return &AppThemeColors::danger;
    if (value == status::pending)
        return &AppThemeColors::warning;
    return &AppThemeColors::textSecondary;
}

} // namespace brisq::app::notifications
