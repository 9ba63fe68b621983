/*
 * Static helpers that format through the language in force. Dates go through ICU's
 * SimpleDateFormat in the date locale, and instants are first moved to the salon's clock. Amounts
 * go through an installable formatter with a French-grouped fallback; decimals and percentages use
 * AppLanguage's locale. onLanguageChanged ties a render callback to AppLanguage::changed.
 */
#include "apps/pro/l10n/AppLocalizationsX.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/utils/SalonZone.h"

#include <QLocale>
#include <QWidget>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>

namespace brisq::app {

namespace {

std::function<QString(double)> &amountFormatter()
{
    // Empty until setAmountFormatter installs one; a function-local static, so it is initialised
    // on first use.
    static std::function<QString(double)> formatter;
    return formatter;
}

QString fromIcu(const icu::UnicodeString &text)
{
    // UnicodeString holds UTF-16, the same layout as QChar; the QString copies the buffer.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

const AppLocalizations &AppLocalizationsX::l10n()
{
    return AppLanguage::instance()->l10n();
}

QString AppLocalizationsX::dateLocale()
{
    return AppLanguage::instance()->dateLocale();
}

QString AppLocalizationsX::formatDate(const QDateTime &dateTime, const QString &pattern)
{
    if (!dateTime.isValid())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString icuPattern(reinterpret_cast<const char16_t *>(pattern.utf16()),
                                        int32_t(pattern.size()));
    // Built from "fr_FR" or "es_CR"; an invalid pattern or locale makes the whole result an empty
    // string.
    icu::SimpleDateFormat format(icuPattern, icu::Locale(dateLocale().toLatin1().constData()),
                                 status);
    if (U_FAILURE(status))
        return QString();
    // Write the date-time's own wall-clock fields: format them as if they were UTC.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    // Rebuilt in UTC with the same date and time, so the original offset is dropped: 10:00 at
    // UTC−6 is written "10:00", not shifted to 16:00.
    const QDateTime wall(dateTime.date(), dateTime.time(), Qt::UTC);
    icu::UnicodeString out;
    format.format(UDate(wall.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString AppLocalizationsX::formatDate(const QDate &date, const QString &pattern)
{
    // Midnight UTC, so the wall-clock date written is exactly the given date.
    return formatDate(QDateTime(date, QTime(0, 0), Qt::UTC), pattern);
}

QString AppLocalizationsX::formatInstant(const QDateTime &instant, const QString &pattern)
{
    // Converted to the salon's clock first; its wall-clock fields are then written as they stand.
    return formatDate(salonTime(instant), pattern);
}

QString AppLocalizationsX::formatAmount(double amount)
{
    if (const auto &formatter = amountFormatter())
        return formatter(amount);
    // Fallback: rounded half away from zero, then grouped the French way with no decimals, e.g.
    // 12345.6 → "12 346".
    return QLocale(QLocale::French).toString(std::round(amount), 'f', 0);
}

QString AppLocalizationsX::formatDecimal(double value, int decimals)
{
    // AppLanguage's own locale (fr_CI or es_CR), whatever the process-wide default is.
    return AppLanguage::instance()->locale().toString(value, 'f', decimals);
}

QString AppLocalizationsX::formatPercent(double value, int decimals)
{
    return formatPercentFigure(value, decimals) + QStringLiteral(" %");
}

QString AppLocalizationsX::formatPercentFigure(double value, int decimals)
{
    return formatDecimal(value, decimals);
}

void AppLocalizationsX::setAmountFormatter(std::function<QString(double)> formatter)
{
    amountFormatter() = std::move(formatter);
}

void AppLocalizationsX::onLanguageChanged(QWidget *widget, std::function<void()> render)
{
    // Rendered once at once; the widget is the connection's context, so the callback stops when
    // the widget is destroyed.
    render();
    QObject::connect(AppLanguage::instance(), &AppLanguage::changed, widget, std::move(render));
}

QString pickText(const QString &fr, const QString &es)
{
    return AppLocalizationsX::l10n().pick(fr, es);
}

} // namespace brisq::app
