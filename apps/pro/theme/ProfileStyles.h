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
