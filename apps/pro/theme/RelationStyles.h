#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The relation screen's geometry (targeted offers and reserved slots) as typed values, beside
// the kit's styles.
namespace brisq::app::st {

struct RelationStyle {
    QMargins barMargins = {12, 8, 12, 8};
    QMargins formPadding = {20, 16, 20, 32}; // each form's scrolling column
    int contentWidth = 780;
    int sectionGap = 22; // between two blocks of a form
    int lineGap = 8;     // inside a block
    int pillSpacing = 8;
    int noticeIconSize = 20;
    QMargins noticePadding = {14, 12, 14, 12};
    double noticeRadius = 10;
    int noticeGap = 12; // icon to text
    FontStyle heading = font::bodyStrong;
    FontStyle body = font::bodyMedium;
    FontStyle hint = font::bodySmall;
    FontStyle size = font::unit;      // the audience size, monospaced
    FontStyle value = font::caption;  // a reserved-slot row's value, monospaced
    FontStyle historyTitle = font::bodyMedium;
    FontStyle historyMeta = font::captionRegular;
    QMargins rowPadding = {0, 12, 0, 12}; // a history row or a reserved-slot row
    int chevronSize = 16;
    int messageLines = 3;
};

inline constexpr RelationStyle relation{};

} // namespace brisq::app::st
