/*
 * Gives the localized wording that the staff sheets share: a role's label for the choices, and a
 * failure's message.
 */
#include "apps/pro/screens/staff/StaffTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/constants/AccountTables.h"

namespace brisq::app::staff {

QString roleChoiceName(const QString &role)
{
    // Only the collaborator role gets its own label; any other value, an empty one included, reads
    // as employee.
    if (role == shared::tables::professionals::role::collaborator)
        return pickText(QStringLiteral("Collaborateur"), QStringLiteral("Colaborador/a"));
    return pickText(QStringLiteral("Employé"), QStringLiteral("Empleado/a"));
}

QString failureText(const std::exception_ptr &failure)
{
    const QString text = backend::errorText(failure);
    // Matched on the error's text: a reason holding that code or the word "permission"
    // (case-sensitive) becomes the owner-only wording; any other reason passes through unchanged.
    if (text.contains(QStringLiteral("42501")) || text.contains(QStringLiteral("permission")))
        return pickText(QStringLiteral("Accès réservé au propriétaire"),
                        QStringLiteral("Acceso reservado al propietario"));
    return text;
}

} // namespace brisq::app::staff
