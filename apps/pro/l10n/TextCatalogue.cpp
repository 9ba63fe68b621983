#include "apps/pro/l10n/TextCatalogue.h"

#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app {

std::span<const CatalogueFamily> textCatalogue()
{
    static const CatalogueFamily families[] = {
        {"common", common::catalogueTexts()},
    };
    return families;
}

} // namespace brisq::app
