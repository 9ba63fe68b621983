/*
 * Gives access to the catalogue in force through AppLanguage, and maps a locale string to one of
 * two static catalogues, French or Spanish. Both catalogues live for the rest of the program, so
 * the returned pointers never dangle.
 */
#include "apps/pro/l10n/AppLocalizations.h"

#include "apps/pro/l10n/AppLanguage.h"

#include <QLocale>

namespace brisq::app {

const AppLocalizations &AppLocalizations::current()
{
    return AppLanguage::instance()->l10n();
}

const AppLocalizations *lookupAppLocalizations(const QString &locale, QString *error)
{
    static const AppLocalizationsFr fr;
    static const AppLocalizationsEs es;
    // QLocale maps deprecated language codes to their current form.
    const QString language = QLocale::languageToCode(
        QLocale(QString(locale).replace(QLatin1Char('-'), QLatin1Char('_'))).language());
    if (language == QLatin1String("fr"))
        return &fr;
    if (language == QLatin1String("es"))
        return &es;
    // Any other language, e.g. "de", gives nullptr, with the text written only when the caller
    // passes an error pointer.
    if (error)
        *error = QStringLiteral("Unsupported locale \"%1\": the catalogue has French and "
                                "Spanish only")
                     .arg(locale);
    return nullptr;
}

} // namespace brisq::app
