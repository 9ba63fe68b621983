#pragma once

// The texts of the add and edit appointment sheets, in the language in force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/booking/NewAppointmentRules.h"

#include <QDate>
#include <QString>

#include <span>

namespace brisq::app::appointment_sheet {

namespace addTexts {
QString title();
QString dayLine(const QDate &day); // "Lundi 11 mars 2030": the day the sheet books
QString clientLabel();
QString clientHint();
QString clientLinked();
QString required();
QString serviceLabel();
QString fullMark(); // " (Complet)"
// "Coupe — 5 000 FCFA", "Coupe — À partir de 5000 FCFA", "Coupe — 5000 – 8000 FCFA"
QString serviceEntry(const shared::ServiceOffer &service);
QString session(const shared::SessionInfo &info);
QString timeLabel();
QString chooseTime();
QString notesLabel();
QString inviteSwitch();
QString tooCloseToInvite();
QString slotHeldUntilAnswer();
QString responseWindowLabel();
QString responseWindowEntry(int hours);
QString seriesSwitch();
QString frequencyLabel();
QString frequencyEntry(shared::SeriesFrequency frequency);
QString occurrencesLabel();
QString occurrencesEntry(int count);
QString seriesSummary(int count, shared::SeriesFrequency frequency);
QString save();
// Where a person without any service to book adds one: the profile's "Nouveau service".
QString addServiceHint();
// Refusals and answers of the save.
QString chooseServiceAndTime();
QString serviceFull();
QString overlap();
QString pastTitle();
QString pastMessage();
QString pastCancel();
QString pastConfirm();
QString seriesCreated(int count);
QString addedLinked();
QString added();
QString failure(const QString &reason); // "Erreur: …"
} // namespace addTexts

namespace editTexts {
QString title();
QString close();
QString requestSent();
QString requestSentStatus(); // Le rendez-vous affiche "En attente" jusqu'à sa réponse.
QString requestPendingNotice();
QString requestExplained();
QString othersNotesOnly();
QString clientLabel();
QString serviceLabel();
QString durationLabel();      // the dropdown: "Durée (min)"
QString durationFieldLabel(); // the read-only field: "Durée"
QString minutes(int count);   // "45 min"
QString dateLabel();
QString startLabel();
QString noteLabel();
QString noteHint();
QString cancel();
QString save();
QString sendRequest();
QString withdraw();
QString notOwnAppointment();
QString slotTaken();
QString requestAlreadyPending();
QString saveFailed(const QString &reason);
QString sendFailed(const QString &reason);
QString withdrawFailed(const QString &reason);
QString noteUnreadable();
QString unknownClient();
} // namespace editTexts

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::appointment_sheet
