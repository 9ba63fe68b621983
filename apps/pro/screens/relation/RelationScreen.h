#pragma once

// "Communiquer": where the salon addresses groups of its clients without ever seeing them.
// The bar (back, centred title), then the loader, the error block with its retry (only the
// tiers' load leads there), or the two tabs "Offre ciblée" and "Créneau réservé" over both
// forms, kept alive so that switching keeps what was typed; the content is at most 780 wide.
//
//   navigation::show(this, to::Relation{}); // loads the salon's tiers at once
#include "shared_lib/services/RelationService.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace brisq::app {
class DuruvavTabs;
class LoadStates;
} // namespace brisq::app

namespace brisq::app::relation {

class CampaignForm;
class ExclusiveSlotForm;

// A state to show without a backend (the gallery).
struct RelationPreview {
    QList<shared::LoyaltyTier> tiers;
    std::optional<int> audienceSize;
    QList<shared::SentCampaign> history;
    bool failed = false;
    bool slotTab = false; // the reserved-slot tab selected
};

class RelationScreen : public QWidget {
    Q_OBJECT
public:
    // On the process's backend client.
    explicit RelationScreen(QWidget *parent = nullptr);
    // On the given service, which must outlive the screen (tests).
    explicit RelationScreen(const shared::RelationService *service, QWidget *parent = nullptr);
    // Shows the state; nothing is read or sent.
    explicit RelationScreen(RelationPreview preview, QWidget *parent = nullptr);

    QCoro::Task<void> loadTiers();

    bool isLoading() const { return m_loading; }
    bool hasFailed() const { return m_failed; }
    QList<shared::LoyaltyTier> tiers() const { return m_tiers; }
    DuruvavTabs *tabs() const { return m_tabs; }
    CampaignForm *campaignForm() const { return m_campaign; }
    ExclusiveSlotForm *slotForm() const { return m_slot; }
    void selectTab(bool slot);

Q_SIGNALS:
    void tiersSettled(); // after each load of the tiers, shown or failed

private:
    void build();
    void showState();
    void buildForms();

    const shared::RelationService *m_service;
    QList<shared::LoyaltyTier> m_tiers;
    bool m_loading = true;
    bool m_failed = false;
    bool m_slotTab = false;
    bool m_reading = false; // a read of the tiers is in flight

    LoadStates *m_body = nullptr;
    DuruvavTabs *m_tabs = nullptr;
    QStackedWidget *m_forms = nullptr;
    CampaignForm *m_campaign = nullptr;
    ExclusiveSlotForm *m_slot = nullptr;
};

} // namespace brisq::app::relation
