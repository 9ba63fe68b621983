#pragma once

// The backend calls of staff management: the function that makes a staff account and sends
// its invitation, and the procedure that archives a member, with the keys of their bodies and
// answers and the codes of their refusals.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// Edge function: makes the staff account and row and sends the invitation. A refusal is a
// successful reply carrying {"error": code}.
namespace create_employee {
inline constexpr QLatin1StringView name{"create-employee"};
inline constexpr QLatin1StringView first_name{"first_name"};
inline constexpr QLatin1StringView last_name{"last_name"};
inline constexpr QLatin1StringView full_name{"full_name"};
inline constexpr QLatin1StringView email{"email"};
inline constexpr QLatin1StringView role{"role"};
inline constexpr QLatin1StringView error{"error"};
namespace code {
inline constexpr QLatin1StringView email_taken{"email_taken"};
inline constexpr QLatin1StringView not_owner{"not_owner"};
inline constexpr QLatin1StringView invalid_email{"invalid_email"};
} // namespace code
} // namespace create_employee

// Procedure: archives a member and hands their upcoming appointments to one person, or
// cancels them, in one transaction. Answers {"archived", "already_archived", "moved",
// "cancelled", "notified"} or {"archived": false, "clashes": [...]}.
namespace archive_staff_member {
inline constexpr QLatin1StringView name{"archive_staff_member"};
inline constexpr QLatin1StringView p_member_id{"p_member_id"};
inline constexpr QLatin1StringView p_new_assignee_id{"p_new_assignee_id"};
inline constexpr QLatin1StringView archived{"archived"};
inline constexpr QLatin1StringView already_archived{"already_archived"};
inline constexpr QLatin1StringView moved{"moved"};
inline constexpr QLatin1StringView cancelled{"cancelled"};
inline constexpr QLatin1StringView notified{"notified"};
inline constexpr QLatin1StringView clashes{"clashes"};
// Keys of one clash.
inline constexpr QLatin1StringView appointmentId{"appointmentId"};
inline constexpr QLatin1StringView date{"date"};
inline constexpr QLatin1StringView serviceName{"serviceName"};
inline constexpr QLatin1StringView clientName{"clientName"};
// Refusal code found in the error message.
inline constexpr QLatin1StringView invalid_assignee{"invalid_assignee"};
} // namespace archive_staff_member

} // namespace brisq::shared::tables
