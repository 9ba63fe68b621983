/*
 * Applies the editor's picker rules directly to a ProfileForm. Region choices cascade: choosing a
 * level clears those below it, and regionChoicesOf only lists a lower level once the value above
 * is found among its entries. Category and subcategory keys are kept once each, in the order they
 * were first chosen; subcategories are matched through the text of their fr member.
 */
#include "shared_lib/profile/SalonPickers.h"

#include "shared_lib/search/ProCategories.h"

namespace brisq::shared {

namespace {

// Exact, case-sensitive match; a stored value outside the entries gives none.
std::optional<QString> shownAmong(const QStringList &entries, const QString &value)
{
    return entries.contains(value) ? std::optional<QString>(value) : std::nullopt;
}

void setChosen(QStringList &keys, const QString &key, bool chosen)
{
    // removeAll drops every copy; appending only when absent keeps each key once and the order of
    // first choice.
    if (!chosen)
        keys.removeAll(key);
    else if (!keys.contains(key))
        keys.append(key);
}

} // namespace

void chooseRegionLevel1(ProfileForm &form, const QString &level1)
{
    form.province = level1;
    form.canton.clear();
    form.district.clear();
}

void chooseRegionLevel2(ProfileForm &form, const QString &level2)
{
    form.canton = level2;
    form.district.clear();
}

void chooseRegionLevel3(ProfileForm &form, const QString &level3)
{
    form.district = level3;
}

RegionChoices regionChoicesOf(const ProfileForm &form, const MarketConfig &market,
                              const RegionTree &loaded)
{
    RegionChoices choices;
    // An empty loaded tree falls back to the market's built-in names.
    choices.level1 = loaded.isEmpty() ? market.geoData().level1Names() : loaded.level1Names();
    choices.shown1 = shownAmong(choices.level1, form.province.value_or(QString()));
    // A province that is not listed leaves level2 and level3 empty, so no lower picker offers
    // entries under a value the picker cannot show.
    if (!choices.shown1)
        return choices;
    choices.level2 = market.level2For(*choices.shown1, loaded);
    choices.shown2 = shownAmong(choices.level2, form.canton);
    if (!choices.shown2)
        return choices;
    choices.level3 = market.level3For(*choices.shown1, *choices.shown2, loaded);
    choices.shown3 = shownAmong(choices.level3, form.district);
    return choices;
}

void setCategoryChosen(ProfileForm &form, const QString &category, bool chosen)
{
    setChosen(form.categories, category, chosen);
    if (chosen)
        return;
    // Only this category's subcategories are removed; removeAll also catches duplicates.
    for (const ProSubcategory &sub : subcategoriesOf(category))
        form.subcategories.removeAll(sub.fr.toString());
}

void setSubcategoryChosen(ProfileForm &form, const QString &subcategory, bool chosen)
{
    setChosen(form.subcategories, subcategory, chosen);
}

QStringList categoriesWithSubcategories(const ProfileForm &form)
{
    QStringList withSubs;
    for (const QString &category : form.categories) {
        if (!subcategoriesOf(category).isEmpty())
            withSubs.append(category);
    }
    return withSubs;
}

int chosenSubcategoryCount(const ProfileForm &form, const QString &category)
{
    int count = 0;
    for (const ProSubcategory &sub : subcategoriesOf(category))
        count += form.subcategories.contains(sub.fr.toString()) ? 1 : 0;
    return count;
}

} // namespace brisq::shared
