/*
 * Writes how far a moment lies from now ("hace 2 horas", "dans 3 jours") with ICU's
 * RelativeDateTimeFormatter in the given language. It picks the largest unit the gap fills and
 * floors the count. A gap under a minute is written as "now". An invalid input or an ICU failure
 * gives an empty string.
 */
#include "apps/pro/l10n/RelativeTime.h"

#include "apps/pro/l10n/AppLanguage.h"

#include <unicode/reldatefmt.h>

#include <cmath>

namespace brisq::app {

QString relativeTime(const QDateTime &moment, const QDateTime &now, const QString &language)
{
    if (!moment.isValid() || !now.isValid())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale(language.toLatin1().constData()), status);
    if (U_FAILURE(status))
        return QString();
    // Positive when the moment lies before now, which gives the past direction; a future moment
    // gives the next one.
    const qint64 seconds = moment.secsTo(now);
    const UDateDirection direction = seconds >= 0 ? UDAT_DIRECTION_LAST : UDAT_DIRECTION_NEXT;
    const double elapsed = std::abs(double(seconds));
    icu::UnicodeString out;
    struct Unit {
        double seconds;
        UDateRelativeUnit unit;
    };
    // Largest unit first, with months as 30 days and years as 365: a gap of 45 days reads "1
    // month".
    static const Unit units[] = {
        {365 * 86400.0, UDAT_RELATIVE_YEARS}, {30 * 86400.0, UDAT_RELATIVE_MONTHS},
        {86400.0, UDAT_RELATIVE_DAYS},        {3600.0, UDAT_RELATIVE_HOURS},
        {60.0, UDAT_RELATIVE_MINUTES},
    };
    bool formatted = false;
    for (const auto &u : units) {
        if (elapsed >= u.seconds) {
            // Floored: 7,140 seconds is 1 hour, 7,200 is 2.
            const double count = std::floor(elapsed / u.seconds);
            const UDateDirection dir =
                direction == UDAT_DIRECTION_LAST ? UDAT_DIRECTION_LAST : UDAT_DIRECTION_NEXT;
            formatter.format(count, dir, u.unit, out, status);
            formatted = true;
            break;
        }
    }
    // Under 60 seconds either way, the text is ICU's "now".
    if (!formatted)
        formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, out, status);
    if (U_FAILURE(status))
        return QString();
    // A copy of ICU's UTF-16 buffer.
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

QString relativeTimeFromNow(const QDateTime &moment)
{
    // The gap is measured from the current UTC instant, in the catalogue's language, "fr" or "es".
    return relativeTime(moment, QDateTime::currentDateTimeUtc(),
                        AppLanguage::instance()->l10n().localeName());
}

} // namespace brisq::app
