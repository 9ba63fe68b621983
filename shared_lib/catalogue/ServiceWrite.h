#pragma once

// The `services` row a checked draft is written as. Keys that the draft's switches leave out
// (a range's bounds after switching back to a fixed price, the deposit's details once it is
// off, ...) are not in the row, so an update keeps their stored values; readers decide by the
// switches, never by the presence of a detail. The owner's columns (`pro_id`, `employee_id`,
// `created_by`) are not in it either: the catalogue service adds them to an insert only.
#include "shared_lib/catalogue/ServiceDraft.h"

#include <QDateTime>
#include <QVariantMap>

namespace brisq::shared {

// The legacy service map (camelCase keys, "group") of a draft that passed firstDraftProblem,
// with `updatedAt` = now.
QVariantMap serviceMapOf(const ServiceDraft &draft, const QDateTime &now);

// That map as a backend row (toRow with renames::services()).
QVariantMap serviceRowOf(const ServiceDraft &draft, const QDateTime &now);

} // namespace brisq::shared
