#pragma once

// The appointments of a period that were lost, in two tabs with their counts: the cancelled
// ones with who or what cancelled them (the salon, the client, the deposit rule), and the
// no-shows, newest first. The no-show tab leads to the no-show figures of the same period.
// Each line opens the appointment's card. A failure of either read shows one error block with
// a retry for both tabs.
#include "apps/pro/navigation/Destination.h"
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QVariantList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace brisq::app {

class DuruvavTabs;
class ListBody;

// What the list shows: the destination that opens it.
using LostListArgs = to::CancelledAppointments;

class CancelledAppointmentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit CancelledAppointmentsScreen(LostListArgs args, QWidget *parent = nullptr);

    QCoro::Task<void> load();
    // The bar's refresh action: load() while the lines shown stay until the new ones arrive.
    QCoro::Task<void> refresh();
    // Shows rows read elsewhere (the gallery).
    void present(const QVariantList &cancelled, const QVariantList &noShows);
    void selectTab(bool noShows);

    const QVariantList &cancelled() const { return m_cancelled; }
    const QVariantList &noShows() const { return m_noShows; }
    QStringList tabLabels() const;
    ListBody *body() const { return m_body; }
    // The badges of the lines shown, in order.
    QStringList badgeTexts() const;
    bool showsStatsButton() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> reload(bool keepShown);
    void render();
    void rebuildTabs();
    QWidget *line(const QVariantMap &appointment);
    void openNoShowStats();

    LostListArgs m_args;
    bool m_started = false;
    bool m_showNoShows = false;
    quint64 m_generation = 0;
    QVariantList m_cancelled;
    QVariantList m_noShows;
    QVBoxLayout *m_tabsBox;
    DuruvavTabs *m_tabs = nullptr;
    ListBody *m_body;
};

} // namespace brisq::app
