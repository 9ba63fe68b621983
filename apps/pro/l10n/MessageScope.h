#pragma once

#include "apps/pro/l10n/Plural.h"

#include <QString>

namespace brisq::app {

// What every family of messages needs from the catalogue it belongs to: its language, the
// French/Spanish choice and plural selection. A family is a class deriving virtually from
// MessageScope whose methods build the texts of one area; AppLocalizations gathers them.
class MessageScope {
public:
    virtual ~MessageScope() = default;

    virtual QString localeName() const = 0; // "fr" or "es"
    bool isFrench() const { return localeName() == QLatin1String("fr"); }

    // The French text in the French catalogue, the Spanish one otherwise.
    QString pick(const QString &fr, const QString &es) const { return isFrench() ? fr : es; }
    // The form of a count by the catalogue language's plural rules.
    QString plural(double count, const PluralForms &fr, const PluralForms &es) const
    {
        return (isFrench() ? fr : es).pick(pluralCategory(localeName(), count));
    }
};

} // namespace brisq::app
