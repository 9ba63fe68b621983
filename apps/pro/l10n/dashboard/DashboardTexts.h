#pragma once

// The activity dashboard's texts in the language in force: labels of the modes, pills, cards
// and sections, the captions built from figures, and the info dialogs' explanations.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/stats/DashboardPeriods.h"

#include <QString>
#include <QStringList>

#include <span>

namespace brisq::app::dashtext {

using Mode = shared::stats::DashboardMode;

// The cards and cells that have an info dialog.
enum class Info {
    Revenue,
    Basket,
    Promo,
    Appointments,
    Cancellation,
    NoShow,
    Clients,
    Occupation,
    Loyalty
};

QString title();                                         // "Activité" / "Actividad"
QString modeLabel(Mode mode);                            // "Résultats" / "Prévisionnel"
QStringList periodLabels();                              // the five pills
QString rangeLabel(const shared::DateTimeRange &period); // "7 janv. 2030 → 13 janv. 2030"
QString everyone();
QString me();
QString unknownMember();
QString truncatedNotice();
QString financesSection();
QString activitySection();
QString clientsSection();
QString loyaltySection();
QString trendsSection();
QString revenueLabel(Mode mode);
QString basketLabel();
QString promoLabel();
QString appointmentsLabel(Mode mode);
QString cancellationLabel();
QString noShowLabel();
QString clientsLabel();
QString occupationTitle();
// "3 RDV" / "1 cita", "3 citas".
QString cancellationCaption(int count);
// "12,5 % de vos créneaux ouverts restent libres." for the free share of an occupation rate.
QString occupationFree(double rate);
// The free share of an occupation rate, in percent within 0-100.
double freeShareOf(double rate);
// "2 récompenses fidélité" / "2 recompensas de fidelidad".
QString loyaltyTitle(int rewards);
// The loyalty card's subtitle: what is coming, or the used rewards by kind.
QString loyaltySubtitle(Mode mode, int discounts, int freeServices);
QString topServiceLabel(Mode mode);
QString topHourLabel(Mode mode);
QString topDayLabel(Mode mode);
// The info dialog of a card: its title and its explanation.
QString infoTitle(Info info, Mode mode);
QString infoText(Info info, Mode mode);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::dashtext
