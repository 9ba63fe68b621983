#pragma once

// The rules of the relation screen's two forms, without widgets: when an offer may be sent,
// when a reserved slot may be made, and the instants a reserved slot is sent with.
#include "shared_lib/services/RelationService.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace brisq::app::relation {

inline constexpr int kMinValidityDays = 7;
inline constexpr int kMaxValidityDays = 90;
inline constexpr int kDefaultValidityDays = 30;
inline constexpr int kMaxOpeningDelayHours = 168;
inline constexpr int kOpeningDelayStep = 6; // hours per step of the delay slider
inline constexpr int kDefaultOpeningDelayHours = 24;
inline constexpr int kPickerDays = 365; // how far ahead a reserved slot may be set

// Who an outreach is for: an audience and, for a tier audience, the tier's key.
struct AudienceChoice {
    shared::OutreachAudience audience = shared::OutreachAudience::Favorites;
    std::optional<QString> minTier;
    bool operator==(const AudienceChoice &) const = default;

    // The tier key to send: only for a tier audience.
    std::optional<QString> tierToSend() const;
    // A tier audience needs its tier.
    bool complete() const;
};

// An offer may go once nothing is being sent, the trimmed title and message are both
// non-empty and the audience is complete.
bool maySendCampaign(bool sending, const QString &title, const QString &message,
                     const AudienceChoice &audience);

// The instant a day and a wall-clock time make in the salon's zone (the machine's without one).
QDateTime salonInstant(QDate day, QTime time, const std::optional<QTimeZone> &zone);

// A reserved slot may be made once nothing is being created, the end comes after the start,
// the start is still ahead of now and the audience is complete.
bool mayCreateSlot(bool creating, const QDateTime &start, const QDateTime &end,
                   const QDateTime &now, const AudienceChoice &audience);

// When a reserved slot opens to everyone: none for a delay of 0 (never), else now plus the
// delay in hours.
std::optional<QDateTime> openingMoment(int delayHours, const QDateTime &now);

} // namespace brisq::app::relation
