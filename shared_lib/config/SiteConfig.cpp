/*
 * Takes the address given at build time, trims surrounding blanks and removes every trailing
 * slash. Building without BRISQ_SITE_URL stops with an error.
 */
#include "shared_lib/config/SiteConfig.h"

#ifndef BRISQ_SITE_URL
#error "BRISQ_SITE_URL must be defined by the build"
#endif

namespace brisq::shared {

QString siteUrl()
{
    QString url = QStringLiteral(BRISQ_SITE_URL).trimmed();
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

} // namespace brisq::shared
