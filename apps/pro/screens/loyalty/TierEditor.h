#pragma once

#include "shared_lib/loyalty/LoyaltyTiers.h"

#include <QMap>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace brisq::app {
class DuruvavTextField;
class DuruvavToggle;
} // namespace brisq::app

namespace brisq::app::loyalty {

class LoyaltyStepper;

// One client tier: its name, its threshold (a stepper of 1 visit or 100 points that never
// goes below 0) and its perks, each a switch with its stepper, and a free note. Every change
// calls back with the whole changed tier; a threshold step also asks for the list to be sorted.
class TierEditor : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const QVariantMap &)> changed;
        std::function<void()> resort;
        std::function<void()> remove;
    };

    TierEditor(QVariantMap tier, bool pointsMode, int visitsPerCycle, Callbacks callbacks,
               QWidget *parent = nullptr);

    const QVariantMap &tier() const { return m_tier; }
    DuruvavTextField *labelField() const { return m_label; }
    DuruvavTextField *noteField() const { return m_note; }
    LoyaltyStepper *thresholdStepper() const { return m_threshold; }
    QPushButton *removeButton() const { return m_remove; }
    DuruvavToggle *perkToggle(shared::TierPerk perk) const { return m_toggles.value(perk); }
    LoyaltyStepper *perkStepper(shared::TierPerk perk) const { return m_steppers.value(perk); }

private:
    void change(const QVariantMap &tier);
    QWidget *perkRow(shared::TierPerk perk, const QString &title, const QString &explanation);
    void renderPerks();
    QString perkText(shared::TierPerk perk) const;

    QVariantMap m_tier;
    bool m_pointsMode;
    int m_visitsPerCycle;
    Callbacks m_callbacks;
    DuruvavTextField *m_label;
    QPushButton *m_remove;
    LoyaltyStepper *m_threshold;
    DuruvavTextField *m_note = nullptr;
    QMap<shared::TierPerk, DuruvavToggle *> m_toggles;
    QMap<shared::TierPerk, LoyaltyStepper *> m_steppers;
    QMap<shared::TierPerk, QLabel *> m_explanations;
};

} // namespace brisq::app::loyalty
