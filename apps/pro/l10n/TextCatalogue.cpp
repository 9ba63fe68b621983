#include "apps/pro/l10n/TextCatalogue.h"

#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/l10n/segments/SegmentTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/l10n/today/TodayTexts.h"

namespace brisq::app {

std::span<const CatalogueFamily> textCatalogue()
{
    static const CatalogueFamily families[] = {
        {"common", common::catalogueTexts()},
        {"deposits", deposits::catalogueTexts()},
        {"relation", relation::catalogueTexts()},
        {"today", todaytext::catalogueTexts()},
        {"availability", availability::catalogueTexts()},
        {"services", services::catalogueTexts()},
        {"clientRecord", clients::recordCatalogueTexts()},
        {"clientDirectory", clients::directoryCatalogueTexts()},
        {"profile", profile::catalogueTexts()},
        {"segments", segments::catalogueTexts()},
    };
    return families;
}

} // namespace brisq::app
