/*
 * Chooses the share card's wording. The section label and the footer use the options' custom text
 * when it is non-empty, and a common default otherwise. The page counter and the provider phrase
 * each pick one of two language variants through pickText.
 */
#include "apps/pro/widgets/share_card/ShareCardTexts.h"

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
    // The counter is one-based: page index 0 of 3 reads as "1 / 3".
    return pickText(QStringLiteral("Page %1 / %2"), QStringLiteral("Página %1 / %2"))
        .arg(pageIndex + 1)
        .arg(pageCount);
}

QString withProvider(const QString &providerLabel)
{
    return pickText(QStringLiteral("avec "), QStringLiteral("con ")) + providerLabel;
}

} // namespace brisq::app::share_text
