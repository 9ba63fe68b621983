#pragma once

// The targeted offer: the privacy notice, the audience and its size, title and message, the
// validity, "Envoyer", the note on the quota, and the last sends. The audience size is asked
// again at each change of audience; the history is read at set-up and after each send. A
// failed send keeps the typed texts and says why; a failed history read is said under its
// heading with a retry, over the sends shown before, never as no send.
#include "apps/pro/screens/relation/RelationRules.h"

#include <QCoroTask>
#include <QList>
#include <QScrollArea>

#include <optional>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace brisq::app {
class DuruvavPrimaryButton;
class DuruvavTextField;
} // namespace brisq::app

namespace brisq::app::relation {

class AudiencePicker;

class CampaignForm : public QScrollArea {
    Q_OBJECT
public:
    // service: null for a form that only shows (the gallery): nothing is read or sent.
    CampaignForm(const shared::RelationService *service, QList<shared::LoyaltyTier> tiers,
                 QWidget *parent = nullptr);

    // Reads the audience size and the history.
    void start();
    // Shows a state without reading it (the gallery).
    void present(std::optional<int> audienceSize, QList<shared::SentCampaign> history);

    bool canSend() const;
    bool isSending() const { return m_sending; }
    std::optional<int> audienceSize() const { return m_audienceSize; }
    int validDays() const { return m_validDays; }
    QList<shared::SentCampaign> history() const { return m_history; }
    bool historyFailed() const { return m_historyFailed; }

    AudiencePicker *picker() const { return m_picker; }
    DuruvavTextField *titleField() const { return m_title; }
    DuruvavTextField *messageField() const { return m_message; }
    QSlider *validitySlider() const { return m_validity; }
    DuruvavPrimaryButton *sendButton() const { return m_send; }
    QLabel *sizeLabel() const { return m_size; }

    QCoro::Task<void> refreshAudience();
    QCoro::Task<void> loadHistory();
    QCoro::Task<void> send();

Q_SIGNALS:
    // After each read of the audience size or the history and after each send, settled.
    void settled();

private:
    void render();
    void renderHistory();
    void setSending(bool sending);

    const shared::RelationService *m_service;
    AudienceChoice m_choice;
    std::optional<int> m_audienceSize;
    int m_validDays = kDefaultValidityDays;
    bool m_sending = false;
    QList<shared::SentCampaign> m_history;
    bool m_historyFailed = false;
    int m_audienceRead = 0; // the newest size read; older answers are dropped

    AudiencePicker *m_picker = nullptr;
    QLabel *m_size = nullptr;
    DuruvavTextField *m_title = nullptr;
    DuruvavTextField *m_message = nullptr;
    QLabel *m_validityLabel = nullptr;
    QSlider *m_validity = nullptr;
    DuruvavPrimaryButton *m_send = nullptr;
    QLabel *m_note = nullptr;
    QWidget *m_historyBox = nullptr;
    QVBoxLayout *m_historyRows = nullptr;
};

} // namespace brisq::app::relation
