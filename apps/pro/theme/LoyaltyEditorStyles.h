/*
 * Holds the loyalty screens' layout numbers as one constexpr struct, read through a single shared
 * instance. The fields are grouped by where they are used: the settings list, the steppers, the
 * points screen and the deduction dialog. Fonts either name a kit style or are built from a face,
 * size and weight.
 */
#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"

#include <QMargins>

// The loyalty screens: the programme's settings with its tiers, and the clients' points.
namespace brisq::app::st {

struct LoyaltyEditorStyle {
    int maxContentWidth = 780;

    // The settings list.
    QMargins listPadding = {20, 20, 20, 28};
    int sectionGap = 24;
    int headingGap = 4;  // between a heading and its subtitle
    int contentGap = 12; // under a heading
    FontStyle heading = font::cardTitle;
    FontStyle subtitle = font::bodySmall;
    QMargins bannerPadding = {16, 10, 16, 10};
    FontStyle banner = font::note;
    QMargins cardPadding = {14, 12, 14, 14};
    int cardGap = 10;
    int rowGap = 8;
    int percentFieldWidth = 140;
    int pillGap = 8;
    FontStyle sentence = font::bodyMedium;
    FontStyle info = font::bodySmall;
    QMargins infoPadding = {14, 12, 14, 12};
    int infoIcon = 18;
    int saveHeight = 54;

    // A stepper: "−", the value, "+".
    int stepperButton = 32;
    int stepperValueWidth = 72;
    // Built from face, size and weight, in that order, as in the other styles' constructors.
    FontStyle stepperValue{Face::Mono, 13, 500};

    // The points screen.
    QMargins pointsPadding = {16, 16, 16, 16};
    int rowPadding = 12;
    int avatar = 40;
    int avatarGap = 13;
    FontStyle clientName{Face::Sans, 14, 600};
    // Sizes may be fractional; the weight is left to its default.
    FontStyle balance{Face::Mono, 11.5};
    int useIcon = 15;
    int useButtonHeight = 32;
    int useButtonPadding = 12;
    int useButtonGap = 6;
    // A double, unlike the integer sizes, so the corner radius can be fractional.
    double useButtonRadius = 6;
    FontStyle useButton{Face::Sans, 13, 500};
    QMargins emptyPadding = {24, 24, 24, 24};
    int retryGap = 16;

    // The deduction dialog.
    int dialogWidth = 420;
    QMargins dialogPadding = {22, 20, 22, 18};
    FontStyle dialogTitle = font::dialogTitle;
    FontStyle dialogLead{Face::Sans, 14, 600};
    int leadGap = 16;
    FontStyle catalogueNote = font::bodySmall;
    QMargins choicePadding = {14, 10, 14, 10};
    double choiceRadius = 8;
    int choiceGap = 8;
    FontStyle choiceText = font::bodyMedium;
    FontStyle choiceCost{Face::Sans, 12.5, 600};
    int choiceCheck = 18;
    int otherGap = 4;
    int fieldsGap = 10;
    int fieldGap = 12;
    int actionsGap = 10;
};

// One inline constexpr instance shared by every file that includes this header, so changing a
// default here changes every screen that reads it.
inline constexpr LoyaltyEditorStyle loyaltyEditor{};

} // namespace brisq::app::st
