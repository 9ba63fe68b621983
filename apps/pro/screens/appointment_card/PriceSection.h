#pragma once

// The card's price section (a confirmed appointment whose service is priced as a range or a
// starting price): the pro fixes the real price once and for good, after a confirmation; the
// booking service writes it and tells the client. Shown only to whoever may act on the
// appointment. The field keeps what was typed while the row changes.
#include "apps/pro/screens/appointment_card/LiveCardSection.h"

#include <QCoroTask>

class QLabel;

namespace brisq::app {

class CardBox;
class DuruvavButton;
class DuruvavTextField;

class PriceSection : public LiveCardSection {
    Q_OBJECT
public:
    explicit PriceSection(AppointmentCard *card);

    DuruvavTextField *priceField() const { return m_field; }
    DuruvavButton *saveButton() const { return m_save; }
    bool saving() const { return m_saving; }

    QCoro::Task<void> savePendingPrice();

protected:
    void render() override;

private:
    QWidget *m_pending;
    QWidget *m_fixed;
    QLabel *m_fixedText;
    DuruvavTextField *m_field;
    DuruvavButton *m_save;
    bool m_saving = false;
};

} // namespace brisq::app
