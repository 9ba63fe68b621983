/*
 * Builds each legal page address by appending a French or Spanish path to siteUrl().
 */
#include "shared_lib/config/LegalLinks.h"

#include "shared_lib/config/SiteConfig.h"

namespace brisq::shared {

bool LegalLinks::isFr(const QString &languageCode)
{
    // Lower-casing first means "FR" and "fr-CA" both give French; an empty code or "es" gives
    // Spanish.
    return languageCode.toLower().startsWith(u"fr");
}

QString LegalLinks::page(const QString &languageCode, const char *frPath, const char *esPath)
{
    return siteUrl() + QLatin1StringView(isFr(languageCode) ? frPath : esPath);
}

QString LegalLinks::terms(const QString &languageCode)
{
    return page(languageCode, "/fr/legal/cgu/", "/legal/terminos/");
}

QString LegalLinks::privacy(const QString &languageCode)
{
    return page(languageCode, "/fr/legal/confidentialite/", "/legal/privacidad/");
}

QString LegalLinks::refund(const QString &languageCode)
{
    return page(languageCode, "/fr/legal/remboursement/", "/legal/reembolsos/");
}

} // namespace brisq::shared
