#include "apps/pro/screens/notifications/NotificationLook.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "shared_lib/constants/ProNotificationKeys.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::app::notifications {

namespace notifs = shared::tables::pro_notifications;
namespace key = notifs::data_key;
namespace status = shared::tables::appointments::status;

namespace {

QString t(const char *fr, const char *es)
{
    return pickText(QString::fromUtf8(fr), QString::fromUtf8(es));
}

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
        return {t("Récompense fidélité", "Recompensa de fidelidad"), KitIcon::Gift,
                &AppThemeColors::gold};
    case CardKind::PrepaymentProof:
        return {t("Justificatif de prépaiement", "Comprobante de pago"), KitIcon::Receipt,
                &AppThemeColors::sky};
    case CardKind::AutoCancelled:
        return {t("RDV annulé automatiquement", "Cita cancelada automáticamente"),
                KitIcon::Block, &AppThemeColors::danger};
    case CardKind::NewAppointment:
        return {t("Nouveau rendez-vous", "Nueva cita"), KitIcon::Calendar,
                &AppThemeColors::success};
    case CardKind::Birthday:
        return {t("Anniversaire cette semaine 🎂", "Cumpleaños esta semana 🎂"), KitIcon::Cake,
                &AppThemeColors::gold};
    case CardKind::CancelledByClient:
        return {t("Annulé par le client", "Cancelada por el cliente"), KitIcon::Block,
                &AppThemeColors::danger};
    case CardKind::RescheduledByClient:
        return {t("Reporté par le client", "Reprogramada por el cliente"), KitIcon::Swap,
                &AppThemeColors::warning};
    case CardKind::ProposalAccepted:
        return {t("Proposition acceptée", "Propuesta aceptada"), KitIcon::Calendar,
                &AppThemeColors::success};
    case CardKind::ProposalRefused:
        return {t("Proposition refusée", "Propuesta rechazada"), KitIcon::Block,
                &AppThemeColors::danger};
    case CardKind::ProposalExpired:
        return {t("Proposition expirée", "Propuesta vencida"), KitIcon::Clock,
                &AppThemeColors::textSecondary};
    case CardKind::RequestAnswer:
        return {t("Réponse à votre demande", "Respuesta a tu solicitud"), KitIcon::Swap,
                &AppThemeColors::info};
    case CardKind::Message:
        return {t("Nouveau message", "Nuevo mensaje"), KitIcon::Chat, &AppThemeColors::accent};
    case CardKind::Review:
        return {t("Nouvel avis", "Nueva reseña"), KitIcon::Star, &AppThemeColors::gold};
    case CardKind::Other:
        break;
    }
    return {t("Notification", "Notificación"), KitIcon::Bell, &AppThemeColors::info};
}

KindLook detailLook(DetailKind kind)
{
    switch (kind) {
    case DetailKind::LoyaltyAppointment:
        return {t("Rendez-vous récompense fidélité", "Cita de recompensa de fidelidad"),
                KitIcon::Gift, &AppThemeColors::gold};
    case DetailKind::NewAppointment:
        return {t("Nouveau rendez-vous", "Nueva cita"), KitIcon::Calendar,
                &AppThemeColors::success};
    case DetailKind::Birthday:
        return {t("Anniversaire cette semaine 🎂", "Cumpleaños esta semana 🎂"), KitIcon::Cake,
                &AppThemeColors::gold};
    case DetailKind::Cancelled:
        return {t("Rendez-vous annulé", "Cita cancelada"), KitIcon::Block,
                &AppThemeColors::danger};
    case DetailKind::CancelledByClient:
        return {t("Rendez-vous annulé par le client", "Cita cancelada por el cliente"),
                KitIcon::Block, &AppThemeColors::danger};
    case DetailKind::RescheduledByClient:
        return {t("Rendez-vous reporté par le client", "Cita reprogramada por el cliente"),
                KitIcon::Swap, &AppThemeColors::accent};
    case DetailKind::Review:
        return {t("Nouvel avis client", "Nueva reseña de cliente"), KitIcon::Star,
                &AppThemeColors::accent};
    case DetailKind::RequestAccepted:
        return {t("Demande acceptée", "Solicitud aceptada"), KitIcon::Swap,
                &AppThemeColors::success};
    case DetailKind::RequestRefused:
        return {t("Demande refusée", "Solicitud rechazada"), KitIcon::Swap,
                &AppThemeColors::danger};
    case DetailKind::Other:
        break;
    }
    return {t("Notification", "Notificación"), KitIcon::Bell, &AppThemeColors::accent};
}

QString filterLabel(KindFilter filter)
{
    switch (filter) {
    case KindFilter::All:
        return t("Tous", "Todos");
    case KindFilter::Appointments:
        return t("RDV", "Citas");
    case KindFilter::Prepayment:
        return t("Prépaiement", "Depósito");
    case KindFilter::Loyalty:
        return t("Fidélité", "Fidelidad");
    case KindFilter::AutoCancelled:
        return t("Annulés", "Canceladas");
    case KindFilter::Proposals:
        return t("Propositions", "Propuestas");
    }
    return QString();
}

QString sectionLabel(DaySection section)
{
    switch (section) {
    case DaySection::Today:
        return t("Aujourd'hui", "Hoy");
    case DaySection::Yesterday:
        return t("Hier", "Ayer");
    case DaySection::ThisWeek:
        return t("Cette semaine", "Esta semana");
    case DaySection::Older:
        break;
    }
    return t("Plus ancien", "Más antiguo");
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
        return t("Justificatif d'avance refusé, non renvoyé à temps.",
                 "Comprobante de anticipo rechazado, no reenviado a tiempo.");
    if (reason == notifs::reason::prepayment_not_submitted)
        return t("Aucune avance reçue avant la date limite.",
                 "No se recibió ningún anticipo antes de la fecha límite.");
    return std::nullopt;
}

QString memberLabel(const QVariantMap &member)
{
    const QString name = member.value(QStringLiteral("fullName")).toString();
    return name.isEmpty() ? t("Employé", "Empleado") : name;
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
    return t("Employé", "Empleado");
}

QString statusLabel(const QString &value)
{
    if (value == status::confirmed)
        return t("Confirmé", "Confirmada");
    if (value == status::cancelled)
        return t("Annulé", "Cancelada");
    if (value == status::pending)
        return t("En attente", "Pendiente");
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
