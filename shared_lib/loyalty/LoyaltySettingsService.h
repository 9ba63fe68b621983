#pragma once

// Reads and writes the salon's loyalty settings row. The row lives under the salon owner's id
// and only the owner may write it; a refused write fails with LoyaltySettingsRefusedError, so
// nobody is told a refused save was kept.
//
//   LoyaltySettingsService service;
//   const LoyaltySettings settings = LoyaltySettings::fromRow(co_await service.read(ownerId));
//   co_await service.save(ownerId, settings, LoyaltyLanguage::French);
#include "shared_lib/loyalty/LoyaltySettings.h"

#include <QCoroTask>

#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// The backend refused the write: the signed-in user is not the owner of that salon.
class LoyaltySettingsRefusedError : public std::runtime_error {
public:
    LoyaltySettingsRefusedError()
        : std::runtime_error("permission-denied: loyalty settings are the salon owner's")
    {
    }
};

// What the settings screen edits: the salon it writes under, the programme as read (the
// starting state when the salon has none) and the user's services, by name.
struct LoyaltySettingsEditing {
    QString ownerId;
    LoyaltySettings settings;
    QVariantList services;
};

class LoyaltySettingsService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit LoyaltySettingsService(backend::SupabaseClient *client = nullptr);

    // The salon's row as the table gives it (snake_case columns); none when the salon has
    // none. A failed read reaches the caller.
    QCoro::Task<std::optional<QVariantMap>> read(QString ownerId) const;

    // Writes the whole row under the owner's id (one upsert on `pro_id`), titled in the
    // language given, dated now. Fails with LoyaltySettingsRefusedError when the backend
    // refuses it, else with the backend's failure as it came.
    QCoro::Task<void> save(QString ownerId, LoyaltySettings settings,
                           LoyaltyLanguage language) const;

    // The signed-in user's salon, its programme and the user's services, for the editor. A
    // failed read reaches the caller.
    QCoro::Task<LoyaltySettingsEditing> loadForEditing() const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
