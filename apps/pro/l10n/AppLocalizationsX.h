#pragma once

#include "apps/pro/l10n/AppLocalizations.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace brisq::app {

// The accessors screens use for texts, dates and amounts in the language in force.
class AppLocalizationsX {
public:
    static const AppLocalizations &l10n();
    // The locale dates are written in: "fr_FR" for Côte d'Ivoire, "es_CR" otherwise.
    static QString dateLocale();

    // A date (or the wall-clock fields of a date-time) written with an ICU/CLDR pattern
    // ("d MMM", "dd MMMM yyyy • HH:mm", "EEEE") in the date locale.
    static QString formatDate(const QDateTime &dateTime, const QString &pattern);
    static QString formatDate(const QDate &date, const QString &pattern);
    // A stored moment (an instant, in any time spec) written with such a pattern on the salon's
    // clock (salonTime): "10:00" for a Costa Rica salon's 10:00 booking on any machine. What
    // every date or time of an instant a person reads goes through; "" for an invalid one.
    static QString formatInstant(const QDateTime &instant, const QString &pattern);

    // Money in the market's currency. The market provides the formatter (setAmountFormatter,
    // called when the market changes); until then whole units with grouped thousands.
    static QString formatAmount(double amount);
    // A figure with `decimals` decimals in the market's number format ("12,5" in both
    // markets' languages), never with the C decimal point.
    static QString formatDecimal(double value, int decimals);
    // A percentage as every screen writes it: in that format with `decimals` decimals, then
    // " %". Rates take one ("0,2 %", "62,5 %"), so that a card and its detail show the same
    // figure; shares of a ranking none ("67 %").
    static QString formatPercent(double value, int decimals = 1);
    // Its figure alone ("0,2"), for a cell that draws the "%" apart.
    static QString formatPercentFigure(double value, int decimals = 1);
    static void setAmountFormatter(std::function<QString(double)> formatter);

    // Runs render now and again on every language change, for as long as the widget lives:
    // the way a screen keeps its constant texts in the language in force.
    static void onLanguageChanged(QWidget *widget, std::function<void()> render);
};

// The French text when the French catalogue is in force, else the Spanish one: the rule of
// every constant text ("Réessayer" / "Reintentar").
QString pickText(const QString &fr, const QString &es);

} // namespace brisq::app
