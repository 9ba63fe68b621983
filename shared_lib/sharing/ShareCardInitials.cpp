/*
 * Builds the two-letter mark a share card shows for a title. It counts characters as grapheme
 * clusters through QTextBoundaryFinder, so a combined accent or an emoji is always taken whole.
 */
#include "shared_lib/sharing/ShareCardInitials.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace brisq::shared {

namespace {
// The first `count` grapheme clusters of the text (all of it when it has fewer).
QString leadingCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        // Each call moves to the next grapheme boundary and returns -1 once the text runs out, so
        // a short text yields fewer characters and an empty one yields an empty string.
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}
} // namespace

QString shareCardInitials(const QString &title)
{
    static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
    const QString trimmed = title.trimmed();
    const QStringList words = trimmed.split(kSpaces, Qt::SkipEmptyParts);
    // Example: "  salon  beauté " splits into two words and gives "SB"; the single word "Léa"
    // takes its first two characters and gives "LÉ".
    if (words.size() >= 2)
        return (leadingCharacters(words[0], 1) + leadingCharacters(words[1], 1)).toUpper();
    return leadingCharacters(trimmed, 2).toUpper();
}

} // namespace brisq::shared
