#pragma once

// The salon's return offers: its settings row, kept under the owner's id (every member reads
// it, only the owner writes it), and the send of one offer to a client, which the backend
// makes once per client until they come back.
//
//   try {
//       co_await ReactivationService().sendReactivation(clientId);
//   } catch (const ReactivationRefusalError &refused) {
//       if (refused.refusal() == ReactivationRefusal::Pending) { ... }
//   }
#include "shared_lib/clients/ReactivationSettings.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// Why the backend refused a send: an offer is running for the client, one was sent and the
// client has not come back since, the salon's reactivation is off.
enum class ReactivationRefusal { Pending, Spent, Inactive };

// The refusal a backend error message names ("reactivation_pending", "reactivation_spent",
// "reactivation_inactive", tested in that order); none when it names none.
std::optional<ReactivationRefusal> reactivationRefusalFromMessage(const QString &message);

class ReactivationRefusalError : public std::runtime_error {
public:
    explicit ReactivationRefusalError(ReactivationRefusal refusal);
    ReactivationRefusal refusal() const { return m_refusal; }

private:
    ReactivationRefusal m_refusal;
};

// The backend refused to write the settings: the signed-in user is not the salon's owner.
class ReactivationSettingsRefusedError : public std::runtime_error {
public:
    ReactivationSettingsRefusedError()
        : std::runtime_error("permission-denied: reactivation settings are the salon owner's")
    {
    }
};

class ReactivationService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ReactivationService(backend::SupabaseClient *client = nullptr);

    // The salon's settings (the row under `ownerId`); the defaults when it has none. A failed
    // read reaches the caller.
    QCoro::Task<ReactivationSettings> getSettings(QString ownerId) const;

    // Whether the signed-in user may change the salon's settings: only its owner.
    bool mayEdit(const QString &ownerId) const;

    // Upserts the salon's row (conflict key `pro_id`), dated now. Fails with
    // ReactivationSettingsRefusedError when the backend refuses it, else with its failure.
    QCoro::Task<void> saveSettings(QString ownerId, ReactivationSettings settings) const;

    // Sends the salon's return offer to the client; the backend's answer as text. Fails with
    // ReactivationRefusalError for a refusal, else with the backend's failure as it came.
    QCoro::Task<QString> sendReactivation(QString clientId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
