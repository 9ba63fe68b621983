#pragma once

// The workspace's statistics section until the activity dashboard lands: this month's revenue
// and booking trends, and the entries to the revenue and average-basket details and to the new
// clients of the same month. The owner sees the whole salon, a staff member their own appointments. The role is
// read when the page opens; a failed read offers a retry.
#include "apps/pro/screens/stats/TrendCard.h"

#include <QCoroTask>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace brisq::app {

class DuruvavButton;

class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsPage(QWidget *parent = nullptr);

    QCoro::Task<void> load();
    // Shows the page for a known salon and filter, its cards loading their series.
    void showFor(const QString &ownerId, const QString &employeeId);
    // Shows the page with the given cards (the gallery shows series read elsewhere).
    void showCards(const QString &ownerId, const QString &employeeId, TrendCard *revenue,
                   TrendCard *bookings);
    // The period the page shows: the current month up to now.
    static shared::DateTimeRange currentMonth();

    DuruvavButton *revenueEntry() const { return m_revenue; }
    DuruvavButton *basketEntry() const { return m_basket; }
    DuruvavButton *newClientsEntry() const { return m_newClients; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The role is read when the page first shows.
    void showEvent(QShowEvent *event) override;

private:
    void openRevenue();
    void openBasket();
    void openNewClients();

    bool m_started = false;
    QString m_ownerId;
    QString m_employeeId;
    QStackedWidget *m_state;
    QWidget *m_loader;
    QWidget *m_error;
    QWidget *m_content;
    QVBoxLayout *m_cards;
    DuruvavButton *m_revenue;
    DuruvavButton *m_basket;
    DuruvavButton *m_newClients;
    TrendCard *m_revenueCard = nullptr;
    TrendCard *m_bookingCard = nullptr;
};

} // namespace brisq::app
