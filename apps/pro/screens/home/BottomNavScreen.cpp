/*
 * Builds and drives the signed-in workspace. A QStackedLayout switches between the DuruvavLayout
 * (sidebar, rule, section panes, tab bar) and an urgent-prepayment page that replaces all of it.
 * Inside, a QStackedWidget holds one pane per section in section order, plus a loyalty pane added
 * on top and removed whenever a section is shown. The member read drives the rest: until
 * onMemberLoaded runs, isOwner is false and the owner entries stay out. After it, the sidebar and
 * account row are rebuilt, unread counts are followed and the urgent watch starts.
 * DesktopShortcuts is refreshed after each change that shortcutsActive depends on.
 */
#include "apps/pro/screens/home/BottomNavScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/home/HomeTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/home/DesktopShortcuts.h"
#include "apps/pro/screens/home/WorkspaceSections.h"
#include "apps/pro/screens/home/WorkspaceTour.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/ConfirmAndSignOut.h"
#include "apps/pro/widgets/common/NavigationGuard.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/widgets/duruvav/DuruvavNavBar.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchInput.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarAccount.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarSignOut.h"
#include "platform/plugins/LauncherBadge.h"
#include "platform/plugins/Plugins.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/services/UnreadNotifications.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The line between the sidebar and the content, in the theme's border colour.
class WorkspaceRule : public QWidget {
public:
    explicit WorkspaceRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(st::workspaceRule);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), AppThemeColors::of(this).border);
    }
};

// The section's content on the surface colour, so a hidden section never shows through.
DuruvavPane *makePane(QWidget *root, const QString &name)
{
    auto *pane = new DuruvavPane(root);
    pane->setObjectName(name);
    // What a section opens in a sheet covers its pane, not the sidebar.
    ui::OverlayHost::install(pane);
    return pane;
}

// A widget the workspace replaces: hidden at once (it must not be painted again), deleted
// from the event loop.
void retire(QWidget *widget)
{
    widget->hide();
    widget->deleteLater();
}

QString brandName()
{
    return QStringLiteral("Brisqueval Pro");
}

} // namespace

// Order matters. buildShell creates the tab bar, sidebar and footer that renderTexts and the
// shortcuts touch, so it runs first. The loaded signal is connected before start(), so a read that
// finishes at once is not lost.
BottomNavScreen::BottomNavScreen(QWidget *parent, MemberLoad::Reader reader)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BottomNavScreen"));
    // The workspace holds the keyboard focus itself until the user moves it, so no entry shows
    // a focus ring before then.
    setFocusPolicy(Qt::ClickFocus);
    buildShell();
    m_shortcuts = new DesktopShortcuts(
        this, ShortcutActions{
                  .selectSection = [this](int index) { selectSection(index); },
                  .newAppointment =
                      [this] {
                          // The task is not awaited: the lambda returns at once while the
                          // coroutine carries on. newAppointmentFromShortcut checks its own
                          // QPointer after the sheet closes.
                          [[maybe_unused]] QCoro::Task<void> adding = newAppointmentFromShortcut();
                      },
                  .findClients = [this] { focusClientsSearch(); },
                  .openSettings = [this] { selectSection(workspace::Profile); },
                  .refreshScreen =
                      [this] {
                          // Clicks the refresh button only if the current section's pane shows
                          // one; otherwise the shortcut does nothing.
                          if (RefreshButton *refresh =
                                  RefreshButton::shownIn(pane(selectedSection())))
                              refresh->click();
                      },
                  .active = [this] { return shortcutsActive(); },
                  .mayAddAppointment = [this] { return isOwner(); },
              });
    // Rebuilds the tab labels, the sign-out text, the sidebar and the account row whenever the
    // language changes.
    AppLocalizationsX::onLanguageChanged(this, [this] { renderTexts(); });

    m_load = new MemberLoad(this, std::move(reader));
    connect(m_load, &MemberLoad::loaded, this, &BottomNavScreen::onMemberLoaded);
    m_load->start();
    installFirstRunTour(this);
}

// m_unread is -1 until the first count, so the badge is reset only when a positive count was
// actually pushed to it.
BottomNavScreen::~BottomNavScreen()
{
    // The shortcuts listen to focus changes, which the children's destruction may cause.
    delete m_shortcuts;
    // Signed out (or closed): the launcher no longer shows this professional's count.
    if (m_unread > 0)
        platform::Plugins::badge()->setCount(0);
}

// Two levels of stacking: m_pages switches between the whole workspace (m_layout) and the urgent
// page, and m_content switches between section panes inside the workspace. Widgets created here
// without a parent are reparented when added to their layouts.
void BottomNavScreen::buildShell()
{
    m_pages = new QStackedLayout(this);
    m_layout = new DuruvavLayout;
    m_layout->setObjectName(QStringLiteral("workspaceLayout"));
    m_pages->addWidget(m_layout);

    auto *shell = new QWidget;
    auto *row = new QHBoxLayout(shell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The footer holds the sign-out button now. renderAccount later inserts the account row at
    // index 0, above it.
    m_footer = new QWidget;
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(st::workspace.footerSpacing);
    auto *signOut = new DuruvavSidebarSignOut(hometext::signOutCapsLabel(), m_footer);
    signOut->setObjectName(QStringLiteral("sidebarSignOut"));
    // confirmAndSignOut runs as a coroutine whose task is not awaited; the click handler returns
    // at once.
    connect(signOut, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> leaving = confirmAndSignOut(this); });
    footer->addWidget(signOut);
    // The entries come from renderSidebar, called at the end of buildShell once the panes and tab
    // bar exist.
    m_sidebar = new DuruvavSidebar(brandName(), {}, {}, {}, m_footer, shell);
    m_sidebar->setObjectName(QStringLiteral("workspaceSidebar"));
    row->addWidget(m_sidebar);
    m_rule = new WorkspaceRule(shell);
    row->addWidget(m_rule);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_content = new QStackedWidget(shell);
    m_content->setObjectName(QStringLiteral("workspaceContent"));
    // Panes are added in section order, so section index, m_panes index and m_content index
    // coincide. A loyalty pane only ever goes after them.
    for (int index = 0; index < kSectionCount; ++index) {
        DuruvavPane *pane =
            makePane(workspace::sectionPage(index), QStringLiteral("pane_%1").arg(index));
        m_panes.append(pane);
        m_content->addWidget(pane);
    }
    column->addWidget(m_content, 1);
    QList<DuruvavNavTab> tabs;
    for (int index = 0; index < kSectionCount; ++index)
        tabs.append({workspace::sectionLabel(index), workspace::sectionIcon(index),
                     workspace::sectionSelectedIcon(index)});
    m_tabBar = new DuruvavNavBar(tabs, shell);
    m_tabBar->setObjectName(QStringLiteral("navBar"));
    // Tab taps go through selectSection, so they behave like sidebar clicks, including the return
    // to root and Today's reload.
    connect(m_tabBar, &DuruvavNavBar::tapped, this, &BottomNavScreen::selectSection);
    column->addWidget(m_tabBar);
    row->addLayout(column, 1);

    m_layout->setChild(shell);
    m_layout->setOpenNotifications([this] { openNotifications(); });
    connect(m_layout, &DuruvavLayout::desktopChanged, this, &BottomNavScreen::applyLayout);
    // Runs applyLayout once now for the current width; desktopChanged covers later switches.
    applyLayout(m_layout->isDesktop());
    renderSidebar();
    // showSection rather than selectSection, so nothing reloads and no tap is reported. m_selected
    // is already 0, so changed is false and no sectionChanged is emitted either.
    showSection(0);
}

// The sidebar and rule show on desktop, the tab bar otherwise. The notifications panel is
// desktop-only, so switching to narrow closes an open one. m_shortcuts is still null during the
// first call from buildShell, because DesktopShortcuts is created after it.
void BottomNavScreen::applyLayout(bool desktop)
{
    m_sidebar->setVisible(desktop);
    m_rule->setVisible(desktop);
    m_tabBar->setVisible(!desktop);
    if (!desktop && notificationsOpen())
        m_notifications->finish();
    if (m_shortcuts)
        m_shortcuts->refresh();
}

bool BottomNavScreen::isDesktop() const
{
    return m_layout->isDesktop();
}

// The tabs are replaced as a whole list. The sign-out button is found by type in the footer, since
// no member points to it.
void BottomNavScreen::renderTexts()
{
    QList<DuruvavNavTab> tabs;
    for (int index = 0; index < kSectionCount; ++index)
        tabs.append({workspace::sectionLabel(index), workspace::sectionIcon(index),
                     workspace::sectionSelectedIcon(index)});
    m_tabBar->setTabs(tabs);
    if (auto *signOut = m_footer->findChild<DuruvavSidebarSignOut *>()) {
        const QString label = hometext::signOutCapsLabel();
        signOut->setText(label);
        signOut->setAccessibleName(label);
        signOut->update();
    }
    renderSidebar();
    renderAccount();
}

// Main entries are the sections before Profile; Profile is reached through the account row in the
// footer instead. Loyalty, opening hours and team are added only when isOwner is true, so they are
// absent until the member read succeeds. Each item's key is what markSelection and sectionEntry
// match on.
void BottomNavScreen::renderSidebar()
{
    QList<DuruvavNavItem> main;
    for (int index = 0; index < workspace::Profile; ++index) {
        DuruvavNavItem item;
        item.label = workspace::sectionLabel(index);
        item.icon = workspace::sectionIcon(index);
        item.selectedIcon = workspace::sectionSelectedIcon(index);
        // A section is not shown as selected while the loyalty pane covers it.
        item.selected = index == m_selected && !m_loyaltyOpen;
        item.onTap = [this, index] { selectSection(index); };
        item.key = QStringLiteral("sidebar_item_%1").arg(index);
        item.shortcut = DesktopShortcuts::tabLabel(index);
        main.append(item);
    }
    QList<DuruvavNavItem> organisation;
    const auto entry = [](QString label, Glyph icon, QString key, std::function<void()> onTap) {
        DuruvavNavItem item;
        item.label = std::move(label);
        item.icon = icon;
        item.key = std::move(key);
        item.onTap = std::move(onTap);
        return item;
    };
    if (isOwner()) {
        DuruvavNavItem loyalty =
            entry(common::loyaltyLabel(), KitIcon::Star, QStringLiteral("sidebar_loyalty"),
                  [this] { openLoyalty(); });
        loyalty.selectedIcon = KitIcon::StarFilled;
        loyalty.selected = m_loyaltyOpen;
        main.append(loyalty);
        organisation.append(entry(hometext::hoursEntry(), KitIcon::Clock,
                                  QStringLiteral("sidebar_hours"),
                                  [this] { navigation::show(this, to::OpeningHours{}); }));
    }
    organisation.append(entry(hometext::availabilityEntry(), KitIcon::Block,
                              QStringLiteral("sidebar_unavailability"),
                              [this] { navigation::show(this, to::Unavailability{}); }));
    if (isOwner()) {
        organisation.append(entry(common::teamLabel(), KitIcon::Team,
                                  QStringLiteral("sidebar_team"), [this] { openTeam(); }));
    }
    m_sidebar->setEntries(main, hometext::organisationEntry(), organisation);
}

// A new account widget replaces the old one on each call, because its name, role and selection are
// passed to its constructor. The old widget is swapped out in place and retired. With no member,
// or an empty name, the Profile section's label stands in for the name.
void BottomNavScreen::renderAccount()
{
    QString name = m_member ? m_member->fullName : QString();
    if (name.isEmpty())
        name = workspace::sectionLabel(workspace::Profile);
    // No role line until the role is known: nobody is called the owner on a guess.
    QString roleLine;
    if (m_member)
        roleLine = common::roleLabel(m_member->role.role);
    const QString shortcuts = DesktopShortcuts::tabLabel(workspace::Profile) +
                              QStringLiteral(" · ") + DesktopShortcuts::settingsLabel();
    auto *account = new DuruvavSidebarAccount(
        name, roleLine, m_selected == workspace::Profile && !m_loyaltyOpen, shortcuts, m_footer);
    account->setObjectName(QStringLiteral("sidebar_item_%1").arg(workspace::Profile));
    account->setAccessibleDescription(roleLine);
    connect(account, &QAbstractButton::clicked, this,
            [this] { selectSection(workspace::Profile); });
    // The footer's layout is the QVBoxLayout made in buildShell, which is what this cast relies
    // on.
    auto *footer = static_cast<QVBoxLayout *>(m_footer->layout());
    if (m_account) {
        footer->replaceWidget(m_account, account);
        retire(m_account);
    } else {
        footer->insertWidget(0, account);
    }
    m_account = account;
}

// Out-of-range indexes are ignored. Selecting the current section again on desktop pops its pane
// to root; on narrow windows the pane keeps its stack. sectionTapped is emitted on every valid
// call, even when nothing changed.
void BottomNavScreen::selectSection(int index)
{
    if (index < 0 || index >= kSectionCount)
        return;
    if (index == m_selected && !m_loyaltyOpen && isDesktop())
        m_panes.at(index)->popToRoot();
    showSection(index);
    if (index == workspace::Today) {
        // The Today screen reloads when its section is selected (a root page with reload()).
        QWidget *today = m_panes.at(index)->rootPage();
        // indexOfMethod needs the normalised signature with parentheses, while invokeMethod takes
        // the bare name. A Today page without reload() is simply not asked to reload.
        if (today->metaObject()->indexOfMethod("reload()") >= 0)
            QMetaObject::invokeMethod(today, "reload");
    }
    Q_EMIT sectionTapped(index);
}

// changed is computed before m_selected is updated. Leaving the loyalty pane counts as a change
// even for the same index: with section 1 shown under an open loyalty pane, showSection(1) still
// emits sectionChanged(1). The loyalty pane is retired here, so each openLoyalty builds a fresh
// one.
void BottomNavScreen::showSection(int index)
{
    if (index < 0 || index >= kSectionCount)
        return;
    const bool changed = index != m_selected || m_loyaltyOpen;
    m_selected = index;
    if (m_loyaltyOpen) {
        m_loyaltyOpen = false;
        m_content->removeWidget(m_loyalty);
        retire(m_loyalty);
    }
    m_content->setCurrentWidget(m_panes.at(index));
    markSelection();
    if (changed)
        Q_EMIT sectionChanged(index);
}

// Owner-only, and does nothing while loyalty is already open. The loyalty pane goes after the
// section panes in m_content. m_selected keeps the section underneath, which showSection returns
// to.
void BottomNavScreen::openLoyalty()
{
    if (!isOwner() || m_loyaltyOpen)
        return;
    m_loyaltyOpen = true;
    m_loyalty = makePane(workspace::loyaltyPage(), QStringLiteral("pane_loyalty"));
    m_content->addWidget(m_loyalty);
    m_content->setCurrentWidget(m_loyalty);
    markSelection();
}

// Keeps the tab bar, the sidebar rows and the account row in step with m_selected and
// m_loyaltyOpen by key. The loyalty row is selected exactly when loyalty is open; a section row
// only when its key matches and loyalty is closed.
void BottomNavScreen::markSelection()
{
    m_tabBar->setSelected(m_selected);
    for (DuruvavSidebarRow *row : m_sidebar->rows()) {
        const QString key = row->item().key;
        row->setSelected(key == QStringLiteral("sidebar_loyalty")
                             ? m_loyaltyOpen
                             : !m_loyaltyOpen &&
                                   key == QStringLiteral("sidebar_item_%1").arg(m_selected));
    }
    if (m_account)
        m_account->setSelected(!m_loyaltyOpen && m_selected == workspace::Profile);
}

void BottomNavScreen::openSheet(QWidget *content)
{
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(this).showSheet(content);
}

// The team sheet opens only from inside NavigationGuard::checkOwnerAccessThen's callback. That
// task is not awaited here.
void BottomNavScreen::openTeam()
{
    [[maybe_unused]] QCoro::Task<void> checked = NavigationGuard::checkOwnerAccessThen(
        this, [this] { openSheet(workspace::teamSheet()); });
}

// Returns the tab on narrow windows. On desktop it returns the account row for Profile, or else
// the sidebar row whose key is sidebar_item_<index>. Returns null for an out-of-range index or
// when no row matches.
QWidget *BottomNavScreen::sectionEntry(int index) const
{
    if (index < 0 || index >= kSectionCount)
        return nullptr;
    if (!isDesktop())
        return m_tabBar->tab(index);
    if (index == workspace::Profile)
        return m_account;
    const QString key = QStringLiteral("sidebar_item_%1").arg(index);
    for (DuruvavSidebarRow *row : m_sidebar->rows()) {
        if (row->item().key == key)
            return row;
    }
    return nullptr;
}

QWidget *BottomNavScreen::navBar() const
{
    return m_tabBar;
}

// Bounds-checked and returns null when out of range, unlike the internal m_panes.at calls, which
// assume a valid section.
DuruvavPane *BottomNavScreen::pane(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes.at(index) : nullptr;
}

// The sidebar gains the owner entries, the account row gets the name and role, and the shortcuts
// re-read mayAddAppointment. setUrgentPrepayments(m_urgent) re-applies the stored list now that
// roleKnown is true, since any earlier call could not show the page.
void BottomNavScreen::onMemberLoaded(const shared::ProMember &member)
{
    m_member = member;
    renderSidebar();
    renderAccount();
    m_shortcuts->refresh();
    // Without a backend client (the gallery) there are no notifications to follow.
    if (SupabaseConfig::isInitialized()) {
        m_unreadSource = new shared::UnreadNotifications(member.role, this);
        connect(m_unreadSource, &shared::UnreadNotifications::countChanged, this,
                &BottomNavScreen::onUnread);
    }
    workspace::startUrgentPrepaymentWatch(*this, member.role);
    setUrgentPrepayments(m_urgent);
    Q_EMIT roleLoaded(member);
}

// Replaces the initial -1, pushes the count to the launcher badge and to the layout's
// notifications control, then re-emits it.
void BottomNavScreen::onUnread(int count)
{
    m_unread = count;
    // A badge that cannot be set is no failure of the workspace.
    platform::Plugins::badge()->setCount(count);
    m_layout->setUnreadCount(count);
    Q_EMIT unreadChanged(count);
}

// The list is always stored, even while the role is unknown, so onMemberLoaded can re-apply it.
// Any existing urgent page is removed and a fresh one is built from the new list rather than
// updated. An empty list or an unknown role brings the workspace back to front. Each decided id
// goes to forgetDecidedPrepayment.
void BottomNavScreen::setUrgentPrepayments(const QVariantList &urgent)
{
    m_urgent = urgent;
    const bool show = roleKnown() && !urgent.isEmpty();
    if (m_urgentPage) {
        m_pages->removeWidget(m_urgentPage);
        retire(m_urgentPage);
    }
    if (show) {
        m_urgentPage = workspace::urgentPrepaymentPage(urgent, [this](const QString &id) {
            workspace::forgetDecidedPrepayment(*this, id);
        });
        m_urgentPage->setObjectName(QStringLiteral("urgentPrepayments"));
        m_pages->addWidget(m_urgentPage);
        m_pages->setCurrentWidget(m_urgentPage);
    } else {
        m_pages->setCurrentWidget(m_layout);
    }
    // shortcutsActive depends on which page m_pages shows, so the shortcuts are refreshed after
    // every switch.
    m_shortcuts->refresh();
}

bool BottomNavScreen::showsUrgentPrepayments() const
{
    return m_urgentPage && m_pages->currentWidget() == m_urgentPage;
}

// Desktop-only, and only one panel at a time. The panel's Layer is held in a QPointer, so
// notificationsOpen turns false once the layer finishes or is destroyed.
void BottomNavScreen::openNotifications()
{
    if (!isDesktop() || notificationsOpen())
        return;
    QWidget *panel =
        workspace::notificationsPanel([this] { closeNotifications(); }, ui::Navigator::of(this));
    ui::PanelOptions options;
    options.edge = Qt::RightEdge;
    options.width = st::notificationsPanelWidth;
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(this).showPanel(panel, options);
    m_notifications = ui::Layer::of(panel);
}

bool BottomNavScreen::notificationsOpen() const
{
    return m_notifications && !m_notifications->isFinished();
}

void BottomNavScreen::closeNotifications()
{
    if (notificationsOpen())
        m_notifications->finish();
}

// The target is stored first. The pane is popped to root so the agenda's root page receives the
// target, not a page opened over it.
void BottomNavScreen::openAgendaAt(const to::AgendaDay &target)
{
    m_agendaTarget = target;
    showSection(workspace::Calendar);
    DuruvavPane *calendar = m_panes.at(workspace::Calendar);
    calendar->popToRoot();
    workspace::showAgendaTarget(calendar->rootPage(), target);
}

// Same pattern as openAgendaAt: the target is kept, and the record is shown from the Clients root
// page after the pane is popped.
void BottomNavScreen::openClientRecord(const to::ClientRecord &target)
{
    m_clientTarget = target;
    showSection(workspace::Clients);
    DuruvavPane *clients = m_panes.at(workspace::Clients);
    clients->popToRoot();
    navigation::show(clients->rootPage(), target);
}

void BottomNavScreen::focusClientsSearch()
{
    DuruvavPane *clients = m_panes.at(workspace::Clients);
    // Until the clients screen has its own search field, the salon-wide search of the Today
    // header finds clients.
    if (!clients->rootPage()->findChild<DuruvavSearchInput *>()) {
        if (auto *global = m_panes.at(workspace::Today)->findChild<DuruvavGlobalSearch *>()) {
            selectSection(workspace::Today);
            global->focusSearch();
            return;
        }
    }
    selectSection(workspace::Clients);
    clients->popToRoot();
    // After the pane has shown its root: the clients screen's search field on screen (the
    // screen keeps one per layout), when it has one.
    QTimer::singleShot(0, clients, [clients] {
        // Only a visible field takes focus; if none is visible, the shortcut ends without moving
        // focus.
        for (DuruvavSearchInput *search : clients->rootPage()->findChildren<DuruvavSearchInput *>()) {
            if (search->isVisible()) {
                search->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
    });
}

// Owner-only. The sheet is shown from the calendar pane, so it covers that pane. The self QPointer
// spans the await: if the screen is destroyed while the sheet is open, the coroutine ends without
// touching members.
QCoro::Task<void> BottomNavScreen::newAppointmentFromShortcut()
{
    if (!isOwner())
        co_return;
    QPointer<BottomNavScreen> self(this);
    selectSection(workspace::Calendar);
    QPointer<DuruvavPane> calendar = m_panes.at(workspace::Calendar);
    const ui::SheetOptions options;
    const QVariant closed =
        co_await ui::Presenter(calendar.data()).showSheet(workspace::newAppointmentSheet(), options);
    Q_UNUSED(closed);
    if (!self)
        co_return;
    // Saved or not, the calendar is built again so that it reads its range afresh.
    rebuildCalendar();
}

// The fresh pane is inserted at the old pane's index and made current before the old one is
// removed. This keeps m_panes aligned with section indexes and stops m_content from falling back
// to another pane in between. The fresh pane becomes current only if Calendar is showing, and it
// reuses the old pane's object name.
void BottomNavScreen::rebuildCalendar()
{
    DuruvavPane *old = m_panes.at(workspace::Calendar);
    DuruvavPane *fresh = makePane(workspace::sectionPage(workspace::Calendar), old->objectName());
    m_content->insertWidget(m_content->indexOf(old), fresh);
    m_panes[workspace::Calendar] = fresh;
    if (m_selected == workspace::Calendar && !m_loyaltyOpen)
        m_content->setCurrentWidget(fresh);
    m_content->removeWidget(old);
    retire(old);
}

// Shortcuts act only while the screen is visible, on desktop, and with the workspace rather than
// the urgent page in front.
bool BottomNavScreen::shortcutsActive() const
{
    return isVisible() && isDesktop() && m_pages->currentWidget() == m_layout;
}

// On the first show only, the screen takes focus unless one of its descendants already has it;
// with ClickFocus this keeps focus rings hidden. m_shown makes firstFrameShown a one-time signal.
void BottomNavScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown && !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    const bool first = !m_shown;
    m_shown = true;
    m_shortcuts->refresh();
    // Once its first frame is drawn (the event loop's next turn), whatever the role read does.
    if (first)
        QTimer::singleShot(0, this, [this] { Q_EMIT firstFrameShown(); });
}

} // namespace brisq::app
