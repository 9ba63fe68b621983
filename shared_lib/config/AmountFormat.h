#pragma once

// Money display through ICU's currency format (CLDR data), shared by the markets.
#include <QString>
#include <QStringView>

namespace brisq::shared {

// The amount in the currency format of `numberLocale` (an ICU locale id such as "fr_FR"),
// for the currency `currencyCode` shown as `symbol`, without decimals, halves rounded away
// from zero. Formatters are built once per (locale, currency, symbol) and reused.
QString formatCurrencyAmount(double amount, QStringView numberLocale, QStringView currencyCode,
                             QStringView symbol);

} // namespace brisq::shared
