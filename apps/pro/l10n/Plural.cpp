/*
 * Picks plural forms by ICU's CLDR rules. pluralCategory asks ICU's PluralRules, built once per
 * language and cached, for a count's category. PluralForms::pick then picks the message form for
 * that category, and a missing "one" or "many" form falls back to "other".
 */
#include "apps/pro/l10n/Plural.h"

#include <QHash>
#include <QMutex>

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <memory>

namespace brisq::app {

namespace {

const icu::PluralRules *rulesFor(const QString &language)
{
    // The mutex serialises lookups and inserts. Entries are never removed, so the pointer returned
    // after the lock is released stays valid.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<icu::PluralRules>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(language);
    if (it == cache.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::shared_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(language.toLatin1().constData()), status));
        // A failed build is cached as null, so it is not retried and pluralCategory uses its
        // fallback.
        if (U_FAILURE(status))
            rules.reset();
        it = cache.insert(language, rules);
    }
    return it->get();
}

} // namespace

PluralCategory pluralCategory(const QString &language, double count)
{
    const icu::PluralRules *rules = rulesFor(language);
    if (!rules)
        return count == 1 ? PluralCategory::One : PluralCategory::Other;
    const icu::UnicodeString keyword = rules->select(count);
    // ICU's keyword strings; any keyword not listed below gives Other.
    if (keyword == u"zero")
        return PluralCategory::Zero;
    if (keyword == u"one")
        return PluralCategory::One;
    if (keyword == u"two")
        return PluralCategory::Two;
    if (keyword == u"few")
        return PluralCategory::Few;
    if (keyword == u"many")
        return PluralCategory::Many;
    return PluralCategory::Other;
}

const QString &PluralForms::pick(PluralCategory category) const
{
    switch (category) {
    case PluralCategory::One:
        // isNull, not isEmpty: an explicitly empty form is used as is; only a form never given
        // falls back to "other".
        return one.isNull() ? other : one;
    case PluralCategory::Many:
        return many.isNull() ? other : many;
    default:
        // Zero, Two, Few and Other all take "other".
        return other;
    }
}

} // namespace brisq::app
