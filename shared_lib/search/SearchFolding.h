#pragma once

// Search folding: how the search tokens stored with each professional (`search_tokens`) are
// made. The backend matches typed text against these tokens, so the same folding must be
// used by every writer of them.
#include <QString>
#include <QStringList>

namespace brisq::shared {

// Lower case, trimmed, and the 25 accented letters áàâäãå éèêë íìîï óòôöõ úùûü ç ñ folded to
// their base letter. Other letters (œ, ý...) are kept as they are.
QString normalizeForSearch(const QString &text);

// The words of the normalized text: split on every run of characters outside a-z and 0-9,
// empty pieces dropped.
QStringList searchWords(const QString &text);

// Every prefix (one character to the whole word) of every word, each once, in first-seen
// order.
QStringList generateSearchTokens(const QString &text);

// The tokens of a professional from their names, business name, categories and
// subcategories: each text's own tokens, plus those of the Spanish label of a category (a
// former label counts as its category) or subcategory when it differs from the text.
QStringList buildProSearchTokens(const QStringList &texts);

} // namespace brisq::shared
