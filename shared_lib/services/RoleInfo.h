#pragma once

#include <QString>

namespace brisq::shared {

// Who the signed-in professional is in their salon.
struct RoleInfo {
    bool isOwner = false; // role is "owner"
    // The id of the salon owner's `professionals` row: the user's own id for an owner, else the
    // row's salon_id, or the user's own id when that is empty.
    QString ownerId;
    QString role; // the row's role; "employee" when it has none (professionalRoleOf)
    QString userId;

    bool operator==(const RoleInfo &) const = default;
};

// The signed-in professional as the workspace shows them: the role and the row's full name
// ("" when it has none).
struct ProMember {
    RoleInfo role;
    QString fullName;

    bool operator==(const ProMember &) const = default;
};

} // namespace brisq::shared
