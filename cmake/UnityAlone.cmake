# Sources that cannot share a unity batch (cmake/ProjectSettings.cmake): each defines, in its
# anonymous namespace, a name that another file of its target defines too (a style alias
# `s`, a `kExtent`, a test's `day()` helper...). They compile alone. Renaming such a helper
# to something that says what it is lets its file leave this list.
if(NOT BRISQ_UNITY)
  return()
endif()

function(brisq_compile_alone target)
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

brisq_compile_alone(App
  apps/pro/screens/appointment_card/CancelDialog.cpp
  apps/pro/screens/appointment_card/CardActionSupport.cpp
  apps/pro/screens/appointment_card/CardInfoRow.cpp
  apps/pro/screens/appointment_card/DepositSection.cpp
  apps/pro/screens/appointment_card/DiscountSection.cpp
  apps/pro/screens/appointment_card/DiscountSheet.cpp
  apps/pro/screens/appointment_card/NextSessionInviteSheet.cpp
  apps/pro/screens/appointment_card/PriceSection.cpp
  apps/pro/widgets/common/ProofImage.cpp
  apps/pro/screens/appointment_card/SessionList.cpp
  apps/pro/screens/appointment_sheet/ClientResults.cpp
  apps/pro/screens/appointment_sheet/EditAppointmentSheet.cpp
  apps/pro/screens/appointment_sheet/SheetParts.cpp
  apps/pro/screens/availability/UnavailabilitySheet.cpp
  apps/pro/screens/calendar/AgendaDayList.cpp
  apps/pro/screens/calendar/AgendaDesktopView.cpp
  apps/pro/screens/dashboard/ActivityScreen.cpp
  apps/pro/screens/calendar/AgendaDetailPanel.cpp
  apps/pro/screens/calendar/AgendaFilterRow.cpp
  apps/pro/screens/calendar/AgendaLegend.cpp
  apps/pro/screens/clients/ClientDirectoryList.cpp
  apps/pro/screens/clients/ClientDirectoryScreen.cpp
  apps/pro/screens/clients/NewClientsScreen.cpp
  apps/pro/screens/clients/SegmentSheet.cpp
  apps/pro/screens/dashboard/DashboardPlaceholder.cpp
  apps/pro/screens/deposits/UrgentPrepaymentCard.cpp
  apps/pro/screens/loyalty/LoyaltyManagementWidget.cpp
  apps/pro/screens/loyalty/LoyaltySettingsScreen.cpp
  apps/pro/screens/loyalty/PointsList.cpp
  apps/pro/screens/profile/BookingHorizonSheet.cpp
  apps/pro/screens/profile/BrandColoursSection.cpp
  apps/pro/screens/profile/BrandSwatches.cpp
  apps/pro/screens/profile/ChangePasswordDialog.cpp
  apps/pro/screens/profile/DesktopServicesTable.cpp
  apps/pro/screens/profile/PhotoUploader.cpp
  apps/pro/screens/profile/ProfileDesktopPage.cpp
  apps/pro/screens/profile/ProfileHeaderParts.cpp
  apps/pro/screens/profile/ProfileTab.cpp
  apps/pro/screens/profile/SettingRow.cpp
  apps/pro/screens/reviews/ReviewsSummaryScreen.cpp
  apps/pro/screens/segments/ReactivationSettingsScreen.cpp
  apps/pro/screens/segments/SegmentParts.cpp
  apps/pro/screens/services/ServicesSection.cpp
  apps/pro/screens/sharing/ShareCustomizationSheet.cpp
  apps/pro/screens/splash/SplashRetryView.cpp
  apps/pro/screens/staff/EditStaffSheet.cpp
  apps/pro/screens/staff/StaffScreen.cpp
  apps/pro/screens/stats/OccupationDetailScreen.cpp
  apps/pro/screens/stats/PanierMoyenDetailScreen.cpp
  apps/pro/screens/stats/RevenueDetailScreen.cpp
  apps/pro/screens/stats/StatsSections.cpp
  apps/pro/screens/stats/TopRankingScreen.cpp
  apps/pro/screens/today/CancelledAppointmentsScreen.cpp
  apps/pro/screens/today/PeriodAppointmentsScreen.cpp
  apps/pro/screens/today/TodayParts.cpp
  apps/pro/screens/today/TodayScreen.cpp
  apps/pro/widgets/duruvav/GlobalSearchRow.cpp)

brisq_compile_alone(BackendTestSupport
  tests/support/TemplateDatabase.cpp)

brisq_compile_alone(GalleryScenes
  tools/gallery/scenes/AppointmentSheetScenes.cpp
  tools/gallery/scenes/AvailabilityScenes.cpp
  tools/gallery/scenes/ClientRecordScenes.cpp
  tools/gallery/scenes/ClientSegmentScenes.cpp
  tools/gallery/scenes/KitScenes.cpp
  tools/gallery/scenes/LoyaltyProgrammeScenes.cpp
  tools/gallery/scenes/ServiceScenes.cpp
  tools/gallery/scenes/ShellScenes.cpp
  tools/gallery/scenes/StaffScenes.cpp
  tools/gallery/scenes/StatsScenes.cpp
  tools/gallery/scenes/TodayScenes.cpp
  tools/gallery/scenes/WidgetScenes.cpp)

brisq_compile_alone(LocalBackend
  platform/local_backend/LocalBackendLauncher.cpp)

brisq_compile_alone(SharedLib
  shared_lib/booking/AppointmentDetails.cpp
  shared_lib/booking/NewAppointmentRules.cpp
  shared_lib/chat/ChatMessage.cpp
  shared_lib/config/MarketTime.cpp
  shared_lib/profile/ProfilePhotos.cpp
  shared_lib/stats/DetailBuckets.cpp)

brisq_compile_alone(test_booking_arithmetic
  tests/shared_lib/booking/AppointmentSheetRulesTest.cpp)

brisq_compile_alone(test_platform_ui
  tests/platform/ui/LayersTest.cpp
  tests/platform/ui/NavigatorTest.cpp)

brisq_compile_alone(test_schema
  tests/backend/schema/MaintenanceTest.cpp)

brisq_compile_alone(test_schema_rules
  tests/backend/schema/BookingRefusalsTest.cpp
  tests/backend/schema/ChatLimitsTest.cpp
  tests/backend/schema/StorageRulesTest.cpp)

brisq_compile_alone(test_screen_appointment_card
  tests/apps/pro/screens/appointment_card/CardActionRulesTest.cpp)

brisq_compile_alone(test_screen_calendar
  tests/apps/pro/screens/calendar/CalendarScreenTest.cpp)

brisq_compile_alone(test_shared_core
  tests/shared_lib/core/MarketConfigTest.cpp)

brisq_compile_alone(test_shared_services
  tests/shared_lib/services/ClientNotificationTest.cpp)

brisq_compile_alone(test_shared_stats
  tests/shared_lib/stats/DetailBucketsTest.cpp)
