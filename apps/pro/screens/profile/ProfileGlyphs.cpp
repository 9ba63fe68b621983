/*
 * Hands out the profile entries' icons. Each public function wraps one fixed code point of the
 * shared icon font in a Glyph through the file-local icon helper, so every glyph here comes from
 * the same font and differs only by its code point.
 */
#include "apps/pro/screens/profile/ProfileGlyphs.h"

#include "shared_lib/theme/AppFonts.h"

namespace brisq::app::profile::glyph {

namespace {

// Builds the Glyph anew on every call; nothing in this file caches it, so callers may keep or copy
// the result freely.
Glyph icon(char32_t codePoint)
{
    return Glyph::fontGlyph(shared::AppFonts::kIcons, codePoint);
}

} // namespace

Glyph share() { return icon(0xE80D); }
Glyph schedule() { return icon(0xE8B5); }
Glyph horizon() { return icon(0xE916); }
Glyph unavailable() { return icon(0xE615); }
Glyph team() { return icon(0xE7EF); }
Glyph deposits() { return icon(0xEF63); }
Glyph loyalty() { return icon(0xE8F6); }
Glyph relation() { return icon(0xEF49); }
Glyph password() { return icon(0xE897); }
Glyph darkMode() { return icon(0xE51C); }
Glyph lightMode() { return icon(0xE518); }
Glyph reviews() { return icon(0xE838); }
Glyph terms() { return icon(0xE873); }
Glyph privacy() { return icon(0xF0DC); }
Glyph cookies() { return icon(0xEAAC); }
Glyph refund() { return icon(0xEF6E); }
Glyph signOut() { return icon(0xE9BA); }
Glyph photos() { return icon(0xE413); }
Glyph service() { return icon(0xE14E); }

} // namespace brisq::app::profile::glyph
