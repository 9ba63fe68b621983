/*
 * Builds the fixed texts of a share card, each chosen by pickText between a French and a Spanish
 * literal. The header and footer options' custom texts replace the defaults when they are not
 * empty. catalogueTexts lists the texts that take arguments, calling them with sample values.
 */
#include "apps/pro/l10n/sharing/ShareCardTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::share_text {

QString sectionLabel(const shared::AvailabilityShareOptions &options)
{
    if (!options.customHeader.isEmpty())
        return options.customHeader;
    return common::availabilityLabel();
}

QString footer(const shared::AvailabilityShareOptions &options)
{
    if (!options.customFooter.isEmpty())
        return options.customFooter;
    return common::bookOnBrisquevalText();
}

QString pageCounter(int pageIndex, int pageCount)
{
    // pageIndex counts from 0 and is shown from 1: pageCounter(1, 3) gives "Page 2 / 3".
    return pickText(QStringLiteral("Page %1 / %2"), QStringLiteral("Página %1 / %2"))
        .arg(pageIndex + 1)
        .arg(pageCount);
}

QString withProvider(const QString &providerLabel)
{
    return pickText(QStringLiteral("avec "), QStringLiteral("con ")) + providerLabel;
}

std::span<const CatalogueText> catalogueTexts()
{
    // Built once on first call; the returned span points into this static array, so it stays
    // valid.
    static const CatalogueText texts[] = {
        {"pageCounter", [] { return pageCounter(3, 3); }},
        {"withProvider", [] { return withProvider(QStringLiteral("Awa")); }},
    };
    return texts;
}

} // namespace brisq::app::share_text
