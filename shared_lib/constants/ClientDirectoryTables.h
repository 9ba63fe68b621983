#pragma once

// The procedures behind the salon's client directory: its lines, the birthdays of its clients,
// the lines of its export, and the new clients of a period.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// {"clients": [...]}: one line per client with the figures of their visits.
namespace get_client_directory {
inline constexpr QLatin1StringView name{"get_client_directory"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView clients{"clients"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView visit_count{"visit_count"};
inline constexpr QLatin1StringView spent{"spent"};
inline constexpr QLatin1StringView last_past{"last_past"};
} // namespace get_client_directory

// Rows {id, birth_month, birth_day} of the clients named that the salon knows.
namespace clients_birthdays {
inline constexpr QLatin1StringView name{"clients_birthdays"};
inline constexpr QLatin1StringView p_ids{"p_ids"};
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView birth_month{"birth_month"};
inline constexpr QLatin1StringView birth_day{"birth_day"};
} // namespace clients_birthdays

// Rows of the CSV export, in the order to write them.
namespace export_client_directory {
inline constexpr QLatin1StringView name{"export_client_directory"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView visit_count{"visit_count"};
inline constexpr QLatin1StringView spent{"spent"};
inline constexpr QLatin1StringView first_visit{"first_visit"};
inline constexpr QLatin1StringView last_visit{"last_visit"};
} // namespace export_client_directory

// Rows of the clients whose first appointment at the salon falls in a period, latest first.
namespace new_clients {
inline constexpr QLatin1StringView name{"new_clients"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView p_first{"p_first"};
inline constexpr QLatin1StringView p_last{"p_last"};
inline constexpr QLatin1StringView p_employee_id{"p_employee_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView first_appointment{"first_appointment"};
inline constexpr QLatin1StringView service_name{"service_name"};
} // namespace new_clients

} // namespace brisq::shared::tables
