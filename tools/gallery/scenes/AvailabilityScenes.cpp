// The availability sheets over a backdrop: the owner's opening hours with Monday expanded
// (a break) and the weekend closed, and what a staff member is shown instead; the owner's
// unavailability rules for the salon (recurring) and for their planning (punctual), and the
// custom recurring dialog.
#include "apps/pro/screens/availability/OpeningHoursSheet.h"
#include "apps/pro/screens/availability/RuleDialog.h"
#include "apps/pro/screens/availability/UnavailabilitySheet.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QJsonDocument>

using namespace brisq;
using app::availability::OpeningHoursSheet;
using app::availability::UnavailabilitySheet;

namespace {

// The second id is always "gallery-owner". The fourth is "gallery-owner" for the owner and
// "gallery-staff" otherwise, so a staff role never matches the salon's id.
shared::RoleInfo galleryRole(bool owner)
{
    return {owner, QStringLiteral("gallery-owner"),
            owner ? QStringLiteral("owner") : QStringLiteral("employee"),
            owner ? QStringLiteral("gallery-owner") : QStringLiteral("gallery-staff")};
}

// Parses a JSON week into a variant map and converts it with weekFromMap. Monday has one break
// from 12:30 to 14:00. Saturday keeps its hours while closed is true, so the closed flag is set
// independently of the open and close times.
QCoro::Task<OpeningHoursSheet::Loaded> galleryWeek(bool owner)
{
    const QVariant stored = QJsonDocument::fromJson(R"({
        "monday": {"open": "09:00", "close": "18:00", "closed": false,
                   "breaks": [{"start": "12:30", "end": "14:00"}]},
        "tuesday": {"open": "09:00", "close": "18:00", "closed": false},
        "wednesday": {"open": "10:00", "close": "19:00", "closed": false},
        "thursday": {"open": "09:00", "close": "18:00", "closed": false},
        "friday": {"open": "09:00", "close": "20:00", "closed": false},
        "saturday": {"open": "09:00", "close": "13:00", "closed": true},
        "sunday": {"open": "09:00", "close": "18:00", "closed": true}})")
                                .toVariant();
    OpeningHoursSheet::Loaded loaded;
    loaded.role = galleryRole(owner);
    loaded.week = shared::weekFromMap(stored);
    co_return loaded;
}

// Marks the opening-hours tour as seen before the sheet opens. The loader lambda captures owner by
// value and returns a fresh galleryWeek task.
void openingHours(QWidget *window, bool owner)
{
    app::TourProgress::markTourSeen(QString(app::ScreenTours::openingHours));
    gallery::backdropPage(window);
    OpeningHoursSheet *sheet =
        OpeningHoursSheet::open(window, [owner] { return galleryWeek(owner); });
    // Expands the row at index 0 right after opening.
    sheet->setExpanded(0, true);
}

// Pairs an owner role with two employees, each given as an id and a fullName.
QCoro::Task<UnavailabilitySheet::Setup> gallerySetup()
{
    UnavailabilitySheet::Setup setup;
    setup.role = galleryRole(true);
    setup.employees = {QVariantMap{{"id", "emp-1"}, {"fullName", "Fanta Traoré"}},
                       QVariantMap{{"id", "emp-2"}, {"fullName", "Koffi Yao"}}};
    co_return setup;
}

// Punctual rules ignore the target and come back as two. The first is full-day from day to day+6
// inclusive, seven days in all. The second runs 13:00–18:00 on day+20, which is 32 days from
// today. Recurring rules exist only for the salon.
QCoro::Task<QVariantList> galleryRules(shared::RoleInfo, shared::UnavailabilityTarget target,
                                       shared::RuleKind kind)
{
    const QDate day = QDate::currentDate().addDays(12);
    if (kind == shared::RuleKind::Punctual) {
        co_return QVariantList{QVariantMap{{"id", "p1"},
                                           {"type", "punctual"},
                                           {"fullDay", true},
                                           {"startDate", day.toString(Qt::ISODate)},
                                           {"endDate", day.addDays(6).toString(Qt::ISODate)}},
                               QVariantMap{{"id", "p2"},
                                           {"type", "punctual"},
                                           {"fullDay", false},
                                           {"startDate", day.addDays(20).toString(Qt::ISODate)},
                                           {"endDate", day.addDays(20).toString(Qt::ISODate)},
                                           {"startTime", "13:00"},
                                           {"endTime", "18:00"}}};
    }
    // Any other target, such as an employee's planning, gets an empty recurring list.
    if (target.kind() != shared::UnavailabilityTarget::Kind::Salon)
        co_return QVariantList();
    // The salon is closed all day at weekends, and from 12:00 to 14:00 on Wednesdays.
    co_return QVariantList{QVariantMap{{"id", "r1"},
                                       {"type", "recurring"},
                                       {"scope", "shop"},
                                       {"fullDay", true},
                                       {"days", QStringList{"saturday", "sunday"}}},
                           QVariantMap{{"id", "r2"},
                                       {"type", "recurring"},
                                       {"scope", "shop"},
                                       {"fullDay", false},
                                       {"days", QStringList{"wednesday"}},
                                       {"startTime", "12:00"},
                                       {"endTime", "14:00"}}};
}

// Marks the unavailability tour as seen, lays the backdrop, then opens the sheet with the setup
// and rules coroutines. The sheet is returned so salonRules can steer it.
UnavailabilitySheet *unavailability(QWidget *window)
{
    app::TourProgress::markTourSeen(QString(app::ScreenTours::unavailability));
    gallery::backdropPage(window);
    return UnavailabilitySheet::open(window, {&gallerySetup, &galleryRules});
}

// Picks the salon target before the recurring tab, so the tab lists r1 and r2 from galleryRules.
void salonRules(QWidget *window)
{
    UnavailabilitySheet *sheet = unavailability(window);
    sheet->selectTarget(shared::UnavailabilityTarget::salon());
    sheet->selectTab(UnavailabilitySheet::Tab::Recurring);
}

// The save callback always completes with false.
void customRecurring(QWidget *window)
{
    gallery::backdropPage(window);
    auto *dialog = new app::availability::RuleDialog(
        true, QStringLiteral("Fanta Traoré"),
        [](shared::RuleDraft) -> QCoro::Task<bool> { co_return false; });
    (void)ui::Presenter(window).showSheet(dialog);
    // The full-day switch is clicked once after the dialog is shown, so it appears toggled from
    // its initial state.
    dialog->fullDaySwitch()->click();
}

} // namespace

// The plain "unavailability" scene opens the sheet as it starts, with no target or tab chosen.
BRISQ_GALLERY_SCREEN(unavailabilityPunctual, "unavailability", unavailability);
BRISQ_GALLERY_SCREEN(unavailabilitySalon, "unavailability-salon", salonRules);
BRISQ_GALLERY_SCREEN(unavailabilityCustom, "unavailability-custom", customRecurring);
BRISQ_GALLERY_SCREEN(openingHoursOwner, "opening-hours", [](QWidget *w) { openingHours(w, true); });
BRISQ_GALLERY_SCREEN(openingHoursStaff, "opening-hours-staff",
                     [](QWidget *w) { openingHours(w, false); });
