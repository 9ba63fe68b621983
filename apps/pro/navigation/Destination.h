#pragma once

// The places one screen opens from another, one small value per place. A screen names where it
// goes and the composition root (apps/pro/main/Destinations) decides what shows there, so no
// screen builds another screen:
//
//   navigation::show(this, to::ClientRecord{clientId, ownerId});
//   const to::ReactivationSettings settings{proId}; // named: docs/coroutines.md
//   const QVariant saved = co_await navigation::open(this, settings);
//
// Values only: no screen header is included here.
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"
#include "shared_lib/today/PeriodLists.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <variant>

namespace brisq::app::to {

// A client's record, as a page over the opener's navigator (the outermost one when opened
// from a layer, which is closed first). ownerId: the salon (or a member of it), none for the
// signed-in user's.
struct ClientRecord {
    QString clientId{};
    std::optional<QString> ownerId{};
    bool operator==(const ClientRecord &) const = default;
};

// The appointment card in a sheet over the opener: from the row the opener holds, or from
// the id alone (the card then reads it). The open ends when the sheet closes.
struct AppointmentCard {
    QString appointmentId{};
    std::optional<QVariantMap> appointment{};
};

// The edit sheet of an appointment (its row as the card holds it), over the opener; the open
// ends when the sheet closes.
struct EditAppointment {
    QVariantMap appointment{};
};

// The workspace's Calendar section on the appointment's day (its start, local time), the
// appointment selected and its card open; the pages over the workspace are closed first.
struct AgendaDay {
    QDateTime day{};
    QString appointmentId{};
    bool operator==(const AgendaDay &) const = default;
};

// The workspace's Clients section showing a client's record; the pages over the workspace are
// closed first.
struct WorkspaceClient {
    ClientRecord record{};
};

// The salon's client segments (and the return offers), as a page.
struct ClientSegments {
    QString ownerId{};
};

// The profile editor, as a page; atPosition opens it on the salon's position.
struct EditProfile {
    bool atPosition = false;
};

// The confirmed appointments of a period behind a figure, as a page.
struct PeriodAppointments {
    shared::DateTimeRange range{}; // local dates; the last day is included whole
    shared::RoleInfo viewer{};     // the salon is viewer.ownerId
    // None or empty: the whole salon, each line naming who performs it; "all": the whole
    // salon; "me": the viewer; else that staff member.
    QString employeeFilter{};
    shared::PeriodListMode mode{};
};

// The new-appointment sheet over the opener, on start's day (the salon's today when invalid); the time of day
// is chosen in the sheet. The open ends when the sheet closes.
struct AddAppointment {
    QDateTime start{};
};

// The reviews received over a range (employeeId: one member's, empty for the salon's), as a
// page.
struct ReviewsSummary {
    shared::DateTimeRange range{};
    QString employeeId{};
};

// The salon's deposits waiting for a proof or a decision, as a page.
struct PendingPrepayments {};

// The owner's loyalty dashboard, as a page.
struct LoyaltyDashboard {};

// The salon's team, as a page; only the owner opens it (anyone else is told it is the
// owner's).
struct Staff {};

// The salon's opening hours and its unavailabilities, each in a sheet of its own; the open
// ends as soon as the sheet shows.
struct OpeningHours {};
struct Unavailability {};

// The cancelled appointments and no-shows of a period, as a page.
struct CancelledAppointments {
    shared::DateTimeRange range{}; // local dates; the last day is included whole
    shared::RoleInfo viewer{};     // the salon is viewer.ownerId
    QString employeeFilter{};      // as PeriodAppointments's
};

// The clients first seen in a period, as a page.
struct NewClients {
    shared::DateTimeRange range{}; // local dates; the last day is included whole
    bool forecast = false;       // only the title changes
    QString ownerId{};             // the salon, passed on to the record
    QString employeeId{};          // empty: the whole salon
};

// What a statistics detail covers: the period, the salon owner, the staff filter (empty or
// "all" for the whole salon, "me" for the signed-in member, else that member's id) and whether
// it is a forecast (which changes the titles and what counts as booked).
struct StatsPeriod {
    shared::DateTimeRange range{};
    QString proId{};
    QString employeeId{};
    bool isForecast = false;
};

// The figure behind a statistics number, as a page.
enum class StatsFigure {
    Revenue,
    Basket,
    NoShows,
    Occupation,
    BusiestDays,
    BusiestHours,
    TopServices,
};
struct StatsDetail {
    StatsFigure figure = StatsFigure::Revenue;
    StatsPeriod period{};
};

// The salon's client relation page ("Communiquer"), as a page.
struct Relation {};

// The sharing of a day's free slots as images, in a sheet over the opener: the day, who the
// pro is, the salon's staff and the agenda's services come with it.
struct ShareAvailability {
    shared::AvailabilityShareContext context{};
};

// The chat of an appointment, as a page over the opener; the open ends when it is closed.
struct AppointmentChat {
    QVariantMap appointment{};
};

// The form of a service (its row; an empty row for a new one) in a sheet over the opener;
// onSaved runs once it is saved.
struct ServiceForm {
    QVariantMap service{};
    std::function<void()> onSaved{};
    bool readOnly = false; // another's service: shown with the reason, never saved
};

// A notification's detail, as a page (from the notifications panel, which lies over every
// page, a page of the navigator given to the panel).
struct NotificationDetail {
    QString notificationId{};
    QVariantMap notification{};
};

// The salon's return-offer settings, as a page; the open answers true once they are saved.
struct ReactivationSettings {
    QString ownerId{};
};

// The choice of the market, as a page over the root's pages; the open ends when it is left.
struct MarketSelection {};

// The sign-in screen and the workspace, each taking the place of the root's page in front (the
// opener), fading in over fadeMs while the outgoing page stays painted.
struct SignIn {
    qint64 fadeMs{};
};
struct Workspace {
    qint64 fadeMs{};
};

// The sign-up form, as a page over the root's page in front.
struct SignUp {};

// The salon's notifications, as a page over the root's pages.
struct Notifications {};

using Destination = std::variant<
    ClientRecord, WorkspaceClient, NewClients, ClientSegments, ReactivationSettings, Relation,
    AppointmentCard, EditAppointment, AddAppointment, AppointmentChat, AgendaDay,
    ShareAvailability, PeriodAppointments, CancelledAppointments, StatsDetail, ReviewsSummary,
    PendingPrepayments, LoyaltyDashboard, EditProfile, Staff, OpeningHours, Unavailability,
    ServiceForm, NotificationDetail, Notifications, MarketSelection, SignIn, SignUp, Workspace>;

} // namespace brisq::app::to
