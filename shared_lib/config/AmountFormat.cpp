/*
 * Formats money with an ICU DecimalFormat built for each locale, currency and symbol, cached in
 * one process-wide map behind a mutex and used outside the lock. makeFormat builds and configures
 * a format; toIcu and fromIcu pass text between Qt and ICU as the same UTF-16 code units, with no
 * transcoding. When ICU cannot build a format, nothing is cached, so a later call for the same key
 * tries again, and this call returns plain digits with the symbol.
 */
#include "shared_lib/config/AmountFormat.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <cmath>
#include <memory>

namespace brisq::shared {

namespace {

icu::UnicodeString toIcu(QStringView text)
{
    // Both QStringView and icu::UnicodeString hold 16-bit UTF-16 units, so the buffer is
    // reinterpreted rather than converted.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Null when ICU cannot build the format (no locale data).
std::unique_ptr<icu::DecimalFormat> makeFormat(QStringView numberLocale, QStringView currencyCode,
                                               QStringView symbol)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray localeId = numberLocale.toLatin1();
    std::unique_ptr<icu::NumberFormat> base(
        icu::NumberFormat::createCurrencyInstance(icu::Locale(localeId.constData()), status));
    // createCurrencyInstance returns the base NumberFormat, and the setters below exist only on
    // DecimalFormat, so any other kind of format is refused.
    auto *format = dynamic_cast<icu::DecimalFormat *>(base.get());
    if (U_FAILURE(status) || !format)
        return nullptr;
    icu::UnicodeString code = toIcu(currencyCode);
    // getTerminatedBuffer supplies the null-terminated code that setCurrency reads.
    format->setCurrency(code.getTerminatedBuffer(), status);
    if (U_FAILURE(status))
        return nullptr;
    // The symbols are copied, edited and set back, because the format only hands out a const view
    // of its own.
    icu::DecimalFormatSymbols symbols(*format->getDecimalFormatSymbols());
    symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, toIcu(symbol));
    format->setDecimalFormatSymbols(symbols);
    format->setMinimumFractionDigits(0);
    format->setMaximumFractionDigits(0);
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp); // ICU's "up" is away from zero
    // format and base point to the same object, so base must give up ownership first, or the
    // object would be deleted twice.
    base.release();
    return std::unique_ptr<icu::DecimalFormat>(format);
}

} // namespace

QString formatCurrencyAmount(double amount, QStringView numberLocale, QStringView currencyCode,
                             QStringView symbol)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<icu::DecimalFormat>> formats;

    const QString key =
        numberLocale.toString() + u'|' + currencyCode.toString() + u'|' + symbol.toString();
    std::shared_ptr<icu::DecimalFormat> format;
    {
        QMutexLocker lock(&mutex);
        // An absent key yields an empty pointer, which sends the call down the build path.
        format = formats.value(key);
        if (!format) {
            format = makeFormat(numberLocale, currencyCode, symbol);
            if (format)
                formats.insert(key, format);
        }
    }
    // std::round also rounds halves away from zero, so 1234.5 gives "1235 FCFA" here, just as the
    // ICU path would round it.
    if (!format) // no locale data: plain digits and the symbol rather than nothing
        return QString::number(std::round(amount), 'f', 0) + u' ' + symbol.toString();
    icu::UnicodeString out;
    format->format(amount, out); // format() is const and safe to share between threads
    return fromIcu(out);
}

} // namespace brisq::shared
