#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace brisq::app {
class AppDropdownField;
class DuruvavPill;
class DuruvavTextField;
} // namespace brisq::app

namespace brisq::app::loyalty {

// One reward of the programme: "Réduction" or "Service offert"; a discount's percentage (a
// typed value applies only when it is a whole number from 1 to 100; leaving the field shows
// the reward's value again) and eligible services; a free service chosen among the salon's.
// Every change calls back with the whole changed reward; the editor keeps it as its own.
class RewardEditor : public QWidget {
    Q_OBJECT
public:
    RewardEditor(QVariantMap reward, QVariantList services,
                 std::function<void(const QVariantMap &)> onChanged, QWidget *parent = nullptr);

    const QVariantMap &reward() const { return m_reward; }
    // The parent's reward: the percentage field shows its value.
    void setReward(const QVariantMap &reward);

    DuruvavPill *discountChip() const { return m_discountChip; }
    DuruvavPill *freeServiceChip() const { return m_freeChip; }
    DuruvavTextField *percentField() const { return m_percent; }
    AppDropdownField *serviceField() const { return m_service; }
    QList<DuruvavPill *> servicePills() const { return m_pills; }

private:
    void change(const QVariantMap &reward);
    void renderBody();
    void showPercent();

    QVariantMap m_reward;
    QVariantList m_services;
    std::function<void(const QVariantMap &)> m_onChanged;
    DuruvavPill *m_discountChip;
    DuruvavPill *m_freeChip;
    QVBoxLayout *m_body;
    DuruvavTextField *m_percent = nullptr;
    int m_keptPercent = 0; // what the reward keeps while the typed percentage is refused
    bool m_percentRefused = false; // the last percentage typed was refused
    AppDropdownField *m_service = nullptr;
    QList<DuruvavPill *> m_pills;
};

} // namespace brisq::app::loyalty
