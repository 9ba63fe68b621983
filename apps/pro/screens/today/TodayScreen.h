#pragma once

// The workspace's Today section: the greeting, the alerts that lead to waiting work (clients
// who stopped coming, a salon missing from discovery, deposit proofs to validate), the next
// appointment still to come, the day's figures and its confirmed appointments. The owner sees
// the whole salon; staff their own appointments (the deposit alert stays the salon's, the
// position alert is the owner's only). The header carries the salon-wide search, the bell and,
// for the owner, the new-appointment action.
//
// The workspace calls reload() whenever the section is selected again, and so does the header's
// refresh action (F5, Ctrl+R), the day shown staying until the new one arrives; the card, the add sheet
// and the client record reload the whole screen when they close, each alert's page only its
// own count. A change of the salon's hours or closures written in this process
// (SalonSetupChanges) reads the day's hours again, shown or not, so the opening line follows a
// save. A load whose role or day cannot be read shows the error block with a retry; a failed
// alert count or hours read keeps its previous value, and a failed reactivation count says so
// among the alerts with its own retry (never "no client to win back").
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/search/GlobalSearchService.h"
#include "shared_lib/today/TodayService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::app {

class AlertBanner;
class DuruvavDesktopHeader;
class DuruvavGlobalSearch;
class TodayAppointmentRow;

// What the screen shows once loaded.
struct TodayView {
    shared::RoleInfo role;
    QString firstName;
    shared::TodayDay day;
    int depositsToValidate = 0;
    int toReactivate = 0;
    bool reactivationFailed = false; // the count shown (if any) is the last one read
    bool positionMissing = false;
    QDateTime now; // the salon's wall clock when it was read
};

class TodayScreen : public QWidget {
    Q_OBJECT
public:
    // client: the backend client to read through; nullptr: the process's.
    explicit TodayScreen(backend::SupabaseClient *client = nullptr, QWidget *parent = nullptr);

    // Reads everything again (the workspace's re-selection, the retry, a closed card).
    Q_INVOKABLE void reload();
    QCoro::Task<void> load();
    // Shows a day read elsewhere (the gallery, tests).
    void present(const TodayView &view);
    void setUnreadCount(int unread);

    bool isLoading() const { return m_loading; }
    bool showsError() const;
    const std::optional<TodayView> &view() const { return m_view; }
    QString greetingText() const;
    QList<AlertBanner *> banners() const;
    QList<TodayAppointmentRow *> rows() const;
    DuruvavDesktopHeader *header() const { return m_header; }
    DuruvavGlobalSearch *search() const { return m_search; }

    // The alerts' actions, as their taps run them.
    QCoro::Task<void> openReactivation();
    QCoro::Task<void> openPosition();
    QCoro::Task<void> openDepositsToValidate();

    // The section fills its pane and scrolls inside it: its height never follows its width. (A
    // stack of sections with one page whose height follows its width asks every hidden page for
    // its height at that width.)
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    shared::TodayService service() const { return shared::TodayService(m_client); }
    QCoro::Task<std::optional<shared::RoleInfo>> ensureRole();
    QCoro::Task<void> reloadDeposits();
    QCoro::Task<void> reloadReactivation();
    QCoro::Task<void> reloadPosition();
    void hoursChanged();
    QCoro::Task<void> rereadOpening();
    QCoro::Task<void> openCard(QVariantMap appointment);
    QCoro::Task<void> openChat(QVariantMap appointment);
    QCoro::Task<void> openNewAppointment();
    QCoro::Task<void> openSearchHit(shared::GlobalSearchHit hit);
    void openNotifications();
    void rebuildHeader();
    void rebuildContent();
    QWidget *alertColumn();
    void followWorkspaceUnread();

    backend::SupabaseClient *m_client;
    std::optional<shared::RoleInfo> m_role;
    QString m_firstName;
    std::optional<TodayView> m_view;
    bool m_loading = false;
    bool m_failed = false;
    bool m_started = false;
    quint64 m_generation = 0;
    // Taken by each read of the day's hours (a load, a re-read) and by each change of them: a
    // read whose number is no longer the latest may show hours older than the last save.
    quint64 m_hoursRead = 0;
    int m_unread = 0;
    QString m_headerOwner; // the role the header's actions were built for
    bool m_headerForOwner = false;
    bool m_headerKnown = false; // false: the header is made again on the next present

    QVBoxLayout *m_column;
    DuruvavDesktopHeader *m_header = nullptr;
    DuruvavGlobalSearch *m_search = nullptr;
    QStackedWidget *m_state;
    QWidget *m_loader;
    QWidget *m_error; // the error block in its scroll view
    QWidget *m_content = nullptr;
    QVBoxLayout *m_alerts = nullptr;
};

} // namespace brisq::app
