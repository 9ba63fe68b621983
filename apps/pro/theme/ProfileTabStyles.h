#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

namespace brisq::app::st {

// The profile tab, its desktop page, the booking horizon sheet and the account dialogs.
struct ProfileTabStyle {
    QMargins padding = {20, 20, 20, 28}; // the tab's scrolled column
    int maxWidth = 720;                  // the tab's column
    int sectionGap = 22;                 // between sections
    int avatar = 76;                     // the header's photo
    int ownerAvatar = 30;                // the salon owner's photo on its corner
    int ownerRing = 2;
    int headerGap = 14; // between the header's photo, texts and buttons
    int lineGap = 4;    // between the header's lines
    int headerButton = 40;
    QMargins signOutPadding = {16, 14, 16, 14};
    double signOutRadius = 10;
    // The desktop page.
    QMargins desktopPadding = {28, 22, 28, 24};
    int desktopAvatar = 52;
    int desktopGap = 16;
    int wideTableFrom = 720; // the group column shows from this width
    int groupColumn = 96;
    int durationColumn = 76;
    int priceColumn = 96;
    int depositColumn = 110;
    int tableGap = 12; // between the table's columns
    QMargins rowPadding = {14, 10, 14, 10};
    double rowRadius = 8;
    int rowGap = 6;
    int cardGap = 12;
    QMargins cardPadding = {16, 14, 16, 14};
    double cardRadius = 10;
    int cardIcon = 20;
    // The booking horizon sheet.
    QMargins sheetPadding = {20, 8, 20, 20};
    int sheetGap = 14;
    QMargins boxPadding = {14, 14, 14, 14};
    int boxIcon = 20;
    int boxGap = 12;
    double boxRadius = 10;
    int buttonGap = 8;
    int saveHeight = 52;
    // The account dialogs.
    int dialogWidth = 420;
    QMargins dialogPadding = {22, 20, 22, 20};
    int dialogGap = 12;
    int spinner = 18;
};

inline constexpr ProfileTabStyle profileTab{};

} // namespace brisq::app::st
