#pragma once

// Whom an outreach addresses, chosen among doors, never people: the heading, the pills
// "Mes favoris" and (with tiers) "Un palier de fidélité", one chip per tier while the tier
// audience is chosen (or, without tiers, the hint to set some up), and the targeting advice.
// Choosing the tier pill selects the lowest tier.
#include "apps/pro/screens/relation/RelationRules.h"

#include <QList>
#include <QString>

#include <functional>
#include <QWidget>

class QLabel;

namespace brisq::app {
class DuruvavPill;
class FlowLayout;
} // namespace brisq::app

namespace brisq::app::relation {

class AudiencePicker : public QWidget {
    Q_OBJECT
public:
    // heading: the text above the pills ("Qui la reçoit", "Réservé à").
    AudiencePicker(std::function<QString()> heading, QList<shared::LoyaltyTier> tiers,
                   QWidget *parent = nullptr);

    AudienceChoice choice() const { return m_choice; }
    void setChoice(const AudienceChoice &choice); // from code: no change report

    DuruvavPill *favoritesPill() const { return m_favorites; }
    DuruvavPill *tierPill() const { return m_tier; } // null without tiers
    QList<DuruvavPill *> tierChips() const { return m_chips; }
    QLabel *noTiersHintLabel() const { return m_noTiers; } // null with tiers

Q_SIGNALS:
    void changed(const brisq::app::relation::AudienceChoice &choice);

private:
    void choose(const AudienceChoice &choice);
    void render();

    std::function<QString()> m_heading;
    QList<shared::LoyaltyTier> m_tiers;
    AudienceChoice m_choice;
    QLabel *m_headingLabel;
    DuruvavPill *m_favorites;
    DuruvavPill *m_tier = nullptr;
    QWidget *m_chipBox;
    FlowLayout *m_chipFlow;
    QList<DuruvavPill *> m_chips;
    QLabel *m_noTiers = nullptr;
    QLabel *m_advice;
};

} // namespace brisq::app::relation
