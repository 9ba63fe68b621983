#pragma once

#include "apps/pro/widgets/common/ColumnSync.h"
#include "shared_lib/notifications/NotificationRules.h"
#include "shared_lib/services/ProNotificationsService.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace brisq::backend {
class SupabaseClient;
}
namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

class NotificationCard;

// The salon's notifications, live: the "/notifications" page and the content of the
// workspace's notifications panel. Newest first, grouped by day, filtered by kind and, for
// the owner, by staff member; a tap marks a notification read and opens its detail, a swipe
// (or the card's delete button) deletes it, "Tout lire" marks every visible one read.
//
// One live source per screen: choosing a chip or marking read filters the rows already
// there. When no rows came 20 s after it opened, the list shows its placeholder; rows that
// come later still show. Staff that cannot be read are said in place of the staff chips, with
// a retry, never left out as if the salon had none.
class NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    // onClose: what the back control does (the panel closes itself); without it the page is
    // popped from its navigator. client: the backend client to read through; nullptr: the
    // process's.
    explicit NotificationsScreen(std::function<void()> onClose = {},
                                 backend::SupabaseClient *client = nullptr,
                                 QWidget *parent = nullptr);

    // For the gallery: the screen showing the given rows (newest first) for that role and
    // staff, as the live source would, without a backend.
    static NotificationsScreen *preview(shared::RoleInfo role, QVariantList staff,
                                        QVariantList rows, QWidget *parent = nullptr);

    static constexpr int kFirstEventLimitMs = 20000;

    // Where the detail is pushed when the screen is not a page of a navigator: the side panel
    // lies over every page, so it closes (onClose) and the detail opens on this navigator.
    void setDetailNavigator(ui::Navigator *navigator);

    // For tests: the cards shown, top to bottom, and the section labels.
    QList<NotificationCard *> cards() const;
    QStringList sectionLabels() const;
    bool showsPlaceholder() const;
    bool showsEmptyState() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class ListState { Loading, Failed, Ready };

    NotificationsScreen(std::function<void()> onClose, backend::SupabaseClient *client,
                        QWidget *parent, bool live);

    QCoro::Task<void> init();
    QCoro::Task<void> loadEmployees();
    void startWatch();
    void onRows(const QVariantList &rows);
    void onNoFirstEvent();
    void renderTexts();
    void renderChips();
    void renderList();
    // The list's column for the rows to show: the cards and headings already there, brought
    // to the rows' state, and new ones for the rest.
    QList<ColumnEntry> listEntries(const QVariantList &listed);
    NotificationCard *newCard(const QVariantMap &notification, bool read,
                              const std::optional<QString> &worker);
    void chooseKind(shared::notifications::KindFilter filter);
    void chooseStaff(std::optional<QString> member);
    QCoro::Task<void> open(QVariantMap notification);
    QCoro::Task<void> markAllRead();
    QCoro::Task<void> deleteNotification(QString id);
    void showFailure(const QString &prefixFr, const QString &prefixEs,
                     const std::exception_ptr &failure);

    std::function<void()> m_onClose;
    backend::SupabaseClient *m_client;
    QPointer<ui::Navigator> m_detailNavigator;
    shared::ProNotificationsService m_service;
    std::optional<shared::RoleInfo> m_role;
    bool m_roleFailed = false;
    QVariantList m_staff;
    bool m_staffFailed = false; // the last staff read failed: the staff shown are the ones before
    std::optional<QString> m_staffFilter;
    shared::notifications::KindFilter m_kind = shared::notifications::KindFilter::All;
    QSet<QString> m_readIds;
    QSet<QString> m_deletedIds; // gone from the list while their deletion is on its way
    int m_cardsLeaving = 0;
    bool m_renderPending = false;
    QPointer<shared::NotificationFeed> m_stream;
    QVariantList m_rows;
    ListState m_listState = ListState::Loading;
    QTimer *m_firstEvent;

    QLabel *m_title;
    QPushButton *m_markAll;
    QScrollArea *m_kindScroll = nullptr;
    QWidget *m_kindChips;
    QHBoxLayout *m_kindChipsLayout;
    QScrollArea *m_staffScroll;
    QWidget *m_staffChips;
    QHBoxLayout *m_staffChipsLayout;
    QWidget *m_staffError; // the staff read's failure with its retry
    QStackedWidget *m_body;
    QWidget *m_loader;
    QWidget *m_placeholder;
    QWidget *m_emptyHolder;
    QVBoxLayout *m_emptyLayout;
    QScrollArea *m_listScroll;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
};

} // namespace brisq::app
