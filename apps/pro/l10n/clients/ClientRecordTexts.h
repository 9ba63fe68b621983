#pragma once

// The words of the client record in the language in force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/clients/ClientRecordRules.h"

#include <QString>
#include <QVariantMap>

#include <exception>
#include <span>

namespace brisq::app::clients {

// The one or other form by the plural rule of the language in force (French: one for 0 and 1;
// Spanish: for 1 only), as given.
QString counted(int count, const QString &frOne, const QString &frOther, const QString &esOne,
                const QString &esOther);

QString recordTitle(); // "Fiche client"
QString clientSinceText(const QDateTime &firstVisit);
QString birthdayText(const shared::ClientBirthday &birthday); // "d MMMM"
QString birthdayBadgeText(int days);                          // "Aujourd'hui !" or "Dans 3 j"

QString totalSpentLabel();
QString averageBasketLabel();
QString confirmedLabel();
QString forecastLabel();
QString noShowsLabel();
QString lastVisitText(const QDateTime &lastVisit); // "Dernière visite · d MMM yyyy"

QString loyaltyHeading();
QString completedCyclesWord(int cycles);
QString loyaltyStatusText(const shared::LoyaltyProgress &progress);
// The reward's words, with the programme's description after " — " when there is one.
QString rewardLabel(const QVariantMap &reward);

QString habitsHeading();
QString cadenceText(int weeks);
QString favoriteDayText(int dayOfWeek); // 0 = Sunday
QString typicalHourText(int hour);
QString topServiceText(const QString &service);
QString usualBasketText(double amount);
QString absencesText(int count);
QString cancellationsText(int count);

QString historyHeading();
QString appointmentCountText(int count);
QString emptyHistoryText();
QString loadMoreText(int remaining);
QString historyTitle(shared::HistoryStatus status, const QString &service);
QString historyStatusText(shared::HistoryStatus status); // "" for confirmed

QString notesHeading();
QString addNoteLabel();
QString noNotesText();
QString unknownAuthorText();
QString editNoteLabel();
QString deleteNoteLabel();
QString newNoteTitle();
QString editNoteTitle();
QString noteSheetSubtitle();
QString noteHint();
QString cancelLabel();
QString saveLabel();
QString deleteNoteTitle();
QString deleteNoteQuestion();
QString noteFailureText(const std::exception_ptr &failure); // "Erreur : " + failureReason

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> recordCatalogueTexts();

} // namespace brisq::app::clients
