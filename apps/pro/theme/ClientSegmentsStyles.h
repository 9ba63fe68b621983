#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The client segments block's and the return-offer settings page's geometry as typed values,
// beside the kit's styles.
namespace brisq::app::st {

struct ClientSegmentsStyle {
    // The block.
    double radius = 14;
    QMargins headerPadding = {12, 4, 8, 0};
    int bodyHeight = 300;
    QMargins listPadding = {16, 8, 16, 8};
    int rowHeight = 56;
    int rowGap = 12;
    int positionWidth = 22;
    int avatar = 36;
    int spinner = 16;
    int chipPadding = 8;
    double chipRadius = 10;
    int bannerPadding = 12;
    int bannerGap = 10;
    int bannerIcon = 20;
    FontStyle position = font::caption;
    FontStyle name = font::bodyStrong;
    FontStyle line = font::captionRegular;
    FontStyle chip = font::caption;
    FontStyle banner = font::bodySmall;
    FontStyle note = font::switchSubtitle;
    FontStyle empty = font::bodySmall;
    // The page around it.
    int pagePadding = 16;
};

struct ReactivationSettingsStyle {
    int pagePadding = 16;
    int sectionGap = 22;
    int lineGap = 8;
    int chipGap = 8;
    int hintPadding = 12;
    double hintRadius = 12;
    int hintIcon = 18;
    int valueWidth = 160;
    int saveHeight = 54;
    FontStyle heading = font::bodyStrong;
    FontStyle text = font::bodySmall;
    FontStyle hint = font::switchSubtitle;
};

inline constexpr ClientSegmentsStyle clientSegments{};
inline constexpr ReactivationSettingsStyle reactivationSettings{};

} // namespace brisq::app::st

namespace brisq::app::st {

// The at-risk row's "Relancer": a small ghost button.
inline constexpr ButtonStyle relanceButton{
    .content = &AppThemeColors::skyText,
    .radius = 8,
    .padding = {10, 5, 10, 5},
    .font = {Face::Sans, 12.5, 600},
};

} // namespace brisq::app::st
