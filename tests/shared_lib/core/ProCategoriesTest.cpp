/*
 * Tests the professional category catalogue: its size, order and grouping, the French and Spanish
 * labels of categories and subcategories, and how former labels resolve to current categories. The
 * counts and end labels pin the catalogue's content, so any change to its entries must be matched
 * here.
 */
#include "shared_lib/search/ProCategories.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

QString s(const char16_t *text)
{
    // Builds QStrings from UTF-16 literals, so accented keys compare exactly.
    return QString::fromUtf16(text);
}

TEST(ProCategories, CatalogueShape)
{
    const QStringList keys = allCategories();
    ASSERT_EQ(keys.size(), 46);
    EXPECT_EQ(keys.first(), s(u"Coiffure"));
    EXPECT_EQ(keys.last(), s(u"Événementiel & Mariages"));
    // A set of the same keys is also 46 long, so no key repeats.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 46);

    EXPECT_EQ(categoryGroups(), QStringList({"hair", "beauty", "wellness", "health", "sport",
                                             "services", "education", "pets", "ink", "media"}));
    // Categories come grouped, groups in order.
    qsizetype group = 0;
    int withSubcategories = 0;
    QSet<QString> subLabels;
    qsizetype subCount = 0;
    for (const QString &key : keys) {
        const auto category = findCategory(key);
        ASSERT_TRUE(category);
        while (group < categoryGroups().size() && categoryGroups()[group] != category->group)
            ++group;
        EXPECT_LT(group, categoryGroups().size()) << key.toStdString();
        const auto subs = subcategoriesOf(key);
        withSubcategories += subs.isEmpty() ? 0 : 1;
        subCount += subs.size();
        for (const auto &sub : subs)
            subLabels.insert(sub.fr.toString());
    }
    EXPECT_EQ(withSubcategories, 30);
    EXPECT_EQ(subCount, 138);
    // 30 categories have subcategories, 138 in all. The set holding 138 shows that no French label
    // repeats, even across categories.
    EXPECT_EQ(subLabels.size(), 138); // French labels are unique keys
}

TEST(ProCategories, CategoryLabels)
{
    struct Case {
        const char16_t *key;
        const char *lang;
        const char16_t *expected;
    };
    // A former label is first mapped to its current category, so "Barber & Soins masculins" reads
    // "Barbier" in French. "fr" picks French and any other code picks Spanish. Unknown text and
    // the empty string come back unchanged.
    const Case cases[] = {
        {u"Barber & Soins masculins", "fr", u"Barbier"}, // former label mapped first
        {u"Barber & Soins masculins", "es", u"Barbería"},
        {u"Ongles & Manucure", "fr", u"Ongles & Manucure"},
        {u"Ongles & Manucure", "es", u"Uñas & Manicura"},
        {u"Ongles & Manucure", "en", u"Uñas & Manicura"}, // any code but "fr" is Spanish
        {u"Toilettage canin & pet grooming", "es", u"Peluquería de mascotas"},
        {u"Yoga & Pilates", "es", u"Yoga & Pilates"},
        {u"Pâtisserie", "es", u"Pâtisserie"}, // unknown text unchanged
        {u"", "fr", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(categoryLabelByLang(s(c.key), QString::fromLatin1(c.lang)), s(c.expected))
            << QString::fromUtf16(c.key).toStdString() << " " << c.lang;
    }
}

// None of these labels is a current key. Only findCategoryOrFormerLabel resolves them.
TEST(ProCategories, EveryFormerLabelNamesACategory)
{
    const char16_t *formerLabels[] = {u"Coloration & Balayage",
                                      u"Lissage & Défrisage",
                                      u"Extensions capillaires",
                                      u"Manucure & Pédicure",
                                      u"Nail Art",
                                      u"Épilation laser",
                                      u"Soins du corps",
                                      u"Extensions de cils",
                                      u"Microblading & Sourcils",
                                      u"Maquillage permanent",
                                      u"Massage & Bien-être",
                                      u"Fitness & Entraînement personnel",
                                      u"Nutritionniste",
                                      u"Ostéopathie",
                                      u"Minceur & Remodelage",
                                      u"Barber & Soins masculins",
                                      u"Injections & Botox",
                                      u"Laser & Soins dermatologiques",
                                      u"Toilettage canin & pet grooming",
                                      u"Bronzage & Autobronzant"};
    for (const char16_t *label : formerLabels) {
        EXPECT_FALSE(findCategory(s(label))) << QString::fromUtf16(label).toStdString();
        EXPECT_TRUE(findCategoryOrFormerLabel(s(label))) << QString::fromUtf16(label).toStdString();
    }
}

TEST(ProCategories, Subcategories)
{
    // A category without subcategories and an unknown key both give an empty list.
    EXPECT_TRUE(subcategoriesOf(s(u"Piercing")).isEmpty());
    EXPECT_TRUE(subcategoriesOf(s(u"inconnu")).isEmpty());
    const auto tattoo = subcategoriesOf(s(u"Tatouage"));
    ASSERT_EQ(tattoo.size(), 14);
    EXPECT_EQ(tattoo.first().fr, u"Fine line");
    EXPECT_EQ(tattoo.last().fr, u"Cover-up");
    // A former label lists its category's subcategories.
    EXPECT_EQ(subcategoriesOf(s(u"Massage & Bien-être")).size(), 5);

    struct Case {
        const char16_t *label;
        const char *lang;
        const char16_t *expected;
    };
    // A subcategory's French label translates to its Spanish one. Identical labels, category names
    // and the empty string come back unchanged.
    const Case cases[] = {
        {u"Nattes collées", "es", u"Cornrows"},
        {u"Nattes collées", "fr", u"Nattes collées"},
        {u"Locks & Dreadlocks", "es", u"Locks & Dreadlocks"},
        {u"Collège & Lycée", "es", u"Secundaria"},
        {u"Coiffure", "es", u"Coiffure"}, // a category is no subcategory
        {u"", "es", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(subcategoryLabelByLang(s(c.label), QString::fromLatin1(c.lang)), s(c.expected))
            << QString::fromUtf16(c.label).toStdString();
    }
}

} // namespace
