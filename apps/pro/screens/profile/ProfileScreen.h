#pragma once

// The workspace's Profile section: who is signed in, the salon's services, the activity and
// account settings, the legal pages, sign-out and account deletion. On a narrow window it is
// the profile tab (one scrolling column); on a desktop window (DuruvavLayout::isDesktopOf) the
// desktop page: a header band, the services as a table and shortcut cards. Both read the same
// state and run the same actions.
//
// The role decides the entries: only "owner" is the owner; a missing role reads as "employee"
// (professionalRoleOf), and until the row is read nobody is the owner. The opening hours are
// the salon's, so only the owner gets their entry, on both layouts.
#include "apps/pro/navigation/Block.h"
#include "apps/pro/screens/profile/DesktopServicesTable.h"
#include "apps/pro/screens/profile/SettingRow.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "shared_lib/profile/ProfileSummary.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace brisq::app::profile {

class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    using SummaryLoader = std::function<QCoro::Task<std::optional<shared::ProfileSummary>>()>;
    // Where the screen's data come from; the defaults read the signed-in user's row and
    // services (the gallery gives fixed data).
    struct Sources {
        SummaryLoader summary;
        blocks::ServicesLoader services;
    };

    explicit ProfileScreen(Sources sources = {}, QWidget *parent = nullptr);

    const shared::ProfileSummary &summary() const { return m_summary; }
    bool isOwner() const { return m_summary.isOwner(); }
    bool isLoaded() const { return m_loaded; }
    bool isDesktopLayout() const { return m_desktop; }
    // The services block (none when the composition root made none: the page shows without it).
    blocks::ServicesBlock *servicesSection() const { return m_section; }
    DesktopServicesTable *servicesTable() const { return m_table; }
    // The entries shown now, by object name ("profileEntry_hours", ...), in order.
    QStringList entryNames() const;

    // Reads the summary again and shows it. A failed read keeps the page once it was shown;
    // before that, the page's place shows the error and its retry (logged either way).
    QCoro::Task<void> loadProfileData();

    // The actions the entries run.
    void openEditor();
    QCoro::Task<void> shareMyPage();
    void openReviews();
    void openLegal(const QString &link);
    void signOut();
    QCoro::Task<void> changePassword();
    QCoro::Task<void> deleteAccount();
    QCoro::Task<void> showBookingHorizonSheet();
    void openOpeningHours();
    void openUnavailability();
    void openStaff();
    void openDeposits();
    void openLoyalty();
    QCoro::Task<void> openGallery();

    // The section fills its pane and scrolls inside it.
    bool hasHeightForWidth() const override { return false; }

Q_SIGNALS:
    void summaryChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void keepSection();
    QCoro::Task<void> editThenReload();
    QWidget *buildLoadError();
    QWidget *buildTab();
    QWidget *buildTabHeader();
    // The settings sections; on the desktop page only the entries that neither the page's
    // cards nor the workspace's sidebar offer (null when none is left).
    QWidget *buildActivitySection(bool desktop);
    QWidget *buildAccountSection();
    QWidget *buildAboutSection(bool desktop);
    QWidget *deleteAccountButton(QWidget *parent);
    QWidget *buildDesktopPage();
    QWidget *buildDesktopHeader();
    QWidget *buildDesktopCards();
    SettingRow *entry(const QString &name, const Glyph &icon, const QString &title,
                      const QString &subtitle, std::function<void()> action, QWidget *parent);
    DuruvavSwitchRow *darkModeRow();
    void followTheme();

    SummaryLoader m_loader;
    shared::ProfileSummary m_summary;
    bool m_loaded = false;
    bool m_loadFailed = false; // the first read failed: the error shows in the page's place
    bool m_desktop = false;
    blocks::ServicesBlock *m_section;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_page;
    QPointer<DesktopServicesTable> m_table;
    QPointer<SettingRow> m_horizonRow;
    QPointer<DuruvavSwitchRow> m_darkRow;
    bool m_darkRowMode = false; // the mode the row's icon and subtitle were made for
};

} // namespace brisq::app::profile
