/*
 * Groups the backend's names by table or procedure: a namespace per table holds `table`, a `col`
 * namespace of column names and namespaces of the texts a column may hold. Procedure namespaces
 * hold `name` and their parameter names. Every value is an inline constexpr view of a string
 * literal. Each constant therefore has one definition across all translation units, points to
 * static storage and can never dangle. Nothing links these texts to the backend when compiling. A
 * renamed column or value must be changed here by hand, and all users then pick up the change.
 */
#pragma once

// Names of the account, chat and notification tables, the account metadata keys, the remote
// procedures, the storage buckets and the values their text columns take. Same spelling
// rules as BookingTables.h.
#include <QLatin1StringView>

namespace brisq::shared::tables {

namespace professionals {
// Each table's names sit in their own namespace. The same text, such as "id", is defined again in
// each table, so code that names the table's namespace always gets that table's column.
inline constexpr QLatin1StringView table{"professionals"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView salon_id{"salon_id"};
inline constexpr QLatin1StringView role{"role"};
inline constexpr QLatin1StringView active{"active"};
inline constexpr QLatin1StringView archived{"archived"};
inline constexpr QLatin1StringView archived_at{"archived_at"};
inline constexpr QLatin1StringView archived_by{"archived_by"};
inline constexpr QLatin1StringView reservable{"reservable"};
inline constexpr QLatin1StringView is_bookable{"is_bookable"};
inline constexpr QLatin1StringView onboarding_completed{"onboarding_completed"};
inline constexpr QLatin1StringView first_name{"first_name"};
inline constexpr QLatin1StringView last_name{"last_name"};
inline constexpr QLatin1StringView full_name{"full_name"};
inline constexpr QLatin1StringView business_name{"business_name"};
// private: readable only through pro_private_fields
inline constexpr QLatin1StringView email{"email"};
inline constexpr QLatin1StringView cedula{"cedula"};
inline constexpr QLatin1StringView personal_phone{"personal_phone"};
inline constexpr QLatin1StringView phone{"phone"};
// Spelled like the province, canton and district keys in auth_metadata, but defined apart.
// Changing one leaves the other as it was.
inline constexpr QLatin1StringView province{"province"};
inline constexpr QLatin1StringView canton{"canton"};
inline constexpr QLatin1StringView district{"district"};
inline constexpr QLatin1StringView full_address{"full_address"};
inline constexpr QLatin1StringView google_maps_link{"google_maps_link"};
inline constexpr QLatin1StringView latitude{"latitude"};
inline constexpr QLatin1StringView longitude{"longitude"};
inline constexpr QLatin1StringView categories{"categories"};
inline constexpr QLatin1StringView subcategories{"subcategories"};
inline constexpr QLatin1StringView search_tokens{"search_tokens"};
inline constexpr QLatin1StringView accepts_pets{"accepts_pets"};
// Same text as geo_regions::col::market and auth_metadata::market, each a separate constant.
inline constexpr QLatin1StringView market{"market"};
inline constexpr QLatin1StringView opening_hours{"opening_hours"};
inline constexpr QLatin1StringView max_advance_booking_date{"max_advance_booking_date"};
inline constexpr QLatin1StringView service_group_order{"service_group_order"};
inline constexpr QLatin1StringView featured_service_id{"featured_service_id"};
inline constexpr QLatin1StringView tagline{"tagline"};
inline constexpr QLatin1StringView description{"description"};
inline constexpr QLatin1StringView instagram{"instagram"};
inline constexpr QLatin1StringView facebook{"facebook"};
inline constexpr QLatin1StringView tiktok{"tiktok"};
inline constexpr QLatin1StringView website{"website"};
inline constexpr QLatin1StringView whatsapp{"whatsapp"};
inline constexpr QLatin1StringView personal_bio{"personal_bio"};
inline constexpr QLatin1StringView personal_instagram{"personal_instagram"};
inline constexpr QLatin1StringView personal_facebook{"personal_facebook"};
inline constexpr QLatin1StringView personal_website{"personal_website"};
inline constexpr QLatin1StringView personal_whatsapp{"personal_whatsapp"};
inline constexpr QLatin1StringView photo_url{"photo_url"};
inline constexpr QLatin1StringView profile_photo_url{"profile_photo_url"};
inline constexpr QLatin1StringView personal_photo_url{"personal_photo_url"};
inline constexpr QLatin1StringView gallery_images{"gallery_images"};
inline constexpr QLatin1StringView brand_accent_color{"brand_accent_color"};
inline constexpr QLatin1StringView brand_dark_accent_color{"brand_dark_accent_color"};
inline constexpr QLatin1StringView brand_ambiance{"brand_ambiance"};
inline constexpr QLatin1StringView default_share_options{"default_share_options"};
inline constexpr QLatin1StringView share_style_presets{"share_style_presets"};
inline constexpr QLatin1StringView rating{"rating"};
inline constexpr QLatin1StringView review_count{"review_count"};
} // namespace col

// A missing role reads as "employee" (see professionalRoleOf).
namespace role {
inline constexpr QLatin1StringView owner{"owner"};
inline constexpr QLatin1StringView employee{"employee"};
inline constexpr QLatin1StringView collaborator{"collaborator"};
} // namespace role

namespace brand_ambiance {
// The only brand_ambiance texts named here. No default is defined for a missing value.
inline constexpr QLatin1StringView creme{"creme"};
inline constexpr QLatin1StringView ivoire{"ivoire"};
inline constexpr QLatin1StringView sable{"sable"};
inline constexpr QLatin1StringView encre{"encre"};
} // namespace brand_ambiance

// A count, not a column name, kept beside the column it bounds. Nothing in this header enforces
// it.
inline constexpr int maxGalleryImages = 10;
} // namespace professionals

namespace messages {
inline constexpr QLatin1StringView table{"messages"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView appointment_id{"appointment_id"};
inline constexpr QLatin1StringView sender_id{"sender_id"};
// Its texts are in sender_role below, one for each side of the chat.
inline constexpr QLatin1StringView sender_role{"sender_role"};
inline constexpr QLatin1StringView body{"body"};
inline constexpr QLatin1StringView image_path{"image_path"};
inline constexpr QLatin1StringView created_at{"created_at"};
inline constexpr QLatin1StringView read_at{"read_at"};
} // namespace col
namespace sender_role {
inline constexpr QLatin1StringView pro{"pro"};
inline constexpr QLatin1StringView client{"client"};
} // namespace sender_role
// Change channel of the agenda's chat badges: this prefix and a number per screen.
inline constexpr QLatin1StringView chatBadgesChannelPrefix{"chat-badges-"};
} // namespace messages

namespace message_reports {
inline constexpr QLatin1StringView table{"message_reports"};
namespace col {
inline constexpr QLatin1StringView message_id{"message_id"};
inline constexpr QLatin1StringView reporter_id{"reporter_id"};
inline constexpr QLatin1StringView reason{"reason"};
} // namespace col
// Both column names joined by a comma with no space. It is written out rather than built from
// col::message_id and col::reporter_id, so renaming either column means editing this text too.
inline constexpr QLatin1StringView onConflict{"message_id,reporter_id"};
} // namespace message_reports

namespace client_notifications {
inline constexpr QLatin1StringView table{"client_notifications"};
namespace col {
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView type{"type"};
inline constexpr QLatin1StringView appointment_id{"appointment_id"};
inline constexpr QLatin1StringView read{"read"};
// Of the two notification tables, only this one has a resolved column. The read column exists in
// both.
inline constexpr QLatin1StringView resolved{"resolved"};
inline constexpr QLatin1StringView data{"data"};
} // namespace col
namespace type {
inline constexpr QLatin1StringView prepayment_validated{"prepayment_validated"};
// Same text as appointments::cancel_reason::prepayment_rejected, but a separate constant, so a
// change to one does not reach the other.
inline constexpr QLatin1StringView prepayment_rejected{"prepayment_rejected"};
inline constexpr QLatin1StringView prepayment_refunded{"prepayment_refunded"};
inline constexpr QLatin1StringView prepayment_refund_due{"prepayment_refund_due"};
inline constexpr QLatin1StringView discount_applied{"discount_applied"};
inline constexpr QLatin1StringView price_set{"price_set"};
inline constexpr QLatin1StringView appointment_cancelled_by_pro{"appointment_cancelled_by_pro"};
inline constexpr QLatin1StringView next_session_invite{"next_session_invite"};
inline constexpr QLatin1StringView reschedule_request{"reschedule_request"};
inline constexpr QLatin1StringView appointment_reassigned{"appointment_reassigned"};
} // namespace type
} // namespace client_notifications

namespace pro_notifications {
inline constexpr QLatin1StringView table{"pro_notifications"};
namespace col {
// Unlike client_notifications, rows here are named with id, employee_id and created_at, and there
// is no client_id or resolved column.
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView employee_id{"employee_id"};
inline constexpr QLatin1StringView appointment_id{"appointment_id"};
inline constexpr QLatin1StringView type{"type"};
inline constexpr QLatin1StringView data{"data"};
inline constexpr QLatin1StringView read{"read"};
inline constexpr QLatin1StringView created_at{"created_at"};
} // namespace col
namespace type {
inline constexpr QLatin1StringView new_appointment{"new_appointment"};
// Broken over two lines only for width. The text is one word with underscores.
inline constexpr QLatin1StringView appointment_cancelled_by_client{
    "appointment_cancelled_by_client"};
inline constexpr QLatin1StringView appointment_rescheduled_by_client{
    "appointment_rescheduled_by_client"};
inline constexpr QLatin1StringView appointment_proposal_response{"appointment_proposal_response"};
inline constexpr QLatin1StringView appointment_proposal_expired{"appointment_proposal_expired"};
inline constexpr QLatin1StringView reschedule_request_response{"reschedule_request_response"};
inline constexpr QLatin1StringView client_birthday_appointment{"client_birthday_appointment"};
inline constexpr QLatin1StringView message_from_client{"message_from_client"};
inline constexpr QLatin1StringView new_review{"new_review"};
inline constexpr QLatin1StringView prepayment_submitted{"prepayment_submitted"};
inline constexpr QLatin1StringView prepayment_auto_cancelled{"prepayment_auto_cancelled"};
} // namespace type
// Keys read from `data`.
namespace data_key {
// These keys are camelCase, while the columns are snake_case. A data key is therefore never
// interchangeable with a col entry of similar meaning: appointmentId is not col::appointment_id.
inline constexpr QLatin1StringView appointmentId{"appointmentId"};
inline constexpr QLatin1StringView clientId{"clientId"};
inline constexpr QLatin1StringView clientName{"clientName"};
inline constexpr QLatin1StringView serviceName{"serviceName"};
// Both service and serviceName are kept as keys. The text "service" is also
// reviews::legacy::service.
inline constexpr QLatin1StringView service{"service"};
inline constexpr QLatin1StringView date{"date"};
inline constexpr QLatin1StringView notes{"notes"};
inline constexpr QLatin1StringView preview{"preview"};
inline constexpr QLatin1StringView message{"message"};
inline constexpr QLatin1StringView body{"body"};
inline constexpr QLatin1StringView rating{"rating"};
inline constexpr QLatin1StringView reason{"reason"};
inline constexpr QLatin1StringView accepted{"accepted"};
inline constexpr QLatin1StringView resolution{"resolution"};
inline constexpr QLatin1StringView proposedDate{"proposedDate"};
inline constexpr QLatin1StringView proposedService{"proposedService"};
inline constexpr QLatin1StringView isLoyaltyReward{"isLoyaltyReward"};
} // namespace data_key
} // namespace pro_notifications

namespace fcm_tokens {
inline constexpr QLatin1StringView table{"fcm_tokens"};
namespace col {
inline constexpr QLatin1StringView user_id{"user_id"};
inline constexpr QLatin1StringView token{"token"};
inline constexpr QLatin1StringView platform{"platform"};
inline constexpr QLatin1StringView locale{"locale"};
inline constexpr QLatin1StringView app{"app"};
inline constexpr QLatin1StringView updated_at{"updated_at"};
} // namespace col
// Same comma form as message_reports::onConflict. It must follow col::user_id and col::token by
// hand.
inline constexpr QLatin1StringView onConflict{"user_id,token"};
// Fixed texts paired by name with col::platform and col::app. Being constants, they are the same
// for every caller in this program.
inline constexpr QLatin1StringView platformValue{"macos"};
inline constexpr QLatin1StringView appValue{"pro"};
} // namespace fcm_tokens

namespace geo_regions {
// RegionTree::fromRows reads level1, level2 and level3 from each row through these keys. A row
// without a key reads as empty text there. The market and id columns are not read by it.
inline constexpr QLatin1StringView table{"geo_regions"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView market{"market"};
// An empty level1 value makes RegionTree::add skip the whole row.
inline constexpr QLatin1StringView level1{"level1"};
inline constexpr QLatin1StringView level2{"level2"};
inline constexpr QLatin1StringView level3{"level3"};
} // namespace col
} // namespace geo_regions

namespace reviews {
inline constexpr QLatin1StringView table{"reviews"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView employee_id{"employee_id"};
inline constexpr QLatin1StringView appointment_id{"appointment_id"};
inline constexpr QLatin1StringView created_at{"created_at"};
inline constexpr QLatin1StringView rating{"rating"};
// Four separate score columns stored beside the overall rating column.
inline constexpr QLatin1StringView accueil{"accueil"};
inline constexpr QLatin1StringView proprete{"proprete"};
inline constexpr QLatin1StringView cadre{"cadre"};
inline constexpr QLatin1StringView qualite{"qualite"};
inline constexpr QLatin1StringView comment{"comment"};
inline constexpr QLatin1StringView service_name{"service_name"};
inline constexpr QLatin1StringView professional_name{"professional_name"};
} // namespace col
// Legacy key for `service_name`.
namespace legacy {
// Same text as appointments::legacy::service, each a separate constant.
inline constexpr QLatin1StringView service{"service"};
} // namespace legacy
} // namespace reviews

namespace loyalty {
inline constexpr QLatin1StringView table{"loyalty"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
// Stored per pair of pro_id and client_id columns, beside rewards_claimed and last_visit.
inline constexpr QLatin1StringView visit_count{"visit_count"};
inline constexpr QLatin1StringView rewards_claimed{"rewards_claimed"};
inline constexpr QLatin1StringView last_visit{"last_visit"};
} // namespace col
} // namespace loyalty

namespace loyalty_claims {
inline constexpr QLatin1StringView table{"loyalty_claims"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView reward_type{"reward_type"};
inline constexpr QLatin1StringView service_price{"service_price"};
inline constexpr QLatin1StringView claimed_at{"claimed_at"};
} // namespace col
// "free_service" is a free service; any other value is a discount.
namespace reward_type {
inline constexpr QLatin1StringView free_service{"free_service"};
} // namespace reward_type
} // namespace loyalty_claims

// Keys of the account metadata written at sign-up; afterwards only first_name and market
// change.
namespace auth_metadata {
// role here is a metadata key, not the professionals::col::role column, though both read "role".
inline constexpr QLatin1StringView account_type{"account_type"};
inline constexpr QLatin1StringView role{"role"};
inline constexpr QLatin1StringView first_name{"first_name"};
inline constexpr QLatin1StringView last_name{"last_name"};
inline constexpr QLatin1StringView full_name{"full_name"};
inline constexpr QLatin1StringView business_name{"business_name"};
inline constexpr QLatin1StringView phone{"phone"};
inline constexpr QLatin1StringView cedula{"cedula"};
inline constexpr QLatin1StringView province{"province"};
inline constexpr QLatin1StringView canton{"canton"};
inline constexpr QLatin1StringView district{"district"};
inline constexpr QLatin1StringView full_address{"full_address"};
inline constexpr QLatin1StringView google_maps_link{"google_maps_link"};
inline constexpr QLatin1StringView categories{"categories"};
inline constexpr QLatin1StringView search_tokens{"search_tokens"};
inline constexpr QLatin1StringView market{"market"};
inline constexpr QLatin1StringView accepts_pets{"accepts_pets"};
inline constexpr QLatin1StringView latitude{"latitude"};
inline constexpr QLatin1StringView longitude{"longitude"};
// The salon's links, only when given.
inline constexpr QLatin1StringView instagram{"instagram"};
inline constexpr QLatin1StringView tiktok{"tiktok"};
inline constexpr QLatin1StringView facebook{"facebook"};
inline constexpr QLatin1StringView website{"website"};
} // namespace auth_metadata

// Remote procedures other than the slot lock's.
namespace pro_private_fields {
// The procedure's single parameter name, p_ids. The professionals columns marked private are read
// through this procedure.
inline constexpr QLatin1StringView name{"pro_private_fields"};
inline constexpr QLatin1StringView p_ids{"p_ids"};
} // namespace pro_private_fields

namespace search_clients {
inline constexpr QLatin1StringView name{"search_clients"};
inline constexpr QLatin1StringView p_query{"p_query"};
// Counted on the trimmed text. Example: "  ab " trims to "ab", length 2, which is below 3.
inline constexpr int minQueryLength = 3; // of the trimmed text
// A number of seconds, not milliseconds.
inline constexpr int timeoutSeconds = 10;
// The columns of a found client (its camelCase alias is accepted for `full_name`).
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView full_name{"full_name"};
} // namespace col
} // namespace search_clients

// The private notes of the salon's appointments: rows of `id` and `private_note`.
namespace appointment_private_notes {
inline constexpr QLatin1StringView name{"appointment_private_notes"};
// Same text as pro_private_fields::p_ids, but a separate constant, so one procedure's parameter
// can be renamed alone.
inline constexpr QLatin1StringView p_ids{"p_ids"};
} // namespace appointment_private_notes

namespace count_clients_to_reactivate {
inline constexpr QLatin1StringView name{"count_clients_to_reactivate"};
// The procedure's single parameter name here.
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
} // namespace count_clients_to_reactivate

// Storage buckets and, for the private ones, how long their signed links stay valid.
namespace buckets {
// Only the two buckets marked public have no link lifetime. The two private ones each have one
// below.
inline constexpr QLatin1StringView professional_photos{"professional_photos"}; // public
inline constexpr QLatin1StringView gallery{"gallery"};                         // public
inline constexpr QLatin1StringView prepayment_justificatifs{"prepayment_justificatifs"};
inline constexpr QLatin1StringView appointment_media{"appointment_media"};
// 31,536,000 = 365 × 86,400, one 365-day year in seconds. This is well under the int maximum of
// 2,147,483,647.
inline constexpr int prepaymentJustificatifLinkSeconds = 31'536'000;
// 3,600 seconds is one hour.
inline constexpr int appointmentMediaLinkSeconds = 3'600;
} // namespace buckets

} // namespace brisq::shared::tables
