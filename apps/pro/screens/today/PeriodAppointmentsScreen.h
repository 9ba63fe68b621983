#pragma once

// The confirmed appointments of a period behind a figure: deposit proofs to validate, loyalty
// rewards, promotional discounts, those still to come or those past (the title says which),
// newest first. A list of what is to come does not list an appointment whose required deposit
// is still unpaid or refused after its deadline; the list service cancels it
// (OverdueDepositCancels), the list only shows what is left. Each line opens the
// appointment's card; the list is read again when the card closes, so a deposit decided there
// leaves the deposits list.
#include "apps/pro/navigation/Destination.h"

#include <QCoroTask>
#include <QMap>
#include <QWidget>

namespace brisq::app {

class ListBody;

// What the list shows: the destination that opens it.
using PeriodListArgs = to::PeriodAppointments;

class PeriodAppointmentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PeriodAppointmentsScreen(PeriodListArgs args, QWidget *parent = nullptr);

    // Reads the staff names (when lines name the worker), then the list; with keepShown, the
    // lines shown stay until the new ones arrive (the bar's refresh action).
    QCoro::Task<void> loadData(bool keepShown = false);
    // Reads the list (also the retry).
    QCoro::Task<void> loadAppointments(bool keepShown = false);
    // Shows rows read elsewhere (the gallery), as the load would.
    void present(const QVariantList &rows, const QMap<QString, QString> &staffNames);

    const PeriodListArgs &args() const { return m_args; }
    QString title() const;
    const QVariantList &listed() const { return m_listed; }
    ListBody *body() const { return m_body; }
    bool showsWorker() const { return m_args.employeeFilter.isEmpty(); }
    QString workerName(const QVariantMap &appointment) const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    QWidget *line(const QVariantMap &appointment);
    QCoro::Task<void> openCard(QVariantMap appointment);

    PeriodListArgs m_args;
    bool m_started = false;
    quint64 m_generation = 0;
    QVariantList m_listed;
    QMap<QString, QString> m_staffNames;
    ListBody *m_body;
};

} // namespace brisq::app
