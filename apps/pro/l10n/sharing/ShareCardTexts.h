#pragma once

#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/sharing/AvailabilityShareOptions.h"

#include <QString>

#include <span>

namespace brisq::app::share_text {

// The fixed texts of a share card in the interface language; a custom header or footer, when
// not empty, replaces its text.
QString sectionLabel(const shared::AvailabilityShareOptions &options);
QString footer(const shared::AvailabilityShareOptions &options);
QString pageCounter(int pageIndex, int pageCount);  // "Page 2 / 3"
QString withProvider(const QString &providerLabel); // "avec Awa"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::share_text
