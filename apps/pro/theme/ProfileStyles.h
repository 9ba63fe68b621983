#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The profile editor's layout as typed values, beside the kit's styles.
namespace brisq::app::st {

struct ProfileEditorStyle {
    QMargins barMargins = {12, 10, 16, 10}; // the page's bar: back, title, save
    int barGap = 10;                        // between the bar's back button, title and save
    QMargins padding = {16, 20, 16, 20};    // the scrolled form
    int maxWidth = 720;                     // the form's column
    int sectionGap = 12;                    // between a label and its card, and between cards
    int sectionSpace = 10;                  // added above each section's label
    QMargins cardPadding = {14, 12, 14, 14};
    int rowGap = 10;  // between the fields of a card
    int pairGap = 12; // between first name and last name
    int chipGap = 8;  // between category chips
    int positionIcon = 22;
    int positionGap = 12; // between the pin, the texts and the buttons
    int dialogWidth = 400;
    QMargins dialogPadding = {22, 20, 22, 20};
    int dialogGap = 12;
};

inline constexpr ProfileEditorStyle profileEditor{};

} // namespace brisq::app::st

namespace brisq::app::st {

// The photos, the framing sheet and the gallery of the profile editor.
struct ProfileMediaStyle {
    int uploaderSize = 104;   // the photo's frame
    int fallbackIcon = 40;    // the uploader's icon without a photo
    int badgeSize = 30;       // the camera and crop badges on the frame's corners
    int badgeIcon = 16;
    int badgeSpinner = 14;
    int uploaderGap = 8;      // between the frame and its label
    int uploadersGap = 24;    // between the two uploaders
    double imageRadius = 14;  // softened corners of a rectangular frame
    double dimmedOpacity = 0.35;
    int ringSize = 30;        // the framing sheet's centre ring
    double ringWidth = 2;
    double ringOpacity = 0.7;
    QMargins sheetPadding = {20, 8, 20, 20};
    int sheetGap = 14;
    int framingWidth = 360;   // the framing sheet's frame, at most
    int tileGap = 8;          // between gallery tiles
    QMargins gridPadding = {16, 16, 16, 16};
    int galleryColumns = 3;
    int tileButton = 26;      // the crop and bin buttons of a tile
    int tileButtonInset = 4;
    int tileButtonIcon = 15;
    double tileButtonOpacity = 0.55;
    int hoverBorder = 2;      // a tile under a dragged tile
    int emptyBadge = 80;
    int emptyIcon = 38;
    int dragThreshold = 8;    // pixels a held tile may drift before its hold is given up
    int dragHoldMs = 500;     // a tile is held this long before it can be dragged
};

inline constexpr ProfileMediaStyle profileMedia{};

} // namespace brisq::app::st

namespace brisq::app::st {

// The salon page's live preview in the brand colours' cards.
struct SalonPreviewStyle {
    QSize size = {300, 470};
    double radius = 14;
    int coverHeight = 96;
    int coverIcon = 26;
    int pill = 22;
    int padding = 12;
    int gap = 8;
    int nameHeight = 26;
    int lineHeight = 16;
    int historyWidth = 86;
    int descriptionHeight = 42;
    int mapHeight = 44;
    int barHeight = 46;
    int reserveWidth = 88;
    int reserveHeight = 28;
    FontStyle name{Face::Serif, 19};
    FontStyle heading{Face::Sans, 9.5, 600};
    FontStyle small{Face::Sans, 8.5};
    FontStyle tiny{Face::Sans, 8};
    FontStyle mono{Face::Mono, 8, 500};
};

inline constexpr SalonPreviewStyle salonPreview{};

} // namespace brisq::app::st

namespace brisq::app::st {

// The brand colours' cards of the profile editor.
struct BrandColoursStyle {
    int dot = 18;
    int swatch = 36;
    int swatchGap = 8;
    double selectedRing = 2.5;
    int accentCardWidth = 112;
    int accentCardHeight = 66;
    int ambianceCardWidth = 96;
    int ambianceCardHeight = 72;
    int cardGap = 8;
    double cardRadius = 10;
    int cardPadding = 8;
    int nightIcon = 10;
    int check = 13;
    double appliedWash = 0.08;
    double ambianceBorder = 0.16;
    int stripHeight = 80;     // the horizontal lists, with room for their scroll bar
    int paletteHeight = 52;
};

inline constexpr BrandColoursStyle brandColours{};

} // namespace brisq::app::st
