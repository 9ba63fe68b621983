#pragma once

// The rules of the editor's region and category pickers, on the form's values.
//
//   chooseRegionLevel1(form, QStringLiteral("San José"));  // empties the two levels under it
//   setCategoryChosen(form, key, false);                   // drops its subcategories too
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/profile/ProfileForm.h"

#include <QStringList>

namespace brisq::shared {

// Choosing a level empties the levels under it (even when the same names exist there).
void chooseRegionLevel1(ProfileForm &form, const QString &level1);
void chooseRegionLevel2(ProfileForm &form, const QString &level2);
void chooseRegionLevel3(ProfileForm &form, const QString &level3);

// The three pickers' entries and shown values for a market: the loaded tree when it is not
// empty, else the market's built-in one. A stored value that is not among its entries is not
// shown (but stays in the form).
struct RegionChoices {
    QStringList level1;
    QStringList level2;
    QStringList level3;
    std::optional<QString> shown1;
    std::optional<QString> shown2;
    std::optional<QString> shown3;
};
RegionChoices regionChoicesOf(const ProfileForm &form, const MarketConfig &market,
                              const RegionTree &loaded);

// Selecting appends the key; deselecting a category removes it and every chosen subcategory
// of it (those of other categories stay).
void setCategoryChosen(ProfileForm &form, const QString &category, bool chosen);
void setSubcategoryChosen(ProfileForm &form, const QString &subcategory, bool chosen);

// The chosen categories that have subcategories, in the chosen order.
QStringList categoriesWithSubcategories(const ProfileForm &form);
// How many of the category's subcategories are chosen.
int chosenSubcategoryCount(const ProfileForm &form, const QString &category);

} // namespace brisq::shared
