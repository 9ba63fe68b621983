/*
 * Tests the search text helpers. normalizeForSearch lowercases, trims and folds a fixed set of
 * accents. searchWords splits the folded text into runs of letters and digits, and
 * generateSearchTokens lists each distinct prefix of those words. buildProSearchTokens also adds
 * the Spanish labels of the categories and subcategories found among a professional's texts.
 */
#include "shared_lib/search/SearchFolding.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

struct FoldCase {
    const char16_t *input;
    const char16_t *expected;
};

TEST(SearchFolding, NormalizeLowersTrimsAndFoldsAccents)
{
    // Characters outside the fold table, such as Œ and ý, are lowercased but keep their form. A
    // whitespace-only input becomes empty, and apostrophes stay.
    const FoldCase cases[] = {
        {u"  Beauté DU Château ", u"beaute du chateau"},
        {u"ÁÀÂÄÃÅ ÉÈÊË ÍÌÎÏ ÓÒÔÖÕ ÚÙÛÜ Ç Ñ", u"aaaaaa eeee iiii ooooo uuuu c n"},
        {u"áàâäãåéèêëíìîïóòôöõúùûüçñ", u"aaaaaaeeeeiiiiooooouuuucn"},
        {u"Œuvre ý", u"œuvre ý"}, // outside the fold table: kept
        {u"", u""},
        {u" \t\n ", u""},
        {u"L'Duruvav", u"l'duruvav"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(normalizeForSearch(QString::fromUtf16(c.input)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.input).toStdString();
    }
}

struct WordsCase {
    const char16_t *input;
    QStringList expected;
};

TEST(SearchFolding, WordsSplitOnEverythingOutsideLettersAndDigits)
{
    // Splitting happens after folding, so unfolded letters such as œ and ý act as separators:
    // "Sœur Marýa" yields s, ur, mar, a. The underscore also splits, while folded accents stay
    // inside their words.
    const WordsCase cases[] = {
        {u"Ongles & Manucure", {"ongles", "manucure"}},
        {u"Sage-femme", {"sage", "femme"}},
        {u"l'duruvav", {"l", "duruvav"}},
        {u"Sœur Marýa", {"s", "ur", "mar", "a"}}, // letters outside the fold table split words
        {u"  --Salon 2000!! ", {"salon", "2000"}},
        {u"Café_Crème", {"cafe", "creme"}},
        {u"", {}},
        {u"&&& ---", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(searchWords(QString::fromUtf16(c.input)), c.expected)
            << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(SearchFolding, TokensAreEveryPrefixOnceInFirstSeenOrder)
{
    // "Spa spa" folds to one word and yields its prefixes once. For "Ana Anabel", the second word
    // adds only the prefixes the first did not already give.
    EXPECT_EQ(generateSearchTokens(QStringLiteral("Spa spa")), QStringList({"s", "sp", "spa"}));
    EXPECT_EQ(generateSearchTokens(QStringLiteral("Ana Anabel")),
              QStringList({"a", "an", "ana", "anab", "anabe", "anabel"}));
    EXPECT_EQ(generateSearchTokens(QStringLiteral("Zé 42")), QStringList({"z", "ze", "4", "42"}));
    EXPECT_TRUE(generateSearchTokens(QString()).isEmpty());
}

// Builds expected tokens the same way: every prefix of each word, each once, in first-seen order.
QStringList prefixesOf(std::initializer_list<const char *> words)
{
    QStringList tokens;
    for (const char *word : words) {
        const QString w = QString::fromLatin1(word);
        for (qsizetype n = 1; n <= w.size(); ++n) {
            if (!tokens.contains(w.left(n)))
                tokens.append(w.left(n));
        }
    }
    return tokens;
}

TEST(SearchFolding, ProTokensAddSpanishLabelsOfCategoriesAndSubcategories)
{
    struct Case {
        QStringList texts;
        QStringList expected;
    };
    // "Nail Art" is a former label of Ongles & Manucure, so "Uñas & Manicura" folds into unas and
    // manicura. "Awa Koné" adds only kone, since awa's prefixes are already present. Blank texts
    // add nothing, and an empty list gives no tokens.
    const Case cases[] = {
        // a category: its own tokens, then its Spanish label's
        {{"Massage"}, prefixesOf({"massage", "masajes"})},
        // a former label counts as its category (Ongles & Manucure / Uñas & Manicura)
        {{"Nail Art"}, prefixesOf({"nail", "art", "unas", "manicura"})},
        // same label in both languages: nothing more
        {{"Yoga & Pilates"}, prefixesOf({"yoga", "pilates"})},
        // a subcategory's Spanish label
        {{QString::fromUtf16(u"Hypnose")}, prefixesOf({"hypnose", "hipnosis"})},
        // blanks skipped, names kept, duplicates once
        {{"  ", "Awa", "", "Awa Koné"}, prefixesOf({"awa", "kone"})},
        {{}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildProSearchTokens(c.texts), c.expected) << c.texts.join('|').toStdString();
}

} // namespace
