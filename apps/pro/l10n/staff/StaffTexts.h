#pragma once

// Texts more than one staff screen shows.
#include "apps/pro/l10n/TextCatalogue.h"
#include <QString>

#include <exception>
#include <span>

namespace brisq::app::staff {

// The role's name in the choices of the invitation and editing sheets: "Employé" /
// "Empleado/a", "Collaborateur" / "Colaborador/a".
QString roleChoiceName(const QString &role);

// A failure's reason after a prefix: the owner-only wording for a refusal of the access rules,
// else the failure's reason (failureReason).
QString failureText(const std::exception_ptr &failure);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::staff
