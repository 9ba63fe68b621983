#pragma once

// The card's discount section (a confirmed appointment with a price): apply a manual discount
// until 48 hours after the start, then change or remove it; the applied discount shows
// whatever the time. Hidden for a loyalty reward, a pending price or a discount set otherwise.
// The booking service computes every discount on the undiscounted price and tells the client.
#include "apps/pro/screens/appointment_card/LiveCardSection.h"
#include "apps/pro/screens/appointment_card/DiscountSheet.h"

#include <QCoroTask>

#include <optional>

namespace brisq::app {

class DiscountSection : public LiveCardSection {
    Q_OBJECT
public:
    explicit DiscountSection(AppointmentCard *card);

    bool busy() const { return m_busy; }

    // Opens the sheet (on the undiscounted price), then applies what it gives.
    QCoro::Task<void> editDiscount();
    QCoro::Task<void> applyDiscount(DiscountChoice choice);
    QCoro::Task<void> removeDiscount(); // asks first

protected:
    void render() override;

private:
    // The card's appointment id while an action may start (none running); else empty.
    QString idToActOn() const;
    void setBusy(bool busy);

    bool m_busy = false;
};

} // namespace brisq::app
