// The appointment sheets over a backdrop: the add sheet with a linked client invited to
// answer within a window and a course's session counter; the add sheet of a series, and with
// its count's list open (inside the window); the add sheet after a save the form refused; the
// edit sheet of a client's appointment whose time was changed (a request to send); a client
// search the backend refused, said under the field; the edit sheet whose reads failed; the add
// sheet of a member without any service to book with, and the one whose role could not be read.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/BackendError.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using namespace brisq;
using app::appointment_sheet::AddAppointmentSheet;
using app::appointment_sheet::AddSheetSetup;
using app::appointment_sheet::AddSheetSource;
using app::appointment_sheet::EditAppointmentSheet;
using app::appointment_sheet::EditSheetSource;
using brisq::app::pickText;

namespace {

const QString viewer = QStringLiteral("gallery-owner");

shared::RoleInfo ownerRole()
{
    return {true, viewer, QStringLiteral("owner"), viewer};
}

QList<shared::ServiceOffer> catalogue()
{
    return {shared::ServiceOffer::fromRow(
                {{"id", "s1"},
                 {"name", pickText(QStringLiteral("Soin du visage"), QStringLiteral("Facial"))},
                 {"price_type", "from"},
                 {"price_min", 15000},
                 {"duration", 60},
                 {"is_multi_session", true},
                 {"session_count", 4}}),
            shared::ServiceOffer::fromRow(
                {{"id", "s2"},
                 {"name", pickText(QStringLiteral("Coupe"), QStringLiteral("Corte"))},
                 {"price", 8000},
                 {"duration", 45}}),
            shared::ServiceOffer::fromRow({{"id", "s3"},
                                           {"name", QStringLiteral("Atelier tresses")},
                                           {"price", 5000},
                                           {"has_quantity_limit", true},
                                           {"max_bookings", 6},
                                           {"booking_count", 6}})};
}

QCoro::Task<AddSheetSetup> gallerySetup()
{
    co_return AddSheetSetup{ownerRole(), catalogue()};
}

QCoro::Task<QList<shared::FoundClient>> gallerySearch(QString)
{
    co_return QList<shared::FoundClient>{{QStringLiteral("c1"), QStringLiteral("Maria Fernández")}};
}

QCoro::Task<QVariantList> galleryEarlierSessions(QString, QString, QString)
{
    co_return QVariantList{QVariantMap{{"series_id", "course"}, {"next_session_price", 12000}}};
}

QCoro::Task<QList<shared::FoundClient>> refusedSearch(QString)
{
    throw backend::RestError(QStringLiteral("rate_limited_phone_search"), 400,
                             QStringLiteral("P0001"));
    co_return {};
}

// The gallery's fixed data, read through the set-up and the search given.
AddSheetSource gallerySource(QCoro::Task<AddSheetSetup> (*setup)() = &gallerySetup,
                             QCoro::Task<QList<shared::FoundClient>> (*search)(QString) =
                                 &gallerySearch)
{
    AddSheetSource source;
    source.setup = setup;
    source.searchClients = search;
    source.earlierSessions = &galleryEarlierSessions;
    return source;
}

// The add sheet over the backdrop, booking three days ahead.
AddAppointmentSheet *openAddSheet(QWidget *window, AddSheetSource source = gallerySource())
{
    gallery::backdropPage(window);
    const QDateTime day(QDate::currentDate().addDays(3), QTime(9, 0));
    [[maybe_unused]] QCoro::Task<void> shown =
        AddAppointmentSheet::open(window, day, std::move(source));
    return window->findChild<AddAppointmentSheet *>();
}

AddAppointmentSheet *addSheet(QWidget *window)
{
    AddAppointmentSheet *sheet = openAddSheet(window);
    sheet->setTime(QTime(10, 30));
    return sheet;
}

void invitation(QWidget *window)
{
    AddAppointmentSheet *sheet = addSheet(window);
    sheet->selectClient({QStringLiteral("c1"), QStringLiteral("Maria Fernández")});
    sheet->setResponseWindow(12);
}

void series(QWidget *window)
{
    AddAppointmentSheet *sheet = addSheet(window);
    sheet->selectService(QStringLiteral("s2"));
    sheet->selectClient({QString(), QStringLiteral("Koffi Yao")});
    sheet->setSeries(true, shared::SeriesFrequency::Biweekly, 4);
}

// The series' count of sessions opened low in the sheet: its list stays inside the window.
void seriesCountList(QWidget *window)
{
    series(window);
    auto *field = window->findChild<app::AppDropdownField *>(QStringLiteral("addOccurrences"));
    QComboBox *combo = field->comboBox();
    combo->view()->setObjectName(QStringLiteral("addOccurrencesList"));
    // Opened once the window shows, scrolled to as a person would.
    QTimer::singleShot(0, combo, [field, combo] {
        gallery::scrollIntoView(field);
        combo->showPopup();
    });
}

// A save refused by the form (no time chosen): the reason shows under the form, whose day and
// save stay in view.
void refusedSave(QWidget *window)
{
    AddAppointmentSheet *sheet = openAddSheet(window);
    sheet->selectClient({QString(), QStringLiteral("Koffi Yao")});
    sheet->setSeries(true, shared::SeriesFrequency::Weekly, 4);
    [[maybe_unused]] QCoro::Task<void> saving = sheet->saveAppointment();
}

// A full number typed while this hour's searches are spent.
void searchRefused(QWidget *window)
{
    AddAppointmentSheet *sheet = openAddSheet(window, gallerySource(&gallerySetup, &refusedSearch));
    QLineEdit *edit = sheet->clientField()->lineEdit();
    edit->setText(QStringLiteral("0707070707"));
    Q_EMIT edit->textEdited(edit->text());
}

// A member without any service to book with: where to add one, in place of the form.
QCoro::Task<AddSheetSetup> noServiceSetup()
{
    co_return AddSheetSetup{ownerRole(), {}};
}

void noService(QWidget *window)
{
    openAddSheet(window, gallerySource(&noServiceSetup));
}

// The role could not be read: the failure and its retry in place of the form.
void addUnread(QWidget *window)
{
    AddSheetSource source;
    source.readRole = &gallery::unreadableRole;
    openAddSheet(window, source);
}

QCoro::Task<std::optional<shared::RoleInfo>> galleryRole()
{
    co_return ownerRole();
}

QCoro::Task<QList<shared::ServiceOffer>> galleryServices(shared::RoleInfo)
{
    co_return catalogue();
}

QCoro::Task<QString> galleryNote(QString)
{
    co_return pickText(QStringLiteral("Préfère un shampoing sans parfum."),
                       QStringLiteral("Prefiere un champú sin perfume."));
}

// The edit sheet of an appointment of the viewer: a client's (a move is asked of them) or a
// walk-in's, whose name and length are editable too.
void edit(QWidget *window, const QString &clientId)
{
    gallery::backdropPage(window);
    const QDateTime start(QDate::currentDate().addDays(2), QTime(10, 30));
    const QVariantMap appointment{{"id", "a1"},
                                  {"pro_id", viewer},
                                  {"employee_id", viewer},
                                  {"client_id", clientId},
                                  {"client_name", "Maria Fernández"},
                                  {"service_name", catalogue().at(1).name},
                                  {"duration", 45},
                                  {"appointment_date", start.toUTC().toString(Qt::ISODateWithMs)}};
    [[maybe_unused]] QCoro::Task<void> shown = EditAppointmentSheet::open(
        window, appointment, {&galleryRole, &galleryServices, &galleryNote});
    window->findChild<EditAppointmentSheet *>()->setTime(QTime(15, 0));
}

// The edit sheet whose reads failed: the failure and its retry in place of the form.
void editUnread(QWidget *window)
{
    gallery::backdropPage(window);
    const QVariantMap appointment{{"id", "a1"}, {"employee_id", viewer}, {"client_name", "Awa"}};
    [[maybe_unused]] QCoro::Task<void> shown = EditAppointmentSheet::open(
        window, appointment, {&gallery::unreadableRole, &galleryServices, &galleryNote});
}

} // namespace

BRISQ_GALLERY_SCREEN(addAppointmentInvitation, "add-appointment-invitation", invitation);
BRISQ_GALLERY_SCREEN(addAppointmentSeries, "add-appointment-series", series);
BRISQ_GALLERY_SCREEN_SHOWING(addAppointmentSeriesList, "add-appointment-series-list",
                             seriesCountList, "addOccurrencesList");
BRISQ_GALLERY_SCREEN_SHOWING(addAppointmentRefused, "add-appointment-refused", refusedSave,
                             "addDay", "addSave");
BRISQ_GALLERY_SCREEN_SHOWING(editAppointmentRequest, "edit-appointment-request",
                             [](QWidget *w) { edit(w, QStringLiteral("c1")); }, "editSecond",
                             "editMain");
BRISQ_GALLERY_SCREEN_SHOWING(editAppointmentWalkIn, "edit-appointment-walk-in",
                             [](QWidget *w) { edit(w, QString()); }, "editSecond", "editMain");
BRISQ_GALLERY_SCREEN_SHOWING(addAppointmentSearchRefused, "add-appointment-search-refused",
                             searchRefused, "addClientLine");
BRISQ_GALLERY_SCREEN_SHOWING(editAppointmentUnread, "edit-appointment-unread", editUnread,
                             "editLoadError");
BRISQ_GALLERY_SCREEN_SHOWING(addAppointmentNoService, "add-appointment-no-service", noService,
                             "addNoService");
BRISQ_GALLERY_SCREEN_SHOWING(addAppointmentUnread, "add-appointment-unread", addUnread,
                             "addLoadError");
