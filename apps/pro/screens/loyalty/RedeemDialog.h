#pragma once

#include "shared_lib/loyalty/LoyaltyPointsService.h"

#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QPushButton;
class QRadioButton;

namespace brisq::app {
class DuruvavTextField;
}

namespace brisq::app::loyalty {

class ChoiceCard;

// "Utiliser des points": the client and the balance, one choice per reward of the catalogue
// the balance covers (or the note that none is covered), "Autre montant" with the points and
// what was granted. It closes with the shared::RedeemRequest of the choice for "Utiliser",
// with nothing for "Annuler". With no reward covered, the other amount is on from the start.
class RedeemDialog : public QWidget {
    Q_OBJECT
public:
    RedeemDialog(const shared::PointsBalance &client, const QVariantList &catalogue,
                 QWidget *parent = nullptr);

    QList<ChoiceCard *> rewardChoices() const { return m_choices; }
    QRadioButton *otherAmount() const { return m_other; }
    DuruvavTextField *pointsField() const { return m_points; }
    DuruvavTextField *noteField() const { return m_note; }
    QPushButton *useButton() const { return m_use; }
    bool otherAmountOn() const { return m_otherOn; }
    // What "Utiliser" would ask for now.
    shared::RedeemRequest request() const;

private:
    void choose(int index);
    void setOtherAmount(bool on);

    QVariantList m_affordable;
    std::optional<int> m_chosen;
    bool m_otherOn;
    QList<ChoiceCard *> m_choices;
    QRadioButton *m_other;
    QWidget *m_fields;
    DuruvavTextField *m_points;
    DuruvavTextField *m_note;
    QPushButton *m_use;
};

} // namespace brisq::app::loyalty

Q_DECLARE_METATYPE(brisq::shared::RedeemRequest)
