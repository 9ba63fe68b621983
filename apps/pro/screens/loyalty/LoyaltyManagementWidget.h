#pragma once

// The loyalty block: where the salon's clients of a period stand on their cards (a strip of
// four counts: rewards earned in visits mode, points held in points mode) and the clients about
// to earn a reward (the first four, then how many others). Under them the links to the loyalty
// settings (when asked for) and, in points mode, to the clients' points. Without a programme
// on, the owner is asked to switch it on and a member told the salon has none yet.
//
// It loads at creation and again when the owner, the period or the refresh counter changes (an
// equal set does not reload; the settings link or the reader alone never does) and when the
// settings page closes. A reload keeps the figures on screen until new ones arrive; after a
// failure the loader shows first. Only the newest load may show its result. A failure shows
// the compact error block with a retry; the near-reward list keeps its last value.
//
//   auto *block = new LoyaltyManagementWidget({ownerId, period, true, refreshTick});
//   block->setInputs({ownerId, period, true, refreshTick + 1}); // loads again
#include "apps/pro/navigation/Block.h"
#include "shared_lib/loyalty/LoyaltyReach.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace brisq::app {

using LoyaltyBlockInputs = blocks::Loyalty;

class LoyaltyManagementWidget : public blocks::LoyaltyBlock {
    Q_OBJECT
public:
    explicit LoyaltyManagementWidget(LoyaltyBlockInputs inputs, QWidget *parent = nullptr);
    // Shows figures read elsewhere instead of reading them (the gallery): the distribution
    // (none: the loader) and the list, or the error block.
    LoyaltyManagementWidget(LoyaltyBlockInputs inputs,
                            std::optional<shared::LoyaltyDistribution> distribution,
                            shared::NearRewardList nearReward, bool failed,
                            QWidget *parent = nullptr);

    void setInputs(const LoyaltyBlockInputs &inputs) override;
    const LoyaltyBlockInputs &inputs() const override { return m_inputs; }
    QCoro::Task<void> loadData();

    const std::optional<shared::LoyaltyDistribution> &distribution() const { return m_distribution; }
    const shared::NearRewardList &nearReward() const { return m_nearReward; }
    bool showsError() const { return m_error; }
    bool showsLoader() const { return !m_error && !m_distribution; }
    int loadsStarted() const override { return m_loads; }
    // A load was started whose figures (or failure) have not shown yet.
    bool isLoading() const override { return m_shownGeneration != m_generation; }

private:
    void render();
    QWidget *figures();
    QWidget *nearBlock() const;
    QWidget *buttons();
    QCoro::Task<void> openSettings();

    LoyaltyBlockInputs m_inputs;
    std::optional<shared::LoyaltyDistribution> m_distribution;
    shared::NearRewardList m_nearReward;
    bool m_error = false;
    int m_loads = 0;
    quint64 m_generation = 0;
    quint64 m_shownGeneration = 0; // the load whose answer shows
    QVBoxLayout *m_body;
    QWidget *m_shown = nullptr;
};

} // namespace brisq::app
