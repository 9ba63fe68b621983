#pragma once

// The card's session list (a course of several sessions): each session with its state,
// following the course live; a tap opens another session's card (not from a card itself opened
// from a list); and, once the card's session is over, the invitation to book the next one at a
// price fixed now. The invitation is the client's notice itself, so it is reported sent only
// once that notice is written; the card's row then records it.
#include "apps/pro/screens/appointment_card/LiveCardSection.h"
#include "apps/pro/screens/appointment_card/NextSessionInviteSheet.h"
#include "apps/pro/screens/appointment_card/SessionRules.h"

#include <QCoroTask>

namespace brisq::app {

class SessionList : public LiveCardSection {
    Q_OBJECT
public:
    explicit SessionList(AppointmentCard *card);

    const SessionTimeline &timeline() const { return m_timeline; }
    bool sending() const { return m_sending; }

    // Opens the invitation sheet, then sends what it gives.
    QCoro::Task<void> inviteToNextSession();
    QCoro::Task<void> sendInvite(InviteChoice choice);

protected:
    void render() override;

private:
    QWidget *sessionRow(const SessionRow &row);

    SessionTimeline m_timeline;
    bool m_sending = false;
};

} // namespace brisq::app
