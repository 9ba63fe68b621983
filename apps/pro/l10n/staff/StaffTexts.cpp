#include "apps/pro/l10n/staff/StaffTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/AccountTables.h"

namespace brisq::app::staff {

QString roleChoiceName(const QString &role)
{
    if (role == shared::tables::professionals::role::collaborator)
        return common::collaboratorRoleLabel();
    return common::employeeRoleLabel();
}

QString failureText(const std::exception_ptr &failure)
{
    // On the team's rows a refusal of the access rules means one thing: not the owner.
    if (shared::refusalOf(failure) == shared::Refusal::NotWritable)
        return refusalReason(shared::Refusal::StaffNotWritable);
    return failureReason(failure);
}

std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"roleChoiceName", [] { return roleChoiceName(QStringLiteral("Awa")); }},
    };
    return texts;
}

} // namespace brisq::app::staff
