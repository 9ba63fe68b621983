#pragma once

#include <QString>

namespace brisq::shared {

// The initials a share card's header mark shows for a title: the title trimmed and split on
// runs of white space; with two words or more, the first character of each of the first two;
// otherwise the first two characters of the title (fewer when it is shorter); in upper case.
// A character is a grapheme cluster, so an accent or an emoji is never cut in half.
QString shareCardInitials(const QString &title);

} // namespace brisq::shared
