/*
 * Turns chart values, amounts and bucket dates into display strings for the statistics screens.
 * The number formatters share scaled, which divides by a unit and prints either a bare integer or
 * a decimal in the market's format, then appends a letter suffix or PriceTexts' currency mark. The
 * date formatters pick a pattern from the bucket's unit or granularity and pass it to
 * AppLocalizationsX::formatDate. The count texts pick the Spanish singular themselves before
 * handing both wordings to pickText.
 */
#include "apps/pro/l10n/stats/StatsFormat.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "shared_lib/constants/StatsKeys.h"

#include <cmath>

namespace brisq::app::statsformat {

namespace {

using shared::stats::ChartBucketGranularity;
using shared::stats::DetailUnit;

bool whole(double value)
{
    // True when the value has no fractional part: 12.0 is whole, 12.5 is not.
    return std::floor(value) == value;
}

// value in units of `unit`: whole when it has no fraction, else with `decimals` decimals in
// the market's number format ("12,5").
QString scaled(double value, double unit, int decimals)
{
    // Example: 12500 with unit 1000 gives 12.5, which is printed with the requested decimals;
    // 15000 gives 15, printed as "15" with no trailing decimals.
    const double v = value / unit;
    return whole(v) ? QString::number(qint64(v)) : AppLocalizationsX::formatDecimal(v, decimals);
}

} // namespace

QString yLabel(double value)
{
    // Zero is caught first so that it prints as a plain "0". Values below a thousand, negatives
    // included, are truncated toward zero, since the thresholds only test upward: 950.7 gives
    // "950".
    if (value == 0)
        return QStringLiteral("0");
    if (value >= 1'000'000)
        return scaled(value, 1'000'000, 1) + QLatin1Char('M');
    if (value >= 1'000)
        return scaled(value, 1'000, 1) + QLatin1Char('K');
    return QString::number(qint64(std::trunc(value)));
}

QString compact(double amount)
{
    // Millions take two decimals and thousands one: 2 500 000 gives 2,50M and 12 500 gives 12,5K,
    // each followed by the mark. Below a thousand, llround rounds halves away from zero, so 949.5
    // gives 950. The thresholds test the raw amount.
    if (amount >= 1'000'000)
        return scaled(amount, 1'000'000, 2) + QStringLiteral("M ") + currencyMark();
    if (amount >= 1'000)
        return scaled(amount, 1'000, 1) + QStringLiteral("K ") + currencyMark();
    return QString::number(qint64(std::llround(amount))) + QLatin1Char(' ') + currencyMark();
}

QString full(double amount)
{
    return AppLocalizationsX::formatAmount(amount);
}

QString thousands(double value)
{
    // Uses a lowercase k, unlike yLabel's K. Below a thousand the value is rounded to nearest
    // rather than truncated: 999.4 gives "999".
    if (value >= 1'000)
        return scaled(value, 1'000, 1) + QLatin1Char('k');
    return QString::number(qint64(std::llround(value)));
}

QString detailLabel(const shared::stats::DetailBucketKey &key, bool withYear)
{
    // An hour is padded to two digits, so 9 gives "09h". Day and Week share the dd/MM pattern, a
    // week showing its start date. Month appends a two-digit year when withYear is set; the
    // doubled quote is a literal apostrophe in the pattern.
    switch (key.unit) {
    case DetailUnit::Hour:
        return QStringLiteral("%1h").arg(key.hour, 2, 10, QLatin1Char('0'));
    case DetailUnit::Day:
    case DetailUnit::Week:
        return AppLocalizationsX::formatDate(key.start, QStringLiteral("dd/MM"));
    case DetailUnit::Month:
        return AppLocalizationsX::formatDate(
            key.start, withYear ? QStringLiteral("MMM ''yy") : QStringLiteral("MMM"));
    }
    // Reached only for a unit value outside the enumerators, and returns an empty string.
    return {};
}

QString sheetTitle(const shared::stats::DetailBucketKey &key, bool withYear)
{
    // Every unit other than Week reuses detailLabel. A week runs from its start to six days later,
    // so a week starting 07/01 ends 13/01.
    if (key.unit != DetailUnit::Week)
        return detailLabel(key, withYear);
    const QString pattern = QStringLiteral("dd/MM");
    return QStringLiteral("Sem. ") + AppLocalizationsX::formatDate(key.start, pattern) +
           QStringLiteral(" – ") + AppLocalizationsX::formatDate(key.start.addDays(6), pattern);
}

QString revenueAxisDate(const QDate &bucket, ChartBucketGranularity granularity)
{
    // Only Month uses the month pattern; Day and Week both take the day/month pattern.
    return AppLocalizationsX::formatDate(bucket, granularity == ChartBucketGranularity::Month
                                                     ? QStringLiteral("MMM")
                                                     : QStringLiteral("d/M"));
}

QString bookingAxisDate(const QDate &bucket, ChartBucketGranularity granularity)
{
    return AppLocalizationsX::formatDate(bucket, granularity == ChartBucketGranularity::Month
                                                     ? QStringLiteral("MMM yy")
                                                     : QStringLiteral("d MMM"));
}

QString tooltipDate(const QDate &bucket, ChartBucketGranularity granularity)
{
    // Each granularity has its own pattern; the quoted 'sem.' is a literal inside the week
    // pattern.
    switch (granularity) {
    case ChartBucketGranularity::Day:
        return AppLocalizationsX::formatDate(bucket, QStringLiteral("EEE d MMM"));
    case ChartBucketGranularity::Week:
        return AppLocalizationsX::formatDate(bucket, QStringLiteral("'sem.' d MMM"));
    case ChartBucketGranularity::Month:
        return AppLocalizationsX::formatDate(bucket, QStringLiteral("MMMM yyyy"));
    }
    // Reached only for a granularity outside the enumerators.
    return {};
}

QString basketCountLine(int count)
{
    // French uses the same word for any count. Spanish takes the singular only for exactly 1, so 0
    // gives "sobre 0 citas".
    return pickText(QStringLiteral("sur %1 rendez-vous").arg(count),
                    count == 1 ? QStringLiteral("sobre 1 cita")
                               : QStringLiteral("sobre %1 citas").arg(count));
}

QString basketCountShort(int count)
{
    return pickText(QStringLiteral("%1 RDV").arg(count),
                    count == 1 ? QStringLiteral("1 cita") : QStringLiteral("%1 citas").arg(count));
}

QString truncatedNotice()
{
    // The cap is written with the app locale's number format, so it gets that locale's digit
    // grouping. Each template uses %1 twice, and a single arg call fills both places.
    const QString cap = AppLanguage::instance()->locale().toString(shared::stats::appointmentRowCap);
    return pickText(
        QStringLiteral("Plus de %1 rendez-vous sur la période : seuls les %1 premiers sont comptés.")
            .arg(cap),
        QStringLiteral("Más de %1 citas en el período: solo se cuentan las %1 primeras.").arg(cap));
}

} // namespace brisq::app::statsformat
