#pragma once

// The texts of the availability sharing: the day, the count of free slots, the labels an
// exported image carries and the line shared with it, in the interface language.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include <QDate>
#include <QString>

#include <span>

namespace brisq::app::share_sheet_text {

// The day as the sheet and the images write it ("lundi 14 décembre 2026").
QString dayLabel(QDate day);
// No free slot on that day, naming it.
QString noSlotsOn(const QString &dayLabel);
// "3 créneaux disponibles" (count of one or more).
QString slotCount(int count);
// The free slots could not be read.
QString slotsUnreadable();
// The business name when there is none ("Mon organisation" / "Mi negocio").
QString defaultBusinessName();
// The chosen service's name ("Service" when it has none); with no service chosen, every
// service.
QString serviceLabel(const shared::ShareSlotRequest &request);
// Who the image is for: for a staff member sharing their own slots, their name; for the owner
// sharing a staff member's, that person's name, else the business name; otherwise the
// business name. Each falls back on a generic word.
QString providerLabel(const shared::AvailabilityShareContext &context,
                      const shared::AvailabilityShareChoice &choice, const QString &ownName,
                      const QString &businessName);
// A catalogue's label in the interface language.
QString labelOf(const shared::ShareLabel &label);
// A decoration's label ("Cercles", ...; "Épuré" for "none" and any unknown one).
QString decorationLabel(const QString &id);
// The sample service and provider of the customisation's preview.
QString sampleService();
QString sampleProvider();

// The line shared with the images.
QString shareText(const QString &dayLabel, const QString &providerLabel);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::share_sheet_text
