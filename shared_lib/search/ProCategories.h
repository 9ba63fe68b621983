#pragma once

// The fixed bilingual catalogue of business categories and subcategories. A category's French
// label is its key (the value stored in `professionals.categories`); a subcategory's French
// label is its key too. Former labels still stored by older accounts map onto a category.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace brisq::shared {

struct ProCategory {
    QStringView fr; // also the key
    QStringView es;
    QStringView group; // "hair", "beauty", "wellness", "health", "sport", "services",
                       // "education", "pets", "ink", "media"
};

struct ProSubcategory {
    QStringView fr; // also the key
    QStringView es;
};

// The 46 category keys, grouped, in catalogue order.
QStringList allCategories();
// The 10 group keys in catalogue order.
QStringList categoryGroups();

// The category with this key, or none.
std::optional<ProCategory> findCategory(const QString &key);
// The category with this key, else the category a former label stands for, or none.
std::optional<ProCategory> findCategoryOrFormerLabel(const QString &keyOrFormerLabel);
// The subcategory with this French label (across all categories), or none.
std::optional<ProSubcategory> findSubcategory(const QString &frLabel);

// "fr" gives the French key, any other language code the Spanish label; a former label is
// mapped to its category first; any other text comes back unchanged.
QString categoryLabelByLang(const QString &key, const QString &languageCode);
// The subcategories of a category (a former label is mapped first) in catalogue order; none
// for a category without subcategories or an unknown text.
QList<ProSubcategory> subcategoriesOf(const QString &key);
// "fr" gives the French label, any other code the Spanish one; a text that is no subcategory
// comes back unchanged.
QString subcategoryLabelByLang(const QString &frLabel, const QString &languageCode);

} // namespace brisq::shared
