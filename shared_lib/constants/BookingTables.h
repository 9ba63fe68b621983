#pragma once

// Names of the booking tables, their columns and the values their text columns take, so that
// no screen spells a column or a status by hand. Identifiers keep the backend's snake_case
// spelling: `appointments::col::cancel_reason` is the column, `appointments::cancel_reason::pro`
// one of its values.
#include <QLatin1StringView>
#include <QStringView>

namespace brisq::shared::tables {

namespace appointments {
inline constexpr QLatin1StringView table{"appointments"};

namespace col {
// identity, people and time
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView employee_id{"employee_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView service_id{"service_id"};
inline constexpr QLatin1StringView service_name{"service_name"};
inline constexpr QLatin1StringView appointment_date{"appointment_date"};
inline constexpr QLatin1StringView duration{"duration"};
inline constexpr QLatin1StringView buffer_time{"buffer_time"};
inline constexpr QLatin1StringView total_duration{"total_duration"};
inline constexpr QLatin1StringView status{"status"};
inline constexpr QLatin1StringView response_deadline{"response_deadline"};
inline constexpr QLatin1StringView market{"market"};
inline constexpr QLatin1StringView notes{"notes"};
inline constexpr QLatin1StringView private_note{"private_note"};
inline constexpr QLatin1StringView updated_at{"updated_at"};
// price
inline constexpr QLatin1StringView price{"price"};
inline constexpr QLatin1StringView price_pending{"price_pending"};
inline constexpr QLatin1StringView service_price_min{"service_price_min"};
inline constexpr QLatin1StringView service_price_max{"service_price_max"};
inline constexpr QLatin1StringView price_set_at{"price_set_at"};
inline constexpr QLatin1StringView original_price{"original_price"};
inline constexpr QLatin1StringView discount_percent{"discount_percent"};
inline constexpr QLatin1StringView manual_discount_type{"manual_discount_type"};
inline constexpr QLatin1StringView manual_discount_value{"manual_discount_value"};
inline constexpr QLatin1StringView manual_discount_applied_at{"manual_discount_applied_at"};
inline constexpr QLatin1StringView manual_discount_by{"manual_discount_by"};
inline constexpr QLatin1StringView is_loyalty_reward{"is_loyalty_reward"};
// deposit, cancellation, no-show and refund
inline constexpr QLatin1StringView prepayment_required{"prepayment_required"};
inline constexpr QLatin1StringView prepayment_amount{"prepayment_amount"};
inline constexpr QLatin1StringView prepayment_deadline{"prepayment_deadline"};
inline constexpr QLatin1StringView prepayment_status{"prepayment_status"};
inline constexpr QLatin1StringView prepayment_justificatif_url{"prepayment_justificatif_url"};
inline constexpr QLatin1StringView prepayment_rejection_note{"prepayment_rejection_note"};
inline constexpr QLatin1StringView prepayment_rejection_at{"prepayment_rejection_at"};
inline constexpr QLatin1StringView prepayment_refundable{"prepayment_refundable"};
inline constexpr QLatin1StringView sinpe_phone{"sinpe_phone"};
inline constexpr QLatin1StringView refund_status{"refund_status"};
inline constexpr QLatin1StringView cancelled_at{"cancelled_at"};
inline constexpr QLatin1StringView cancel_reason{"cancel_reason"};
inline constexpr QLatin1StringView cancellation_note{"cancellation_note"};
inline constexpr QLatin1StringView no_show_marked_at{"no_show_marked_at"};
// multi-session courses and repeated series
inline constexpr QLatin1StringView is_multi_session{"is_multi_session"};
inline constexpr QLatin1StringView session_number{"session_number"};
inline constexpr QLatin1StringView total_sessions{"total_sessions"};
inline constexpr QLatin1StringView series_id{"series_id"};
inline constexpr QLatin1StringView service_has_quantity_limit{"service_has_quantity_limit"};
inline constexpr QLatin1StringView next_session_invite_sent{"next_session_invite_sent"};
inline constexpr QLatin1StringView next_session_invite_sent_at{"next_session_invite_sent_at"};
inline constexpr QLatin1StringView next_session_price{"next_session_price"};
inline constexpr QLatin1StringView next_session_duration{"next_session_duration"};
inline constexpr QLatin1StringView next_session_note{"next_session_note"};
inline constexpr QLatin1StringView not_bookable_before{"not_bookable_before"};
inline constexpr QLatin1StringView recurring_group_id{"recurring_group_id"};
inline constexpr QLatin1StringView recurring_index{"recurring_index"};
inline constexpr QLatin1StringView recurring_total{"recurring_total"};
// salon details copied at creation
inline constexpr QLatin1StringView salon_name{"salon_name"};
inline constexpr QLatin1StringView professional_name{"professional_name"};
inline constexpr QLatin1StringView full_address{"full_address"};
inline constexpr QLatin1StringView gmaps_link{"gmaps_link"};
inline constexpr QLatin1StringView instagram{"instagram"};
inline constexpr QLatin1StringView facebook{"facebook"};
inline constexpr QLatin1StringView website{"website"};
inline constexpr QLatin1StringView salon_photo_url{"salon_photo_url"};
// client-side data, chat and change requests
inline constexpr QLatin1StringView questionnaire{"questionnaire"};
inline constexpr QLatin1StringView questionnaire_answers{"questionnaire_answers"};
inline constexpr QLatin1StringView sub_profile_name{"sub_profile_name"};
inline constexpr QLatin1StringView sub_profile_type{"sub_profile_type"};
inline constexpr QLatin1StringView sub_profile_pet_type{"sub_profile_pet_type"};
inline constexpr QLatin1StringView sub_profile_notes{"sub_profile_notes"};
inline constexpr QLatin1StringView has_review{"has_review"};
inline constexpr QLatin1StringView chat_client_write_enabled{"chat_client_write_enabled"};
inline constexpr QLatin1StringView chat_expires_at{"chat_expires_at"};
inline constexpr QLatin1StringView pending_change_request_id{"pending_change_request_id"};
} // namespace col

// Keys of the legacy row form that differ from the columns ("service" for `service_name`,
// "date" for `appointment_date`).
namespace legacy {
inline constexpr QLatin1StringView service{"service"};
inline constexpr QLatin1StringView date{"date"};
} // namespace legacy

// Keys inside a `questionnaire` entry.
namespace questionnaire_key {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView question{"question"};
} // namespace questionnaire_key

namespace status {
inline constexpr QLatin1StringView pending{"pending"}; // an invitation awaiting the client
inline constexpr QLatin1StringView confirmed{"confirmed"};
inline constexpr QLatin1StringView cancelled{"cancelled"};
inline constexpr QLatin1StringView no_show{"no_show"};
inline constexpr QLatin1StringView completed{"completed"}; // written outside
} // namespace status

namespace cancel_reason {
inline constexpr QLatin1StringView pro{"pro"};
inline constexpr QLatin1StringView client{"client"};
inline constexpr QLatin1StringView prepayment_not_submitted{"prepayment_not_submitted"};
inline constexpr QLatin1StringView prepayment_rejected{"prepayment_rejected"};
} // namespace cancel_reason

// A missing `prepayment_status` reads as "pending" (see prepaymentStatusOf).
namespace prepayment_status {
inline constexpr QLatin1StringView pending{"pending"};
inline constexpr QLatin1StringView submitted{"submitted"};
inline constexpr QLatin1StringView confirmed{"confirmed"};
inline constexpr QLatin1StringView rejected{"rejected"};
} // namespace prepayment_status

namespace refund_status {
inline constexpr QLatin1StringView pending{"pending"};
inline constexpr QLatin1StringView done{"done"};
} // namespace refund_status

namespace manual_discount_type {
inline constexpr QLatin1StringView percent{"percent"};
inline constexpr QLatin1StringView amount{"amount"};
} // namespace manual_discount_type

// `sub_profile_type`: "pet" is an animal; any other value is a child.
namespace sub_profile_type {
inline constexpr QLatin1StringView pet{"pet"};
} // namespace sub_profile_type

// Salon name and professional name written when the salon row has none.
inline constexpr QStringView defaultSalonName{u"Mon Salon"};
inline constexpr QStringView defaultProfessionalName{u"Professionnel"};
// Change channel of the urgent-prepayment watch: this prefix and the salon owner's id.
inline constexpr QLatin1StringView urgentPrepaymentsChannelPrefix{"urgent-prepayments-"};
// Change channel of the activity dashboard's live reload: this prefix and the salon owner's id.
inline constexpr QLatin1StringView dashboardChannelPrefix{"home_stats_appts_"};
} // namespace appointments

// Procedure: a deposit decision and the client's notice of it in one step. Answers one of the
// outcomes below; a retry with the same decision id finishes what a lost reply left.
namespace settle_deposit {
inline constexpr QLatin1StringView name{"settle_deposit"};
inline constexpr QLatin1StringView p_appointment_id{"p_appointment_id"};
inline constexpr QLatin1StringView p_step{"p_step"};
inline constexpr QLatin1StringView p_decision_id{"p_decision_id"};
inline constexpr QLatin1StringView p_note{"p_note"};
inline constexpr QLatin1StringView p_notice{"p_notice"};
namespace step {
inline constexpr QLatin1StringView validate{"validate"};
inline constexpr QLatin1StringView reject{"reject"};
inline constexpr QLatin1StringView refund{"refund"};
} // namespace step
namespace outcome {
inline constexpr QLatin1StringView done{"done"};
inline constexpr QLatin1StringView notice_failed{"notice_failed"};
inline constexpr QLatin1StringView already_settled{"already_settled"};
inline constexpr QLatin1StringView not_changed{"not_changed"};
} // namespace outcome
} // namespace settle_deposit

namespace booked_slots {
inline constexpr QLatin1StringView table{"booked_slots"};
namespace col {
inline constexpr QLatin1StringView id{"id"}; // the appointment's id
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView employee_id{"employee_id"};
inline constexpr QLatin1StringView service_id{"service_id"};
inline constexpr QLatin1StringView appointment_date{"appointment_date"};
inline constexpr QLatin1StringView total_duration{"total_duration"};
inline constexpr QLatin1StringView status{"status"};
} // namespace col
// Only "confirmed" rows block time; readers take only those.
namespace status {
inline constexpr QLatin1StringView confirmed{"confirmed"};
} // namespace status
} // namespace booked_slots

namespace slot_locks {
inline constexpr QLatin1StringView table{"slot_locks"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView employee_id{"employee_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView slot_start{"slot_start"};
inline constexpr QLatin1StringView expires_at{"expires_at"};
} // namespace col
// A claim lives this long after it is written.
inline constexpr int lifetimeMinutes = 3;

// Remote procedure: the expiry of the claim already held on a start, as ISO-8601 text or null.
namespace slot_lock_expiry {
inline constexpr QLatin1StringView name{"slot_lock_expiry"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView p_employee_id{"p_employee_id"}; // null when empty
inline constexpr QLatin1StringView p_slot_start{"p_slot_start"};   // UTC ISO-8601
} // namespace slot_lock_expiry
} // namespace slot_locks

namespace appointment_change_requests {
inline constexpr QLatin1StringView table{"appointment_change_requests"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView appointment_id{"appointment_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView salon_name{"salon_name"};
inline constexpr QLatin1StringView service_name{"service_name"};
inline constexpr QLatin1StringView original_date{"original_date"};
inline constexpr QLatin1StringView proposed_date{"proposed_date"};
inline constexpr QLatin1StringView proposed_service{"proposed_service"};
inline constexpr QLatin1StringView proposed_service_id{"proposed_service_id"};
inline constexpr QLatin1StringView proposed_duration{"proposed_duration"};
inline constexpr QLatin1StringView proposed_buffer_time{"proposed_buffer_time"};
inline constexpr QLatin1StringView proposed_price{"proposed_price"};
inline constexpr QLatin1StringView proposed_price_pending{"proposed_price_pending"};
inline constexpr QLatin1StringView proposed_price_min{"proposed_price_min"};
inline constexpr QLatin1StringView proposed_price_max{"proposed_price_max"};
inline constexpr QLatin1StringView status{"status"};
inline constexpr QLatin1StringView cancelled_at{"cancelled_at"};
} // namespace col
namespace status {
inline constexpr QLatin1StringView pending{"pending"};
inline constexpr QLatin1StringView cancelled{"cancelled"};
} // namespace status
} // namespace appointment_change_requests

namespace unavailabilities {
inline constexpr QLatin1StringView table{"unavailabilities"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView pro_id{"pro_id"}; // whose planning the rule belongs to
inline constexpr QLatin1StringView type{"type"};
inline constexpr QLatin1StringView scope{"scope"};
inline constexpr QLatin1StringView days{"days"}; // weekday keys of a recurring rule
inline constexpr QLatin1StringView full_day{"full_day"};
inline constexpr QLatin1StringView start_time{"start_time"}; // "HH:mm"
inline constexpr QLatin1StringView end_time{"end_time"};     // "HH:mm"
inline constexpr QLatin1StringView start_date{"start_date"}; // "yyyy-MM-dd"
inline constexpr QLatin1StringView end_date{"end_date"};     // "yyyy-MM-dd"; missing: start_date
inline constexpr QLatin1StringView created_at{"created_at"};
} // namespace col
namespace type {
inline constexpr QLatin1StringView punctual{"punctual"};   // between two dates
inline constexpr QLatin1StringView recurring{"recurring"}; // on weekdays
} // namespace type
namespace scope {
inline constexpr QLatin1StringView shop{"shop"};         // the whole salon
inline constexpr QLatin1StringView personal{"personal"}; // one person's planning
} // namespace scope
} // namespace unavailabilities

} // namespace brisq::shared::tables
