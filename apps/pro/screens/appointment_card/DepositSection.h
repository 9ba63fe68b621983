#pragma once

// The card's deposit section (an appointment that asks for a deposit): where the deposit
// stands, following the row live; the client's proof to validate or refuse; the refund owed
// after a cancellation and its "done" mark. Buttons only for whoever may act on the
// appointment. Each decision closes the card and says so, even once the card is gone (the
// snack bar is taken before the call).
#include "apps/pro/screens/appointment_card/CardRules.h"
#include "apps/pro/screens/appointment_card/LiveCardSection.h"

#include <QCoroTask>

namespace brisq::app {

class DepositSection : public LiveCardSection {
    Q_OBJECT
public:
    explicit DepositSection(AppointmentCard *card);

    DepositState state() const { return m_state; }

    QCoro::Task<void> validate();
    QCoro::Task<void> reject(); // asks for the reason first
    QCoro::Task<void> markRefundDone();

protected:
    void render() override;

private:
    QCoro::Task<void> decide(int action, QString note);

    DepositState m_state = DepositState::Awaited;
    bool m_busy = false;
};

} // namespace brisq::app
