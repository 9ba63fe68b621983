#pragma once

#include "shared_lib/sharing/AvailabilityShareOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brisq::app {

// Everything one page of a share card shows; the look comes from the options.
struct ShareCardContent {
    QStringList slotLabels; // "HH:mm", at most the format's slots per page
    QString title;          // the business or the provider's name, chosen by the caller
    QString dateLabel;      // already formatted
    QString serviceName;
    QString providerLabel;
    shared::AvailabilityShareOptions options;
    int pageIndex = 0; // 0-based
    int pageCount = 1;
    QByteArray logo; // encoded salon photo; shown only with "showLogo"
};

// The glyphs of the card, from the bundled icon font (AppFonts::kIcons).
namespace share_glyph {
inline constexpr char32_t service = 0xE14E; // scissors ("content_cut")
inline constexpr char32_t leaf = 0xEA35;    // "eco"
inline constexpr char32_t flower = 0xE545;  // "local_florist"
inline constexpr char32_t blossom = 0xE3E3; // "filter_vintage"
} // namespace share_glyph

} // namespace brisq::app
