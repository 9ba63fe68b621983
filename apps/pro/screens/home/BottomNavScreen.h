#pragma once

#include "apps/pro/screens/home/MemberLoad.h"
#include "apps/pro/navigation/Destination.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <optional>

class QStackedLayout;
class QStackedWidget;

namespace brisq::shared {
class UnreadNotifications;
}
namespace brisq::ui {
class Layer;
}

namespace brisq::app {

class DesktopShortcuts;
class DuruvavLayout;
class DuruvavNavBar;
class DuruvavPane;
class DuruvavSidebar;
class DuruvavSidebarAccount;

// "/home": the signed-in workspace. Its five sections (Today, Calendar, Clients, Activity,
// Profile) stay alive in a stack, each in its own pane (a nested navigator), so what a section
// opens stays inside it and selecting the section again returns the pane to its root. From 900
// pixels of width it shows the sidebar and takes the keyboard shortcuts; below, a tab bar.
//
// It reads the signed-in professional's role once (again after failures, with a growing
// wait). Until that read succeeds nobody is taken for the owner: the owner's entries stay
// hidden and Ctrl+N does nothing. Once the role is known it follows the salon's unread
// notifications (all of them for the owner, the user's own for staff) and mirrors the count
// on the launcher badge.
class BottomNavScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSectionCount = 5;

    // reader: where the role comes from; empty: the process's backend client.
    explicit BottomNavScreen(QWidget *parent = nullptr, MemberLoad::Reader reader = {});
    ~BottomNavScreen() override;

    // --- What the guided tours and the sections use ---

    int sectionCount() const { return kSectionCount; }
    int selectedSection() const { return m_selected; }
    // As a tap on the section's entry: selecting the current section again returns its pane to
    // its root (desktop), Today is asked to reload, sectionTapped() follows.
    void selectSection(int index);
    // Shows the section and nothing more (the tours move between sections this way).
    void showSection(int index);
    // The widget to spotlight for a section: its sidebar entry (the account row for Profile)
    // on desktop, its tab on narrow windows.
    QWidget *sectionEntry(int index) const;
    QWidget *navBar() const;
    DuruvavSidebar *sidebar() const { return m_sidebar; }
    DuruvavPane *pane(int index) const;
    bool isDesktop() const;

    // The role as read; none until the read succeeded.
    const std::optional<shared::ProMember> &member() const { return m_member; }
    bool roleKnown() const { return m_member.has_value(); }
    // True only once the role is known to be "owner".
    bool isOwner() const { return m_member && m_member->role.isOwner; }
    // The unread notifications; -1 until the first count.
    int unreadCount() const { return m_unread; }

    // The urgent-prepayment watch's list: while it is not empty (and the role known) the
    // whole workspace makes way for the urgent-prepayment page.
    void setUrgentPrepayments(const QVariantList &urgent);
    bool showsUrgentPrepayments() const;

    // Opens the notifications side panel (desktop only).
    void openNotifications();
    bool notificationsOpen() const;
    void closeNotifications();

    // What a notification's detail opens: the Calendar section at its root, on the
    // appointment's day with the appointment selected and its card open; or the Clients
    // section with the client's record. The last target asked for is kept.
    void openAgendaAt(const to::AgendaDay &target);
    void openClientRecord(const to::ClientRecord &target);
    const std::optional<to::AgendaDay> &agendaTarget() const { return m_agendaTarget; }
    const std::optional<to::ClientRecord> &clientTarget() const { return m_clientTarget; }

Q_SIGNALS:
    void roleLoaded(const shared::ProMember &member);
    // The workspace's first frame is drawn: the first-run tour decides (its own read, however
    // the role read fares). Once.
    void firstFrameShown();
    void sectionChanged(int index);
    void sectionTapped(int index);
    void unreadChanged(int count);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildShell();
    void applyLayout(bool desktop);
    void renderTexts();
    void renderSidebar();
    void renderAccount();
    void markSelection();
    void onMemberLoaded(const shared::ProMember &member);
    void onUnread(int count);
    void openLoyalty();
    void openSheet(QWidget *content);
    void openTeam();
    void focusClientsSearch();
    QCoro::Task<void> newAppointmentFromShortcut();
    void rebuildCalendar();
    bool shortcutsActive() const;

    QStackedLayout *m_pages = nullptr;
    DuruvavLayout *m_layout = nullptr;
    DuruvavSidebar *m_sidebar = nullptr;
    QWidget *m_rule = nullptr;
    QWidget *m_footer = nullptr;
    DuruvavSidebarAccount *m_account = nullptr;
    QStackedWidget *m_content = nullptr;
    DuruvavNavBar *m_tabBar = nullptr;
    QList<DuruvavPane *> m_panes;
    QPointer<DuruvavPane> m_loyalty;
    QPointer<QWidget> m_urgentPage;
    QPointer<ui::Layer> m_notifications;
    DesktopShortcuts *m_shortcuts = nullptr;
    MemberLoad *m_load = nullptr;
    shared::UnreadNotifications *m_unreadSource = nullptr;

    int m_selected = 0;
    bool m_loyaltyOpen = false;
    std::optional<shared::ProMember> m_member;
    int m_unread = -1;
    QVariantList m_urgent;
    bool m_shown = false;
    std::optional<to::AgendaDay> m_agendaTarget;
    std::optional<to::ClientRecord> m_clientTarget;
};

} // namespace brisq::app
