/*
 * Turns free text into the prefix tokens kept for search. normalizeForSearch lowers, trims and
 * folds accents. searchWords cuts the normalized text into runs of a–z and 0–9. TokenSet expands
 * each word into all its prefixes, each kept once in first-seen order. buildProSearchTokens feeds
 * every text into one TokenSet, so a prefix that two texts share appears only once.
 */
#include "shared_lib/search/SearchFolding.h"

#include "shared_lib/search/ProCategories.h"

#include <QSet>

namespace brisq::shared {

namespace {

// Each accented letter's base letter sits at the same index in folded; the static_assert keeps the
// two tables the same length so indexOf results stay valid there.
constexpr QStringView accented{u"áàâäãåéèêëíìîïóòôöõúùûüçñ"};
constexpr QStringView folded{u"aaaaaaeeeeiiiiooooouuuucn"};
static_assert(accented.size() == folded.size());

bool isWordChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Keeps first-seen order and each token once.
class TokenSet {
public:
    void addTokensOf(const QString &text)
    {
        for (const QString &word : searchWords(text)) {
            // Every prefix from one character up becomes a token: "coupe" gives "c", "co", "cou",
            // "coup", "coupe".
            for (qsizetype length = 1; length <= word.size(); ++length) {
                QString token = word.left(length);
                if (!m_seen.contains(token)) {
                    m_seen.insert(token);
                    m_tokens.append(std::move(token));
                }
            }
        }
    }
    QStringList tokens() const { return m_tokens; }

private:
    QSet<QString> m_seen;
    QStringList m_tokens;
};

} // namespace

QString normalizeForSearch(const QString &text)
{
    QString result = text.toLower().trimmed();
    // Lower-casing runs first, so upper-case accented letters are folded too.
    for (QChar &c : result) {
        const qsizetype at = accented.indexOf(c);
        if (at >= 0)
            c = folded[at];
    }
    return result;
}

QStringList searchWords(const QString &text)
{
    const QString normalized = normalizeForSearch(text);
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the end so a word reaching the last character still gets closed:
    // "ab-c" gives "ab" at the hyphen, then "c" at the end.
    for (qsizetype i = 0; i <= normalized.size(); ++i) {
        const bool inWord = i < normalized.size() && isWordChar(normalized[i]);
        if (inWord && start < 0) {
            start = i;
        } else if (!inWord && start >= 0) {
            words.append(normalized.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

QStringList generateSearchTokens(const QString &text)
{
    TokenSet set;
    set.addTokensOf(text);
    return set.tokens();
}

QStringList buildProSearchTokens(const QStringList &texts)
{
    TokenSet set;
    for (const QString &text : texts) {
        if (text.trimmed().isEmpty())
            continue;
        set.addTokensOf(text);
        // A Spanish label is added only when it differs from the text; for a former label, the
        // Spanish label of the category it maps to is tokenized.
        if (const auto category = findCategoryOrFormerLabel(text); category && category->es != text)
            set.addTokensOf(category->es.toString());
        if (const auto sub = findSubcategory(text); sub && sub->es != text)
            set.addTokensOf(sub->es.toString());
    }
    return set.tokens();
}

} // namespace brisq::shared
