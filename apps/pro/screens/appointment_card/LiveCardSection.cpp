/*
 * Base of the card sections. The constructor gives the section a body layout with no margins and
 * no spacing. follow connects the card's appointment, series and permission signals to render and
 * renders once, so a subclass calls it after building its widgets.
 */
#include "apps/pro/screens/appointment_card/LiveCardSection.h"

#include "apps/pro/widgets/common/LayoutClearing.h"

namespace brisq::app {

LiveCardSection::LiveCardSection(AppointmentCard *card)
    : m_card(card)
    , m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
}

void LiveCardSection::follow()
{
    connect(m_card, &AppointmentCard::appointmentChanged, this, &LiveCardSection::render);
    connect(m_card, &AppointmentCard::seriesChanged, this, &LiveCardSection::render);
    connect(m_card, &AppointmentCard::permissionChanged, this, &LiveCardSection::render);
    render();
}

void LiveCardSection::emptyBody()
{
    clearLayout(m_body);
}

} // namespace brisq::app
