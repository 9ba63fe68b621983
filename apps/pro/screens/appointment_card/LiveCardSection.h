#pragma once

// The base of the sections the card's features plug in: it keeps the card, and shows again
// whenever the card's appointment, course or right to act changes. A section that holds no
// field in use simply remakes its content (emptyBody, then build into body()).
#include "apps/pro/screens/appointment_card/AppointmentCard.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace brisq::app {

class LiveCardSection : public QWidget {
    Q_OBJECT
public:
    explicit LiveCardSection(AppointmentCard *card);

    AppointmentCard *card() const { return m_card; }

protected:
    // Called once the subclass is made, then on every change of the card.
    virtual void render() = 0;
    void follow();
    QVBoxLayout *body() const { return m_body; }
    // Deletes what the body holds.
    void emptyBody();

private:
    QPointer<AppointmentCard> m_card;
    QVBoxLayout *m_body;
};

} // namespace brisq::app
