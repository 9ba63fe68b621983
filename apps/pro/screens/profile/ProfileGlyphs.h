#pragma once

// The icons of the profile's entries: glyphs of the icon font by their names.
#include "apps/pro/widgets/duruvav/KitIcons.h"

namespace brisq::app::profile::glyph {

Glyph share();        // "share"
Glyph schedule();     // "schedule": the opening hours
Glyph horizon();      // "date_range"
Glyph unavailable();  // "event_busy"
Glyph team();         // "group"
Glyph deposits();     // "payments"
Glyph loyalty();      // "card_giftcard"
Glyph relation();     // "campaign"
Glyph password();     // "lock"
Glyph darkMode();     // "dark_mode"
Glyph lightMode();    // "light_mode"
Glyph reviews();      // "star"
Glyph terms();        // "description"
Glyph privacy();      // "privacy_tip"
Glyph cookies();      // "cookie"
Glyph refund();       // "receipt_long"
Glyph signOut();      // "logout"
Glyph photos();       // "photo_library"
Glyph service();      // "content_cut"

} // namespace brisq::app::profile::glyph
