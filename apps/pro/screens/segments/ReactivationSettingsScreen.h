#pragma once

// The salon's return-offer settings: the switch, the inactivity threshold, the reward (type
// and value), the offer's validity and the custom message, saved on "Enregistrer". The row is
// the salon owner's: staff see it without being able to change it. The value typed is the one
// saved: a value the reward type does not allow blocks the save with its reason, on every
// switch of type as on typing, so "Réglages enregistrés" always speaks of what was shown.
// Closes its page with true after a save.
#include "shared_lib/clients/ReactivationSettings.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QSlider;

namespace brisq::app {

class DuruvavPill;
class DuruvavPrimaryButton;
class DuruvavSwitchRow;
class DuruvavTextField;
class LoadStates;

namespace segments {

class ReactivationSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReactivationSettingsScreen(QString ownerId, QWidget *parent = nullptr);

    QCoro::Task<void> load();
    // Shows settings read elsewhere (the gallery), as the load would.
    void present(const shared::ReactivationSettings &settings, bool mayEdit);
    void presentFailure();
    QCoro::Task<void> save();

    const std::optional<shared::ReactivationDraft> &draft() const { return m_draft; }
    bool mayEdit() const { return m_mayEdit; }
    DuruvavSwitchRow *switchRow() const { return m_switch; }
    QSlider *thresholdSlider() const { return m_slider; }
    DuruvavPill *typeChip(shared::ReactivationReward type) const;
    DuruvavTextField *valueField() const { return m_value; }
    DuruvavTextField *messageField() const { return m_message; }
    QList<DuruvavPill *> validityChips() const { return m_validity; }
    DuruvavPrimaryButton *saveButton() const { return m_save; }
    QWidget *activeSections() const { return m_sections; }

Q_SIGNALS:
    void loaded();
    void saveEnded(bool saved);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void render();
    void makeValueField();
    void changeDraft(const shared::ReactivationChanges &changes);
    QString valueMessage() const;

    QString m_ownerId;
    bool m_started = false;
    bool m_mayEdit = false;
    bool m_saving = false;
    std::optional<shared::ReactivationDraft> m_draft;

    LoadStates *m_body;
    QWidget *m_form = nullptr;
    DuruvavSwitchRow *m_switch = nullptr;
    QWidget *m_sections = nullptr;
    QLabel *m_thresholdText = nullptr;
    QSlider *m_slider = nullptr;
    DuruvavPill *m_percent = nullptr;
    DuruvavPill *m_amount = nullptr;
    QWidget *m_valueBox = nullptr;
    DuruvavTextField *m_value = nullptr;
    shared::ReactivationReward m_valueType = shared::ReactivationReward::Percent;
    QLabel *m_validityText = nullptr;
    QList<DuruvavPill *> m_validity;
    DuruvavTextField *m_message = nullptr;
    DuruvavPrimaryButton *m_save = nullptr;
};

} // namespace segments
} // namespace brisq::app
