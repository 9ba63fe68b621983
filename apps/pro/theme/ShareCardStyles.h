#pragma once

#include <QMarginsF>

// The share card's geometry and type as typed values: what the card draws where, at its
// logical size (420 wide; exports multiply it). Colours come from the card's skin; opacities
// here apply to the skin's text colour unless said otherwise.
namespace brisq::app::st {

// A text role of the card: size, weight, letter spacing and the opacity of its ink. The face
// is the card's chosen font.
struct CardTextStyle {
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double opacity = 1;
    double lineHeight = 0; // a multiple of the size; 0: the font's own line height
};

struct ShareCardStyle {
    double baseSize = 14; // every text not given a size
    double radius = 32;
    double sidePadding = 28;

    // Header: the mark (a circle of the accent), then the title and the date.
    double markSize = 50;
    double markGap = 14;
    double markFillOpacity = 0.22;  // of the accent
    double markBorderOpacity = 0.55; // of the accent
    double markBorderWidth = 1.5;
    CardTextStyle initials{17, 600, 0.5};
    CardTextStyle title{17, 700, 1.4, 1, 1.2};
    int titleMaxLines = 2;
    double titleGap = 4;
    CardTextStyle dateUnderTitle{13.5, 400, 0.2, 0.72};
    CardTextStyle dateAlone{16, 600, 0.2, 0.92};

    // The gap between the header, the pill and the section row: larger from this height on.
    double sectionGap = 14;
    double sectionGapTall = 22;
    double tallFrom = 600;

    // The service pill.
    QMarginsF pillPadding{18, 11, 18, 11};
    double pillRadius = 30;
    double pillFillDark = 0.10;
    double pillFillLight = 0.07;
    double pillBorderDark = 0.18;
    double pillBorderLight = 0.12;
    double pillBorderWidth = 1;
    double pillIconSize = 14;
    double pillIconGap = 8;
    CardTextStyle service{14.5, 600};
    double barWidth = 1;
    double barHeight = 13;
    double barOpacity = 0.25;
    double barMargin = 10;
    CardTextStyle provider{13, 400, 0, 0.78};

    // The section row: a rule, the label, a rule.
    double ruleExtent = 16; // the height a rule takes, its line centred
    double ruleThickness = 1;
    double ruleOpacity = 0.18;
    double sectionLabelPadding = 12;
    CardTextStyle sectionLabel{10.5, 600, 2.2, 0.55};

    // The slot grid.
    double gridTopGap = 16;
    int gridColumns = 3;
    double gridGap = 10;
    double cellMinHeight = 44;
    double cellMaxHeight = 64;
    double cellRadius = 14;
    double cellBorderWidth = 1;
    CardTextStyle cell{15.5, 600, 0.3};
    double gridBottomGap = 12;

    // The page counter and the footer.
    CardTextStyle pageCounter{11, 400, 0, 0.45};
    double pageCounterBottom = 6;
    double footerLineWidth = 24;
    double footerLineHeight = 1;
    double footerLineOpacity = 0.22;
    double footerTextPadding = 10;
    CardTextStyle footer{11.5, 400, 0.4, 0.65};
};

inline constexpr ShareCardStyle shareCard{};

} // namespace brisq::app::st
