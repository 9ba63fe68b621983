#pragma once

// The words of the Today screen and of the appointment lists it opens, in the language in
// force. Counts take the singular for exactly 1.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/today/PeriodLists.h"

#include <QDateTime>
#include <QString>

#include <span>

namespace brisq::app::todaytext {

// "Bonjour, Ana" before 18:00 on the given wall clock, "Bonsoir, Ana" from 18:00.
QString greeting(const QTime &time, const QString &firstName);
// "Lundi 7 janvier" (withYear: "Lundi 7 janvier 2030"), first letter upper-cased.
QString dayHeading(const QDate &day, bool withYear);

QString reactivateTitle(int count);
QString reactivateBody();
QString positionTitle();
QString positionBody();
QString depositsTitle(int count);
QString depositsBody();

QString nextEyebrow();
QString depositValidated();
QString openAppointment();
// Nothing left to come today: "Plus de rendez-vous aujourd’hui" after the day's appointments,
// "Aucun rendez-vous aujourd’hui" on a day without any.
QString noneLeftTitle();
QString noneTodayTitle();
// Where the salon's day stands then: over, not begun ("Votre journée commence à 09:00."),
// open until its closing time, or closed all day.
QString noneLeftBody(); // "Votre journée est terminée."
QString notStartedBody(const QString &opensAt);
QString openUntilBody(const QString &closesAt);
QString closedTodayBody();
// " · 7 RDV" / " · 7 citas" (" · 1 cita").
QString visitCount(int count);
QString unknownClient(); // "Client inconnu"
QString depositToValidate();

QString dayHeading(bool nextLeft); // "La journée" / "La journée écoulée"
QString countLabel(bool nextLeft);
QString revenueLabel(bool nextLeft);
QString occupiedLabel();
QString newAppointment();

// The period list.
QString periodTitle(const shared::PeriodListMode &mode);
QString periodEmpty();
QString defaultService();
QString unknown();                   // "Inconnu"
QString staffNamed();                // "Employé"
QString savingsLine(double savings); // "2000 FCFA de réduction"
// "07 janv. 2030 • 09:30": the instant on the salon's clock.
QString lineDate(const QDateTime &start);

// The lost-appointments list.
QString lostTitle();
QString cancelledTab(int count);
QString noShowTab(int count);
QString noShowsTitle(); // "Non présentés"
QString lostEmpty();
QString noShowStats();
QString lossBadge(shared::LossReason reason);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::todaytext
