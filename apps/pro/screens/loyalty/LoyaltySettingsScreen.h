#pragma once

#include "shared_lib/loyalty/LoyaltySettingsService.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace brisq::app {
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavPrimaryButton;
class DuruvavSwitchRow;
class LoadStates;
} // namespace brisq::app

namespace brisq::app::loyalty {

class ChoiceCard;
class LoyaltyTiersSection;
class RewardEditor;

// "Programme de fidélité": the salon's loyalty programme, edited in memory and written whole by
// "Enregistrer" (then the page closes). On or off, visits on a card or points by amount spent,
// the card's length and which sessions count, the rewards, the points catalogue and the client
// tiers. The save checks the rewards, the catalogue and the tiers first and writes nothing
// when one fails. Unsaved changes ask before the page is left. Its guided tour
// ("loyaltySettings") is offered after a load in visits mode.
class LoyaltySettingsScreen : public QWidget {
    Q_OBJECT
public:
    // What the screen reads and writes; the defaults are LoyaltySettingsService's.
    struct Sources {
        std::function<QCoro::Task<shared::LoyaltySettingsEditing>()> load;
        std::function<QCoro::Task<void>(QString, shared::LoyaltySettings, shared::LoyaltyLanguage)>
            save;
    };

    explicit LoyaltySettingsScreen(Sources sources = {}, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool isSaving() const { return m_saving; }
    bool isDirty() const;
    const shared::LoyaltySettings &settings() const { return m_state; }

    DuruvavSwitchRow *activeSwitch() const { return m_active; }
    ChoiceCard *typeCard(bool points) const;
    QSlider *visitsSlider() const { return m_visitsSlider; }
    QSlider *earnRateSlider() const { return m_earnSlider; }
    QList<ChoiceCard *> countingCards() const { return m_countingCards; }
    RewardEditor *defaultRewardEditor() const { return m_defaultReward; }
    QList<RewardEditor *> rewardEditors() const { return m_rewardEditors; }
    QPushButton *addRewardButton() const { return m_addReward; }
    LoyaltyTiersSection *tiersSection() const { return m_tiers; }
    QLabel *unsavedBanner() const { return m_banner; }
    DuruvavPrimaryButton *saveButton() const { return m_save; }
    DuruvavButton *helpButton() const { return m_help; }
    CoachMarkTour *tour() const { return m_tour; }

    // Loads (or reloads) the screen; also the retry.
    QCoro::Task<void> load();
    // The save button's action; finishes when the save has ended or was stopped.
    QCoro::Task<void> save();

private:
    void showLoaded();
    void edited();
    void renderMode();
    void renderRewardList();
    void addModeVisits(QVBoxLayout *column);
    void addModePoints(QVBoxLayout *column);
    QWidget *rewardCard(int index, bool points);
    QList<CoachMarkStep> tourSteps();
    QCoro::Task<bool> mayLeave();
    void close();

    Sources m_sources;
    shared::LoyaltySettings m_state;
    std::optional<shared::LoyaltySettings> m_baseline;
    QString m_ownerId;
    QVariantList m_services;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_saving = false;

    LoadStates *m_pages;
    DuruvavButton *m_help;
    CoachMarkTour *m_tour;
    QLabel *m_banner = nullptr;
    DuruvavSwitchRow *m_active = nullptr;
    ChoiceCard *m_visitsCard = nullptr;
    ChoiceCard *m_pointsCard = nullptr;
    QVBoxLayout *m_modeBox = nullptr;
    QVBoxLayout *m_rewardList = nullptr;
    QSlider *m_visitsSlider = nullptr;
    QSlider *m_earnSlider = nullptr;
    QLabel *m_sentence = nullptr;
    QWidget *m_visitsBlock = nullptr;
    QWidget *m_countingBlock = nullptr;
    QWidget *m_rewardsBlock = nullptr;
    QList<ChoiceCard *> m_countingCards;
    RewardEditor *m_defaultReward = nullptr;
    QList<RewardEditor *> m_rewardEditors;
    QPushButton *m_addReward = nullptr;
    LoyaltyTiersSection *m_tiers = nullptr;
    DuruvavPrimaryButton *m_save = nullptr;
};

} // namespace brisq::app::loyalty
