/*
 * Checks behind the relation forms: whether an audience is complete, whether an offer or a
 * reserved slot may be submitted, and the instants sent with a slot. Every input comes in as a
 * parameter, so nothing here keeps state between calls.
 */
#include "apps/pro/screens/relation/RelationRules.h"

namespace brisq::app::relation {

std::optional<QString> AudienceChoice::tierToSend() const
{
    // A tier audience with no key, or with an empty key, sends nothing, and that also makes
    // complete() false.
    if (audience != shared::OutreachAudience::Tier || !minTier || minTier->isEmpty())
        return std::nullopt;
    return minTier;
}

bool AudienceChoice::complete() const
{
    return audience != shared::OutreachAudience::Tier || tierToSend().has_value();
}

bool maySendCampaign(bool sending, const QString &title, const QString &message,
                     const AudienceChoice &audience)
{
    return !sending && !title.trimmed().isEmpty() && !message.trimmed().isEmpty() &&
           audience.complete();
}

QDateTime salonInstant(QDate day, QTime time, const std::optional<QTimeZone> &zone)
{
    return zone ? QDateTime(day, time, *zone) : QDateTime(day, time);
}

bool mayCreateSlot(bool creating, const QDateTime &start, const QDateTime &end,
                   const QDateTime &now, const AudienceChoice &audience)
{
    return !creating && start.isValid() && end.isValid() && end > start && start > now &&
           audience.complete();
}

std::optional<QDateTime> openingMoment(int delayHours, const QDateTime &now)
{
    if (delayHours <= 0)
        return std::nullopt;
    // The delay is widened to 64 bits before multiplying, so a delay of 24 gives now plus 86400
    // seconds.
    return now.addSecs(qint64(delayHours) * 3600);
}

} // namespace brisq::app::relation
