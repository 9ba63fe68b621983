/*
 * Checks that each legal link is siteUrl(), which is non-empty with no trailing slash, followed by
 * a page path chosen by language. The codes "fr", "FR-ci", "fr_FR" and "Fr" get the French paths.
 * "es", "en", an empty code and "ff" get the Spanish ones.
 */
#include "shared_lib/config/LegalLinks.h"
#include "shared_lib/config/SiteConfig.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

TEST(LegalLinks, PagesByLanguage)
{
    const QString site = siteUrl();
    ASSERT_FALSE(site.isEmpty());
    EXPECT_FALSE(site.endsWith('/'));

    struct Pages {
        const char *terms, *privacy, *refund;
    };
    const Pages french{"/fr/legal/cgu/", "/fr/legal/confidentialite/", "/fr/legal/remboursement/"};
    const Pages spanish{"/legal/terminos/", "/legal/privacidad/", "/legal/reembolsos/"};
    const std::pair<const char *, const Pages *> cases[] = {
        {"fr", &french},  {"FR-ci", &french}, {"fr_FR", &french}, {"Fr", &french},
        {"es", &spanish}, {"en", &spanish},   {"", &spanish},     {"ff", &spanish},
    };
    for (const auto &[language, expected] : cases) {
        const QString code = QString::fromLatin1(language);
        EXPECT_EQ(LegalLinks::terms(code), site + expected->terms) << language;
        EXPECT_EQ(LegalLinks::privacy(code), site + expected->privacy) << language;
        EXPECT_EQ(LegalLinks::refund(code), site + expected->refund) << language;
    }
}

} // namespace
