#pragma once

// One proof to decide on the urgent page: the client and the service with the start, the
// amount, the proof (opens the full view), and "Refuser" / "Valider". While a decision runs
// both buttons are disabled; a failure is shown and leaves the card as it was; a decision
// stored is reported (decided), and whoever shows the card takes it away.
#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>

namespace brisq::shared {
class PrepaymentActionsService;
}

namespace brisq::app {
class DuruvavButton;
}

namespace brisq::app::deposits {

class UrgentPrepaymentCard : public QWidget {
    Q_OBJECT
public:
    UrgentPrepaymentCard(QVariantMap appointment, const shared::PrepaymentActionsService &actions,
                         QWidget *parent = nullptr);

    bool busy() const { return m_busy; }
    QString appointmentId() const;
    QCoro::Task<void> validate();
    QCoro::Task<void> reject(); // asks for the reason first

Q_SIGNALS:
    // The decision is stored.
    void decided(const QString &appointmentId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> decide(bool validating, QString reason);
    void setBusy(bool busy);

    QVariantMap m_appointment;
    const shared::PrepaymentActionsService &m_actions;
    DuruvavButton *m_reject = nullptr;
    DuruvavButton *m_validate = nullptr;
    bool m_busy = false;
};

} // namespace brisq::app::deposits
