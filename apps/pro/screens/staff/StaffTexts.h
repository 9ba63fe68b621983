#pragma once

// Texts more than one staff screen shows.
#include <QString>

#include <exception>

namespace brisq::app::staff {

// The role's name in the choices of the invitation and editing sheets: "Employé" /
// "Empleado/a", "Collaborateur" / "Colaborador/a".
QString roleChoiceName(const QString &role);

// A failure's reason after a prefix: the owner-only wording for a refusal of the access rules,
// else the failure's reason (failureReason).
QString failureText(const std::exception_ptr &failure);

} // namespace brisq::app::staff
