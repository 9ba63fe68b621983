// The signed-in workspace: the owner's and an employee's, and a later section selected.
// Narrow windows show the tab bar.
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;

namespace {

// The owner's ownerId is its own userId, whereas the employee's points to a separate
// "gallery-owner".
shared::ProMember memberOf(bool owner)
{
    shared::ProMember member;
    member.role.isOwner = owner;
    member.role.role = owner ? QStringLiteral("owner") : QStringLiteral("employee");
    member.role.userId = QStringLiteral("gallery-user");
    // For the owner this reads userId, which was assigned on the line before.
    member.role.ownerId = owner ? member.role.userId : QStringLiteral("gallery-owner");
    member.fullName = owner ? QStringLiteral("Awa Koné") : QStringLiteral("Fanta Traoré");
    return member;
}

// These coroutines return immediately, with no I/O, so the workspace receives its member at once.
QCoro::Task<std::optional<shared::ProMember>> ownerRead()
{
    co_return memberOf(true);
}

QCoro::Task<std::optional<shared::ProMember>> staffRead()
{
    co_return memberOf(false);
}

app::BottomNavScreen *workspaceOn(QWidget *window, bool owner)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first argument is null, and the read function is chosen by role.
    auto *workspace = new app::BottomNavScreen(nullptr, owner ? &ownerRead : &staffRead);
    layout->addWidget(workspace);
    return workspace;
}

} // namespace

BRISQ_GALLERY_SCREEN(workspaceOwner, "workspace-owner", [](QWidget *w) { workspaceOn(w, true); });
BRISQ_GALLERY_SCREEN(workspaceStaff, "workspace-staff", [](QWidget *w) { workspaceOn(w, false); });
// selectSection is called on the workspace that workspaceOn returns, after it has been placed in
// the window.
BRISQ_GALLERY_SCREEN(workspaceActivity, "workspace-activity",
                     [](QWidget *w) { workspaceOn(w, true)->selectSection(3); });
