/*
 * Gathers every feature family's walkable text table into one list, so a test can go through all
 * families and, in each, all texts in both languages. Each entry pairs a family label with the
 * span returned by that family's own catalogueTexts function. The label is only a string and need
 * not match the namespace it comes from: "loyaltyProgramme" is filled from loyalty:: and "loyalty"
 * from loyaltytext::.
 */
#include "apps/pro/l10n/TextCatalogue.h"

#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/calendar/AgendaTexts.h"
#include "apps/pro/l10n/chat/CardChatTexts.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/dashboard/DashboardTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/l10n/home/HomeTexts.h"
#include "apps/pro/l10n/login/LoginTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyTexts.h"
#include "apps/pro/l10n/market/MarketTexts.h"
#include "apps/pro/l10n/notifications/NotificationTexts.h"
#include "apps/pro/l10n/onboarding/OnboardingTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/l10n/reviews/ReviewTexts.h"
#include "apps/pro/l10n/segments/SegmentTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/l10n/sharing/ShareCardTexts.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/l10n/signup/SignupTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/l10n/tour/TourTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"

namespace brisq::app {

// Returns a view over a function-local static array, so the families are built once, on the first
// call, and the span stays valid for the rest of the program. Each family span in turn points at
// that family's own static table, so no entry refers to a temporary.
std::span<const CatalogueFamily> textCatalogue()
{
    // The order here is the order a walker meets the families. Nothing checks that labels are
    // unique, so a repeated label would simply appear twice.
    static const CatalogueFamily families[] = {
        {"common", common::catalogueTexts()},
        {"deposits", deposits::catalogueTexts()},
        {"relation", relation::catalogueTexts()},
        {"today", todaytext::catalogueTexts()},
        {"availability", availability::catalogueTexts()},
        {"services", services::catalogueTexts()},
        {"clientRecord", clients::recordCatalogueTexts()},
        {"clientDirectory", clients::directoryCatalogueTexts()},
        {"profile", profile::catalogueTexts()},
        {"segments", segments::catalogueTexts()},
        {"appointment_sheet", appointment_sheet::catalogueTexts()},
        {"loyaltyProgramme", loyalty::catalogueTexts()},
        {"loyalty", loyaltytext::catalogueTexts()},
        {"staff", staff::catalogueTexts()},
        {"dashboard", dashtext::catalogueTexts()},
        {"cardChat", brisq::app::cardChatCatalogueTexts()},
        {"shareSheet", share_sheet_text::catalogueTexts()},
        {"shareCard", share_text::catalogueTexts()},
        {"appointmentCard", cardtext::catalogueTexts()},
        {"stats", statstext::catalogueTexts()},
        {"tour", tourtext::catalogueTexts()},
        {"login", logintext::catalogueTexts()},
        {"agenda", agendatext::catalogueTexts()},
        {"signup", signuptext::catalogueTexts()},
        {"widgets", widgettext::catalogueTexts()},
        {"notifications", notificationtext::catalogueTexts()},
        {"home", hometext::catalogueTexts()},
        {"market", markettext::catalogueTexts()},
        {"onboarding", onboardingtext::catalogueTexts()},
        {"reviews", reviewtext::catalogueTexts()},
    };
    // The array converts to a span whose size is the number of entries above.
    return families;
}

} // namespace brisq::app
