#pragma once

// The saved look of the shared availability images on the signed-in professional's row: the
// options last validated, the saved styles, and what the card shows of the salon (names,
// photo link, brand colour). One read; each of the two JSON columns is written on its own.
//
//   const ShareLook look = co_await ShareLookService().load(ownerId);
//   co_await ShareLookService().saveOptions(options);   // a refused write reaches the caller
#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareStylePreset.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct ShareLook {
    QVariant storedOptions; // `default_share_options` as stored (none, or not a map: never set)
    QString fullName;       // the user's own
    QString businessName;   // the salon's (the owner's row for a staff member); may be empty
    QString photoUrl;
    std::optional<QColor> brandAccent;
    QList<ShareStylePreset> presets;

    // The stored options when they are a map; otherwise the defaults with `fallbackName` as the
    // business name.
    AvailabilityShareOptions optionsOr(const QString &fallbackName) const;
};

// The brand colour stored as text: one leading "#" dropped, then exactly six hexadecimal
// digits (either case) give the opaque colour; any other text gives none.
std::optional<QColor> parseBrandHex(const QString &text);

class ShareLookService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ShareLookService(backend::SupabaseClient *client = nullptr);

    // The signed-in user's look; the salon's business name is read from the owner's row when
    // `ownerId` is another. Fails with ProfileMissingError without a signed-in user's row; a
    // failed read reaches the caller.
    QCoro::Task<ShareLook> load(QString ownerId) const;

    // Stores the options as the look of every later export. ProfileNotWritableError when no
    // row was written; a refused or failed write reaches the caller.
    QCoro::Task<void> saveOptions(AvailabilityShareOptions options) const;
    // Stores the whole list of saved styles, in the same way.
    QCoro::Task<void> savePresets(QList<ShareStylePreset> presets) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
