/*
 * Checks the two built-in markets: their fixed labels and locale, their order and lookup by id,
 * amount formatting and the three-level region tree. The region tree is checked both built in and
 * as a loaded tree that replaces it. Expected texts with accents or special spaces are written as
 * UTF-16 literals.
 */
#include "shared_lib/config/MarketConfig.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Turns a UTF-16 literal into a QString, so accented expected names are written exactly.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

TEST(MarketConfig, Fields)
{
    const MarketConfig &ci = CoteDIvoireMarket;
    EXPECT_EQ(ci.marketId, u"ci");
    EXPECT_EQ(ci.countryName, u"Côte d'Ivoire");
    EXPECT_EQ(ci.languageCode(), "fr");
    EXPECT_EQ(ci.locale().territory(), QLocale::IvoryCoast);
    EXPECT_EQ(ci.dateLocale, u"fr_FR");
    EXPECT_EQ(ci.currencyCode, u"XOF");
    EXPECT_EQ(ci.currencySymbol, u"FCFA");
    EXPECT_EQ(ci.phonePrefix, u"+225");
    EXPECT_EQ(ci.paymentMethodLabel, u"Mobile Money");
    EXPECT_EQ(ci.taxIdLabel, u"Numéro IDU");
    EXPECT_EQ(ci.level1Label, u"Ville");
    EXPECT_EQ(ci.level2Label, u"Commune");
    EXPECT_EQ(ci.level3Label, u"Quartier");

    const MarketConfig &cr = CostaRicaMarket;
    EXPECT_EQ(cr.marketId, u"cr");
    EXPECT_EQ(cr.countryName, u"Costa Rica");
    EXPECT_EQ(cr.languageCode(), "es");
    EXPECT_EQ(cr.locale().territory(), QLocale::CostaRica);
    EXPECT_EQ(cr.dateLocale, u"es_CR");
    EXPECT_EQ(cr.currencyCode, u"CRC");
    EXPECT_EQ(cr.currencySymbol, u"₡");
    EXPECT_EQ(cr.phonePrefix, u"+506");
    EXPECT_EQ(cr.paymentMethodLabel, u"SINPE Móvil");
    EXPECT_EQ(cr.taxIdLabel, u"Cédula Jurídica");
    EXPECT_EQ(cr.level1Label, u"Provincia");
    EXPECT_EQ(cr.level2Label, u"Cantón");
    EXPECT_EQ(cr.level3Label, u"Distrito");
}

// Costa Rica is listed first. marketById matches case-sensitively, so "CI" and an empty id give
// nullptr.
TEST(MarketConfig, MarketsInFixedOrderAndById)
{
    ASSERT_EQ(availableMarkets().size(), 2);
    EXPECT_EQ(availableMarkets()[0], &CostaRicaMarket);
    EXPECT_EQ(availableMarkets()[1], &CoteDIvoireMarket);
    EXPECT_EQ(marketById(u"ci"), &CoteDIvoireMarket);
    EXPECT_EQ(marketById(u"cr"), &CostaRicaMarket);
    EXPECT_EQ(marketById(u"CI"), nullptr);
    EXPECT_EQ(marketById(u""), nullptr);
}

// Grouping is the locale's narrow or plain non-breaking space; the symbol is separated by a
// non-breaking space in Côte d'Ivoire and attached in Costa Rica.
TEST(MarketConfig, FormatAmount)
{
    struct Case {
        const MarketConfig *market;
        double amount;
        const char16_t *expected;
    };
    // Amounts are rounded to whole units, halves away from zero: 999.5 gives 1000, 2.5 gives 3,
    // -2.5 gives -3 and 1234.49 gives 1234. In Costa Rica the minus sign goes before the symbol.
    const Case cases[] = {
        {&CoteDIvoireMarket, 0, u"0\u00A0FCFA"},
        {&CoteDIvoireMarket, 999, u"999\u00A0FCFA"},
        {&CoteDIvoireMarket, 1234, u"1\u202F234\u00A0FCFA"},
        {&CoteDIvoireMarket, 1234567890, u"1\u202F234\u202F567\u202F890\u00A0FCFA"},
        {&CoteDIvoireMarket, -2500, u"-2\u202F500\u00A0FCFA"},
        {&CoteDIvoireMarket, 999.5, u"1\u202F000\u00A0FCFA"}, // halves away from zero
        {&CoteDIvoireMarket, 2.5, u"3\u00A0FCFA"},
        {&CoteDIvoireMarket, 1234.49, u"1\u202F234\u00A0FCFA"},
        {&CostaRicaMarket, 0, u"₡0"},
        {&CostaRicaMarket, 1234, u"₡1\u00A0234"},
        {&CostaRicaMarket, 25000000, u"₡25\u00A0000\u00A0000"},
        {&CostaRicaMarket, -2500, u"-₡2\u00A0500"},
        {&CostaRicaMarket, -2.5, u"-₡3"},
        {&CostaRicaMarket, 15000.4, u"₡15\u00A0000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.market->formatAmount(c.amount), s(c.expected))
            << c.market->marketId.toString().toStdString() << " " << c.amount;
    }
}

// Counts every level-2 and level-3 name by walking the tree from the level-1 names. Each level-2
// entry must have at least one level-3 name. A level-3 count of 0, as for Costa Rica, skips the
// total check.
TEST(MarketConfig, BuiltInRegions)
{
    struct Case {
        const MarketConfig *market;
        qsizetype level1, level2, level3;
    };
    for (const Case &c :
         {Case{&CoteDIvoireMarket, 10, 46, 142}, Case{&CostaRicaMarket, 7, 71, 0}}) {
        const RegionTree &tree = c.market->geoData();
        const QStringList level1 = tree.level1Names();
        EXPECT_EQ(level1.size(), c.level1);
        qsizetype level2 = 0, level3 = 0;
        for (const QString &name : level1) {
            for (const QString &sub : tree.level2For(name)) {
                ++level2;
                const auto names = tree.level3For(name, sub);
                EXPECT_FALSE(names.isEmpty()) << sub.toStdString();
                level3 += names.size();
            }
        }
        EXPECT_EQ(level2, c.level2);
        if (c.level3) {
            EXPECT_EQ(level3, c.level3);
        }
    }

    const MarketConfig &ci = CoteDIvoireMarket;
    // Communes come back in the listed order, not alphabetically.
    EXPECT_EQ(ci.level2For(s(u"Abidjan")),
              QStringList({"Cocody", "Plateau", "Yopougon", "Abobo", s(u"Adjamé"), "Marcory",
                           "Treichville", "Koumassi", s(u"Port-Bouët"), s(u"Attécoubé"),
                           "Bingerville", "Anyama", "Songon"}));
    EXPECT_EQ(ci.level3For(s(u"Abidjan"), s(u"Cocody")),
              QStringList({s(u"Angré"), "2 Plateaux", "Riviera 1", "Riviera 2", "Riviera 3",
                           "Riviera Palmeraie", "Bonoumin", "Danga", "Saint-Jean", "Blockhaus"}));
    EXPECT_EQ(ci.level3For(s(u"Abidjan"), s(u"Plateau")),
              QStringList({"Plateau Centre", "Commerce", "Administration"}));

    const MarketConfig &cr = CostaRicaMarket;
    EXPECT_EQ(cr.geoData().level1Names(),
              QStringList({s(u"San José"), "Alajuela", "Cartago", "Heredia", "Guanacaste",
                           "Puntarenas", s(u"Limón")}));
    EXPECT_EQ(cr.level3For(s(u"San José"), s(u"San José")),
              QStringList({"El Carmen", "La Uruca", "La Sabana", "Mata Redonda", "Pavas",
                           "Rohrmoser", "Zapote", s(u"San Sebastián"),
                           s(u"San Francisco de Dos Ríos"), "Hatillo", "San Juan de Dios"}));
    // Unknown names give empty lists, including a Côte d'Ivoire city looked up in the Costa Rica
    // market.
    EXPECT_TRUE(cr.level3For(s(u"San José"), s(u"Inconnu")).isEmpty());
    EXPECT_TRUE(cr.level2For(s(u"Abidjan")).isEmpty());
}

// A non-empty loaded tree replaces the built-in one entirely. Abidjan shows only Cocody, and
// Bouaké, missing from the loaded tree, gives nothing. An empty tree falls back to the built-in
// four communes of Bouaké.
TEST(MarketConfig, LoadedRegionsTakePrecedenceOverBuiltIn)
{
    RegionTree loaded;
    loaded.add("Abidjan", "Cocody", "Angré 8e Tranche");
    EXPECT_EQ(CoteDIvoireMarket.level2For("Abidjan", loaded), QStringList({"Cocody"}));
    EXPECT_EQ(CoteDIvoireMarket.level3For("Abidjan", "Cocody", loaded),
              QStringList({"Angré 8e Tranche"}));
    EXPECT_TRUE(CoteDIvoireMarket.level2For("Bouaké", loaded).isEmpty());
    EXPECT_EQ(CoteDIvoireMarket.level2For(s(u"Bouaké"), RegionTree()).size(), 4);
}

} // namespace
