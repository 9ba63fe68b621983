#pragma once

#include <QString>

namespace brisq::app {

// The CLDR plural categories.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The category of a count in a language ("fr", "es"), by ICU's plural rules: French puts 0
// and 1 in "one", Spanish only 1.
PluralCategory pluralCategory(const QString &language, double count);

// The forms of a plural message in one language. Categories without a form of their own take
// "other" (French and Spanish "many", used for large round numbers, reads as the plural).
struct PluralForms {
    PluralForms(QString oneForm, QString otherForm, QString manyForm = QString())
        : one(std::move(oneForm))
        , other(std::move(otherForm))
        , many(std::move(manyForm))
    {
    }

    QString one;
    QString other;
    QString many;

    const QString &pick(PluralCategory category) const;
};

} // namespace brisq::app
