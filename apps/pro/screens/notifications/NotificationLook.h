#pragma once

// What the notification list and detail show of a notification, in the language in force:
// the kind's label, icon and accent, the filter and section names, the card's summary lines,
// the detail's title and status. Pure functions of the legacy map, so the rules are tested
// without a screen.
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/notifications/NotificationRules.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::app::notifications {

using shared::notifications::CardKind;
using shared::notifications::DaySection;
using shared::notifications::DetailKind;
using shared::notifications::KindFilter;

// A kind's look: its label, icon and accent colour.
struct KindLook {
    QString label;
    KitIcon icon = KitIcon::Bell;
    ColorRole accent = &AppThemeColors::info;
};

KindLook cardLook(CardKind kind);
KindLook detailLook(DetailKind kind);

QString filterLabel(KindFilter filter); // "Tous" / "Todos", "RDV" / "Citas", ...
QString sectionLabel(DaySection section); // "Aujourd'hui" / "Hoy", ...

// The card's first line (empty when the notification has nothing to say) and, for an
// automatic cancellation, the reason line (none otherwise).
QString summaryOf(const QVariantMap &notification);
std::optional<QString> reasonLineOf(const QVariantMap &notification);

// The staff member a card names for the owner: none when the row has no addressee or is the
// user's own; else the member's "fullName", else "Employé" / "Empleado".
std::optional<QString> workerNameOf(const QVariantMap &notification, const QString &userId,
                                    const QVariantList &staff);
QString memberLabel(const QVariantMap &member); // "fullName", else "Employé" / "Empleado"

// The detail's status label and colour: "Confirmé" / "Confirmada" in success, "Annulé" /
// "Cancelada" in danger, "En attente" / "Pendiente" in warning; an appointment that is over
// "Terminé" / "Completada" in success or "Non présenté" / "No presentado" in warning; any
// other status as stored in the secondary text colour.
QString statusLabel(const QString &status);
ColorRole statusColor(const QString &status);

} // namespace brisq::app::notifications
