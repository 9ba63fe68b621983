#pragma once

// The catalogue of the texts a person reads. Each feature family keeps its texts in one header
// and one .cpp under l10n/<family>/: one function per text, French and Spanish side by side
// (pickText), the words several families use defined once in `common`. A family also lists
// its texts in a walkable table, so that a test can read every one in both languages; a text
// with arguments is listed with sample ones.
//
//   const CatalogueText kCommonTexts[] = {{"cancelLabel", &cancelLabel}, ...};
#include <QString>

#include <span>

namespace brisq::app {

// Whether a text is meant to read the same in French and Spanish ("Instagram", "OK").
enum class InBothLanguages { Differs, Same };

struct CatalogueText {
    const char *name;
    QString (*text)(); // in the language in force
    InBothLanguages inBoth = InBothLanguages::Differs;
};

struct CatalogueFamily {
    const char *name;
    std::span<const CatalogueText> texts;
};

// Every family of the catalogue.
std::span<const CatalogueFamily> textCatalogue();

} // namespace brisq::app
