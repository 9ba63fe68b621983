#pragma once

// The two markets the system serves. A market fixes the interface language, the currency and
// its display, the phone prefix, the payment method named to clients, the labels of the three
// region levels and of the business tax identifier, and (through marketTimezoneName) the
// salon's time zone. There are exactly two instances, CoteDIvoireMarket and CostaRicaMarket;
// compare markets by address or by marketId.
#include "shared_lib/config/RegionTree.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace brisq::shared {

class MarketConfig {
public:
    QStringView marketId;           // "ci" / "cr"
    QStringView countryName;        // "Côte d'Ivoire" / "Costa Rica"
    QLocale::Language language;     // fr / es
    QLocale::Territory territory;   // CI / CR
    QStringView dateLocale;         // "fr_FR" / "es_CR"
    QStringView currencyCode;       // "XOF" / "CRC"
    QStringView currencySymbol;     // "FCFA" / "₡"
    QStringView phonePrefix;        // "+225" / "+506"
    QStringView paymentMethodLabel; // "Mobile Money" / "SINPE Móvil"
    QStringView taxIdLabel;         // "Numéro IDU" / "Cédula Jurídica"
    QStringView level1Label;        // "Ville" / "Provincia"
    QStringView level2Label;        // "Commune" / "Cantón"
    QStringView level3Label;        // "Quartier" / "Distrito"

    QLocale locale() const { return QLocale(language, territory); }
    // "fr" or "es".
    QString languageCode() const;

    // The amount in the currency format of the market's number locale ("fr_FR", "es_CR"),
    // with the market's symbol and no decimals; rounded to whole units, halves away from
    // zero. Côte d'Ivoire: "1 234 FCFA"; Costa Rica: "₡1 234" (grouping and symbol spacing
    // are the locale's non-breaking spaces).
    QString formatAmount(double amount) const;

    // The built-in region tree of the market, used while no tree has been loaded.
    const RegionTree &geoData() const;
    // Region choices: from `loaded` (the tree loaded from the backend for this market) when
    // it is not empty, else from geoData().
    QStringList level2For(const QString &level1, const RegionTree &loaded = {}) const;
    QStringList level3For(const QString &level1, const QString &level2,
                          const RegionTree &loaded = {}) const;
};

inline constexpr MarketConfig CoteDIvoireMarket{
    u"ci",    u"Côte d'Ivoire", QLocale::French, QLocale::IvoryCoast, u"fr_FR",
    u"XOF",   u"FCFA",          u"+225",         u"Mobile Money",     u"Numéro IDU",
    u"Ville", u"Commune",       u"Quartier"};

inline constexpr MarketConfig CostaRicaMarket{
    u"cr",   u"Costa Rica",  QLocale::Spanish,   QLocale::CostaRica, u"es_CR",  u"CRC",     u"₡",
    u"+506", u"SINPE Móvil", u"Cédula Jurídica", u"Provincia",       u"Cantón", u"Distrito"};

// The markets in their fixed order: Costa Rica first, then Côte d'Ivoire.
const QList<const MarketConfig *> &availableMarkets();
// The market with exactly this id, or nullptr.
const MarketConfig *marketById(QStringView marketId);

} // namespace brisq::shared
