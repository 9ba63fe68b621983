#pragma once

// The product's web site, fixed when the program is built (CMake cache variable
// BRISQ_SITE_URL). Legal pages and the links of the account e-mails live under it.
#include <QString>

namespace brisq::shared {

// The site's address without a trailing slash, e.g. "https://brisqueval.com".
QString siteUrl();

} // namespace brisq::shared
