/*
 * Formats whole hours and minutes as short duration strings that read the same in every language.
 */
#include "apps/pro/l10n/messages/CommonMessages.h"

namespace brisq::app {

QString CommonMessages::durationMinutes(int minutes) const
{
    return QStringLiteral("%1 min").arg(minutes);
}

QString CommonMessages::durationHours(int hours) const
{
    return QStringLiteral("%1 h").arg(hours);
}

QString CommonMessages::durationHoursMinutes(int hours, int minutes) const
{
    // Minutes are padded to two zero-filled decimal digits, so 2 and 7 give "2 h 07".
    return QStringLiteral("%1 h %2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace brisq::app
