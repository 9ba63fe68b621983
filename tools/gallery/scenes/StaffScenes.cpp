// Staff management: the staff screen with its members (a bio, an inactive collaborator, a
// member without a name) and when the salon has none, as a page and in the sidebar's sheet,
// each with its add button in view on first show (and clear of the empty state's sentence); the invitation sheet, the editing sheet,
// and the archive dialog with its choices and with the clashes of a refused reassignment.
#include "apps/pro/screens/staff/AddStaffSheet.h"
#include "apps/pro/screens/staff/ArchiveStaffDialog.h"
#include "apps/pro/screens/staff/EditStaffSheet.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QTimer>

using namespace brisq;
using app::staff::AddStaffSheet;
using app::staff::ArchiveStaffDialog;
using app::staff::EditStaffSheet;
using app::staff::StaffScreen;

namespace {

QCoro::Task<std::optional<shared::RoleInfo>> galleryOwner()
{
    co_return shared::RoleInfo{true, QStringLiteral("gallery-owner"), QStringLiteral("owner"),
                               QStringLiteral("gallery-owner")};
}

shared::StaffRoster *noRoster(QString, QObject *)
{
    return nullptr;
}

QVariantMap member(const char *id, const char *name, const char *role, bool active,
                   const char *bio = "")
{
    QVariantMap row{{"id", id}, {"role", role}, {"active", active},
                    {"personalBio", QString::fromUtf8(bio)}};
    if (*name)
        row.insert("fullName", QString::fromUtf8(name));
    return row;
}

QVariantList galleryMembers()
{
    return {member("m1", "Awa Koné", "employee", true,
                   "Coloriste passionnée, spécialiste des balayages et des soins profonds."),
            member("m2", "Lucía Vargas", "collaborator", false, "Manucure et pose de gel."),
            member("m3", "", "employee", true)};
}

StaffScreen *staffScreen(const QVariantList &members)
{
    app::TourProgress::markTourSeen(QString(app::ScreenTours::employeesManagement));
    auto *screen = new StaffScreen({&galleryOwner, &noRoster});
    screen->showMembers(members);
    return screen;
}

// As a page laid out by the window, sized only when first shown, as the profile pushes it.
void staffPage(QWidget *window, const QVariantList &members)
{
    gallery::fillWindow(window, staffScreen(members));
}

// In a sheet, as the sidebar's "Équipe" opens it.
void staffSheet(QWidget *window, const QVariantList &members)
{
    gallery::backdropPage(window);
    StaffScreen *screen = staffScreen(members);
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(window).showSheet(screen);
    // The empty state's sentence, which the add button must leave whole.
    if (auto *empty = screen->findChild<app::EmptyState *>(QStringLiteral("staffEmpty")))
        empty->messageLabel()->setObjectName(QStringLiteral("staffEmptyMessage"));
}

QCoro::Task<QVariantList> aheadOfMember(QString)
{
    co_return QVariantList{QVariantMap{{"id", "a1"}}, QVariantMap{{"id", "a2"}},
                           QVariantMap{{"id", "a3"}}};
}

QCoro::Task<QVariantList> salonPeople(QString, QString)
{
    co_return QVariantList{
        QVariantMap{{"id", "gallery-owner"}, {"fullName", "Ana Mora"}, {"role", "owner"}},
        QVariantMap{{"id", "m2"}, {"fullName", "Lucía Vargas"}, {"role", "collaborator"}}};
}

QCoro::Task<shared::ArchiveOutcome> busyAssignee(QString, std::optional<QString>)
{
    shared::ArchiveOutcome refused;
    refused.clashes = {{QStringLiteral("a2"), QDateTime(QDate(2030, 3, 12), QTime(15, 0), Qt::UTC),
                        QStringLiteral("Balayage"), QStringLiteral("Mariam T.")}};
    co_return refused;
}

ArchiveStaffDialog *archiveDialog(QWidget *window)
{
    gallery::backdropPage(window);
    auto *dialog = new ArchiveStaffDialog(QStringLiteral("m1"), QStringLiteral("Awa Koné"),
                                          QStringLiteral("gallery-owner"),
                                          {&aheadOfMember, &salonPeople, &busyAssignee});
    ui::DialogOptions options;
    options.dismissible = false;
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(window).showDialog(dialog, options);
    return dialog;
}

void invitation(QWidget *window)
{
    gallery::backdropPage(window);
    AddStaffSheet::open(window, {&galleryOwner, {}});
}

void editing(QWidget *window)
{
    gallery::backdropPage(window);
    QVariantMap row = galleryMembers().first().toMap();
    row.insert("personalInstagram", "@awa.colors");
    row.insert("reservable", true);
    EditStaffSheet::open(window, QStringLiteral("m1"), row, QStringLiteral("07 01 02 03 04"));
}

} // namespace

// The add button is in view from the first show, without a resize.
BRISQ_GALLERY_SCREEN_SHOWING(staffList, "staff-list",
                             [](QWidget *w) { staffPage(w, galleryMembers()); }, "staffAdd");
BRISQ_GALLERY_SCREEN_SHOWING(staffEmpty, "staff-empty", [](QWidget *w) { staffPage(w, {}); },
                             "staffAdd");
BRISQ_GALLERY_SCREEN_SHOWING(staffInSheet, "staff-sheet",
                             [](QWidget *w) { staffSheet(w, galleryMembers()); }, "staffAdd");
BRISQ_GALLERY_SCREEN_SHOWING(staffEmptySheet, "staff-sheet-empty",
                             [](QWidget *w) { staffSheet(w, {}); }, "staffAdd",
                             "staffEmptyMessage");
BRISQ_GALLERY_SCREEN(staffInvite, "staff-invite", invitation);
BRISQ_GALLERY_SCREEN(staffEdit, "staff-edit", editing);
BRISQ_GALLERY_SCREEN(staffArchive, "staff-archive", [](QWidget *w) { archiveDialog(w); });
BRISQ_GALLERY_SCREEN(staffArchiveClash, "staff-archive-clash", [](QWidget *w) {
    ArchiveStaffDialog *dialog = archiveDialog(w);
    [[maybe_unused]] QCoro::Task<void> refused = dialog->confirm();
});
