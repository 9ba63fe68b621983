#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"

#include <QMargins>

// The screens' own layouts as typed values, beside the kit's (KitStyles.h): margins, gaps,
// widths and the sizes of what a screen paints itself. A screen reads its numbers from its
// style and names the kit's fonts and widgets' styles; it spells no number of its own:
//
//   column->addSpacing(st::login.fieldGap);
namespace brisq::app::st {

// The sign-in screen: compact (the hero over a panel) and desktop (the hero beside a card).
struct LoginStyle {
    // The compact page: the hero is a share of the page's height, within bounds; the panel
    // overlaps its foot.
    double heroHeightShare = 0.4;
    int heroMinHeight = 240;
    int heroMaxHeight = 336;
    int panelOverlap = 26;
    QMargins panelPadding = {24, 26, 24, 32};
    double panelRadius = 22; // the panel's top corners
    int panelRuleGap = 22;   // under the panel's rule
    // The desktop page: the hero is a share of the width, within bounds; the card is centred.
    double heroWidthShare = 0.56;
    int heroMinWidth = 420;
    int heroMaxWidth = 806;
    int cardMargin = 40; // between the card and the page's edges
    int cardMaxWidth = 470;
    int cardShadowRoom = 22; // around the card for its shadow
    int cardPadding = 42;
    double cardRadius = 10;
    double cardShadowBlur = 18;
    double cardShadowDrop = 6;
    int cardRuleGap = 26; // under the card's rule
    int titleGap = 10;    // between the title and the subtitle
    int subtitleGap = 30; // under the subtitle
    int ruleSun = 14;     // the sun mark at the end of the rules
    // The form.
    int fieldGap = 16;    // between the two fields
    int forgotGap = 10;   // above the forgotten-password link
    int actionGap = 22;   // around the main action, the divider and the way to sign up
    int linkPaddingH = 2; // around the forgotten-password link's text
    int linkPaddingV = 4;
    double linkFocusRadius = 4;
};

inline constexpr LoginStyle login{};

// The forgotten-password dialog.
struct ForgotPasswordStyle {
    int minWidth = 400;
    QMargins padding = {28, 26, 28, 24};
    int titleGap = 20;  // under the title
    int fieldGap = 24;  // under the field
    int buttonGap = 10; // between the buttons
};

inline constexpr ForgotPasswordStyle forgotPassword{};

// The market choice: a centred column with the location disc, the choices and the notice.
struct MarketStyle {
    int columnWidth = 440;
    int columnPaddingV = 40;
    int pagePaddingH = 24;
    int headerGap = 32;  // between the header and the choices
    int choicesGap = 28; // between the choices and the footer
    // The header.
    int discBox = 84; // the disc with its badge's halo
    double disc = 80;
    double pin = 38;
    double badge = 22;
    double badgeHalo = 2.5;
    int discGap = 20;  // under the disc
    int titleGap = 10; // under the title
    // The choices.
    int collapsedSpacing = 8;
    int changeIconSize = 18;
    int listSpacing = 10;
    int headingGap = 2; // added under the list's heading
    // The footer.
    int footerSpacing = 16;
    int noticePaddingH = 14;
    int noticePaddingV = 12;
    double noticeIcon = 15;
    double noticeIconTop = 14;
    int noticeIconGap = 10;
    double noticeRadius = 8;
    int confirmHeight = 54;
};

inline constexpr MarketStyle market{};

// The sign-up screen, its app bar and its confirmation.
struct SignupStyle {
    QMargins formPadding = {28, 28, 28, 40};
    int fieldSpacing = 16; // between the form's rows, and between the two fields of a pair
    int sectionGap = 14;   // added above each section's rule but the first
    int appBarHeight = 60;
    QMargins appBarPadding = {16, 0, 16, 1}; // the bottom pixel is the app bar's line
    int appBarSpacing = 14;
    QMargins confirmationPadding = {24, 32, 24, 32};
    int confirmationWidth = 400;
    int confirmationSun = 40;
    int confirmationSunGap = 20;
    int confirmationTitleGap = 14;
    int confirmationTextGap = 12;
    int confirmationHintGap = 32;
};

inline constexpr SignupStyle signup{};

// The retry column at the foot of the splash.
struct SplashRetryStyle {
    int maxWidth = 360;
    int iconSize = 40;
    int iconGap = 12;    // under the icon
    int messageGap = 20; // under the message
    int buttonIconSize = 18;
    int buttonRadius = 8;
    int buttonPaddingV = 10;
    int buttonPaddingH = 20;
    FontStyle buttonFont = font::bodyStrong;
    int buttonFocusBorder = 2;
};

inline constexpr SplashRetryStyle splashRetry{};

// The signed-in workspace.
struct WorkspaceStyle {
    int footerSpacing = 4; // between the rows of the sidebar's footer
};

inline constexpr WorkspaceStyle workspace{};

// The notifications list: the header (back, title, "mark all"), the chip rows and the cards.
struct NotificationsStyle {
    QMargins padding = {24, 20, 24, 20};
    int headerSpacing = 12;
    int chipSpacing = 8;
    int rowGap = 12;      // between the header, the chip rows and the list
    int sectionGap = 10;  // above a section rule, and under it
    int cardGap = 8;      // between cards
    int listEnd = 32;     // space after the last card
    FontStyle title = font::appBarTitle;
    FontStyle markAll = font::link;
};

inline constexpr NotificationsStyle notifications{};

// The availability sheets: opening hours and unavailability rules, with their dialogs.
struct AvailabilityStyle {
    QMargins padding = {20, 4, 20, 16}; // the sheet's content
    int headerGap = 10;                 // between the header, the error band and the list
    int listGap = 8;                    // between the day panels and between rule rows
    QMargins panelPadding = {14, 10, 14, 12};
    double panelRadius = 10;
    int panelGap = 10;    // inside a panel, between its parts
    int chevronSize = 16; // the expand mark of a day panel
    int tileHeight = 54;  // opening and closing tiles
    int breakTileHeight = 42;
    int tileGap = 10;
    int tileMinWidth = 84;
    QMargins tilePadding = {12, 6, 12, 6};
    double tileRadius = 8;
    int chipGap = 8;       // between target chips and weekday pills
    int tabGap = 4;        // between the two tab buttons
    int dialogWidth = 460; // the rule dialogs
    QMargins dialogPadding = {22, 20, 22, 20};
    int dialogGap = 14;
};

inline constexpr AvailabilityStyle availability{};

// The service form and the services list.
struct ServicesStyle {
    QMargins padding = {20, 4, 20, 16}; // the form sheet's content
    int sectionGap = 14;                // between the form's sections
    int rowGap = 8;                     // inside a section
    int pillGap = 8;                    // group suggestions, weekday chips, option chips
    int saveHeight = 56;
    QMargins cardPadding = {12, 8, 12, 10}; // a weekday card, a question row
    int stepperButton = 32;                 // the − and + buttons
    int stepperValueWidth = 40;
    int dialogWidth = 440;
    QMargins dialogPadding = {22, 20, 22, 20};
    int dialogGap = 12;
    // The list.
    int listGap = 6;        // between service lines
    int groupGap = 16;      // before a group header
    int handleWidth = 28;   // the drag handle at the start of a line
    int handleLine = 12;    // the length of its three strokes
    int dropLine = 2;       // the mark where a dragged line lands
    QMargins tilePadding = {6, 8, 8, 8};
    int groupRowHeight = 56; // a line of the group order sheet
    int pageMaxWidth = 760;  // the placeholder profile page's column
    QMargins pagePadding = {24, 20, 24, 24};
};

inline constexpr ServicesStyle services{};

// Staff management: the staff screen's list and lines, the invitation and editing sheets, the
// archive dialog.
struct StaffStyle {
    QMargins padding = {20, 4, 20, 16};     // the screen's and the sheets' content
    QMargins listPadding = {16, 16, 16, 16}; // around the list
    int lineGap = 10;                        // between two lines
    QMargins linePadding = {12, 10, 8, 10};
    int lineRadius = 14;
    int avatarRadius = 24;
    int textGap = 12;   // avatar to texts, name to role badge
    int placeholderLines = 5;
    int placeholderHeight = 68;
    int fieldGap = 20;  // between the editing sheet's text fields
    int blockGap = 24;  // after the header, before the role field and the switch
    int nameGap = 12;   // first and last name side by side; between the role cards
    QMargins cardPadding = {16, 16, 16, 16};
    int cardBorder = 2;
    int cardRadius = 14;
    int cardIcon = 28;
    int bioLines = 3;
    int dialogWidth = 440;
    QMargins dialogPadding = {22, 20, 22, 20};
    int dialogGap = 12;
    QMargins countPadding = {12, 10, 12, 10}; // the tinted box with the count
    int countRadius = 10;
    int loadingHeight = 60;
    int choiceIndent = 28; // the dropdown under "Réassigner à"
    int fabMargin = 24;    // the add button from the page's corner
};

inline constexpr StaffStyle staff{};

// The agenda: the desktop page (header, body, side panel) and the compact views (the month
// calendar with the filters and the day list, portrait or landscape).
struct AgendaStyle {
    QMargins filtersPadding = {24, 12, 24, 12};
    int filtersGap = 8; // between the provider row and the service row
    int navGap = 10;    // between the navigation's items
    int defaultStartHour = 8;
    int defaultEndHour = 20;
    FontStyle rangeTitle{Face::Sans, 14, 500};
    int navTitleMinWidth = 120;
    int monthListMinHeight = 200; // the day's list under the desktop month, before it scrolls
    int narrowHeader = 1400; // the header's actions go under its title below this width
    // The side panel.
    int asideMinWidth = 904; // the body's width from which the side panel shows
    int asideWidth = 328;
    int rule = 1;
    QMargins legendPadding = {24, 22, 24, 22};
    int legendHeadingGap = 14;
    int legendRowGap = 11;
    int swatch = 9;
    double swatchRadius = 2;
    int swatchGap = 10;
    FontStyle legendRow{Face::Sans, 13, 500};
    int legendSelectedWeight = 700;
    int legendCheck = 14;
    int legendHintGap = 24;
    FontStyle hint{Face::Sans, 12.5};
    double hintLineHeight = 1.5;
    // The selected appointment's panel.
    QMargins panelPadding = {16, 14, 16, 14};
    int panelClose = 16;
    int panelGap = 18;
    FontStyle panelTime{Face::Serif, 40};
    FontStyle panelEnd{Face::Mono, 11.5};
    int panelBadgeGap = 6;
    int panelAvatar = 44;
    int panelAvatarGap = 12;
    FontStyle panelClient{Face::Sans, 15, 500};
    double unreadRadius = 9;
    int factPaddingV = 11;
    FontStyle factLabel{Face::Mono, 9.5, 500, 1.6};
    FontStyle factValue{Face::Sans, 13.5, 500};
    FontStyle factAmount{Face::Serif, 20};
    QMargins depositPadding = {12, 10, 12, 10};
    double depositRadius = 6;
    int depositIcon = 15;
    int noteGap = 8;
    FontStyle note{Face::Sans, 12.5};
    double noteLineHeight = 1.5;
    int openGap = 24;
    // The compact views.
    QMargins compactHeader = {16, 8, 16, 8};
    FontStyle compactTitle{Face::Serif, 30};
    FontStyle landscapeTitle{Face::Serif, 20};
    int landscapePane = 320;
    QMargins calendarPadding = {12, 0, 12, 4};
    int filterRowHeight = 44;
    int filterIcon = 15;
    int filterGap = 6;
    QMargins filterPadding = {16, 0, 16, 0};
    int filtersBottom = 4;
    FontStyle dayTitle{Face::Sans, 15, 600};
    FontStyle dayCount{Face::Sans, 12.5};
    QMargins dayHeaderPadding = {18, 12, 12, 12};
    // The day list.
    QMargins listPadding = {10, 0, 10, 88}; // room for the floating button below
    int headingTop = 20;
    int headingBottom = 10;
    int timeColumn = 56;
    int timeRule = 2;
    FontStyle time{Face::Mono, 13};
    int timeWeightNext = 500;
    QMargins cardPadding = {10, 12, 10, 12};
    double cardRadius = 6;
    int cardLineGap = 4;
    FontStyle client{Face::Sans, 14, 600};
    FontStyle line{Face::Sans, 12};
    int badgeGap = 6;
    int groupIcon = 16;
    FontStyle participant{Face::Sans, 13.5, 500};
    int participantPaddingV = 7;
    int participantIcon = 14;
    int chevron = 14;
    int hairline = 1;
    int fabMargin = 20;
    QMargins shimmerPadding = {10, 16, 10, 16};
    QMargins emptyPadding = {24, 32, 24, 32};
};

inline constexpr AgendaStyle agenda{};

// One card of the notifications list.
struct NotificationCardStyle {
    QMargins padding = {14, 12, 12, 12};
    int radius = 14;
    int tile = 36;        // the kind's icon tile
    int tileRadius = 10;
    int icon = 18;
    double tileAlpha = 0.12;
    int tileGap = 12;     // between the tile and the texts
    int lineGap = 3;
    int dot = 8;          // unread mark
    int clock = 12;       // icon beside the time
    int clockGap = 4;
    double readOpacity = 0.62;
    int slideMs = 200;    // a swiped card slides out...
    int collapseMs = 300; // ...then its space closes
    double swipeFraction = 0.4; // of the width, dragged toward the start, deletes
    FontStyle label = font::bodyStrong;
    FontStyle summary = font::bodyMedium;
    FontStyle reason = font::note;
    FontStyle time = font::caption;
};

inline constexpr NotificationCardStyle notificationCard{};

// The notification detail page.
struct NotificationDetailStyle {
    QMargins padding = {24, 16, 24, 24};
    int avatar = 44;
    int clientGap = 12;
    int blockGap = 24;
    int boxPadding = 14;
    int boxRadius = 12;
    double boxBorderAlpha = 0.5;
    int noteGap = 6;
    int tile = 38;
    int tileRadius = 10;
    int icon = 19;
    double tileAlpha = 0.12;
    int rowIcon = 22;
    int rowGap = 16;   // icon to texts
    int rowSpacing = 14; // between information rows
    int buttonGap = 10;
    int end = 40;
    FontStyle clientName = font::cardTitle.withSize(15);
    FontStyle clientLink = font::link;
    FontStyle title = font::appBarTitle;
    FontStyle kindTitle = font::appBarTitle;
    FontStyle time = font::caption;
    FontStyle boxTitle = font::bodyStrong;
    FontStyle boxText = font::body;
    FontStyle rowLabel = font::bodySmall;
    FontStyle rowValue = font::cardTitle.withWeight(400);
    FontStyle notes = font::bodyMedium;
};

inline constexpr NotificationDetailStyle notificationDetail{};

// The appointment card's buttons: full width, corners 8, an 18 icon and a 14 semi-bold label.
constexpr ButtonStyle cardAction(ButtonFill fill, QColor AppThemeColors::*content, int height)
{
    return {.fill = fill,
            .content = content,
            .height = height,
            .expanding = true,
            .radius = 8,
            .padding = {16, 0, 16, 0},
            .font = {Face::Sans, 14, 600},
            .iconSize = 18};
}

// The appointment card: a sheet over one appointment, its sections and its actions.
struct AppointmentCardStyle {
    QMargins padding = {24, 24, 24, 24};
    // Gaps between the card's elements, top to bottom.
    int closeGap = 8;        // under the close button
    int dayGap = 8;          // under the day label
    int timeGap = 12;        // under the big time
    int badgesGap = 28;      // under the badges
    int badgeSpacing = 7;    // between badges, both ways
    int rowsGap = 32;        // under the information rows and the beneficiary block
    int beneficiaryGap = 16; // above the beneficiary block
    int noteRuleGap = 10;    // between the note's rule and its box
    int chatGap = 24;        // above the chat section
    int chatAfterGap = 32;   // under the chat section
    int chatHeaderGap = 4;   // between the chat's header and the thread
    int sectionGap = 32;     // above each money, course and deposit section
    int answersGap = 8;      // above and below the questionnaire's list
    int answerGap = 20;      // under each answer
    int actionsGap = 36;     // above the action row
    int actionSpacing = 12;  // between the two first actions, and above the others
    int hintGap = 6;         // above the freed-slot hint
    // The big time and its end.
    FontStyle dayLabel = font::label;
    FontStyle time{Face::Serif, 54};
    double timeLineHeight = 0.88;
    FontStyle timeEnd{Face::Mono, 12};
    int timeEndGap = 10; // between the time and its end
    // An information row.
    int rowPaddingV = 13;
    int rowIcon = 17;
    int rowIconGap = 12;
    int rowChevron = 14;
    int rowValueGap = 12;
    FontStyle rowLabel = font::label.withSize(9.5);
    FontStyle rowValue{Face::Sans, 14, 600};
    // Boxes: the beneficiary, the note, the read-only notice.
    double boxRadius = 8;
    int boxPadding = 16;
    int boxSpacing = 6;
    double boxBorderOpacity = 0.5;
    int beneficiaryMarkGap = 8;
    FontStyle beneficiaryMark{Face::Sans, 20};
    FontStyle beneficiaryTitle{Face::Sans, 12, 600};
    FontStyle beneficiaryName{Face::Sans, 16, 700};
    FontStyle beneficiaryLine = font::bodySmall;
    double beneficiaryNotesRadius = 8;
    int beneficiaryNotesPadding = 10;
    double noteRadius = 6;
    int notePadding = 14;
    FontStyle noteText{Face::Sans, 12.5};
    double noteLineHeight = 1.5;
    FontStyle chatTitle{Face::Sans, 14, 600};
    FontStyle answerLabel = font::label.withSize(9.5);
    FontStyle answerText = font::body;
    double answerLineHeight = 1.45;
    int answerLabelGap = 4;
    // The actions.
    FontStyle noticeText{Face::Sans, 12.5};
    FontStyle hintText{Face::Sans, 11.5};
    int noticeIcon = 16;
    int noticeIconGap = 10;
    ButtonStyle primaryAction = cardAction(ButtonFill::Sky, &AppThemeColors::onSky, 56);
    ButtonStyle outlinedAction = cardAction(ButtonFill::Surface, &AppThemeColors::textPrimary, 56);
    ButtonStyle wideAction = cardAction(ButtonFill::Surface, &AppThemeColors::skyText, 48);
    ButtonStyle warningAction = cardAction(ButtonFill::Surface, &AppThemeColors::warning, 48);
    // The loading, failure and missing states of a card opened by id.
    int stateMinHeight = 320;
};

inline constexpr AppointmentCardStyle appointmentCard{};

// The appointment card's actions: their dialogs and sheets, and the money, course and deposit
// sections.
struct CardActionsStyle {
    // Dialogs.
    int dialogPadding = 24;
    int dialogSpacing = 14;
    int dialogButtonGap = 8;
    FontStyle dialogTitle{Face::Sans, 18, 600};
    FontStyle dialogText = font::bodyMedium;
    int noShowIcon = 32;
    // The refund warning of the cancellation dialog.
    double warningRadius = 10;
    QMargins warningPadding = {12, 10, 12, 10};
    int warningIcon = 20;
    int warningIconGap = 10;
    FontStyle warningText{Face::Sans, 13};
    int reasonMaxLength = 280;
    // Sections: a rule, then a box.
    int ruleGap = 10;
    double boxRadius = 8;
    int boxPadding = 16;
    int boxSpacing = 8;
    double boxBorderOpacity = 0.5;
    double accentBorderOpacity = 0.4;
    FontStyle strong{Face::Sans, 14, 600};
    FontStyle text{Face::Sans, 13};
    FontStyle textMedium{Face::Sans, 13, 500};
    int lineIcon = 18;
    int lineIconGap = 8;
    int buttonsGap = 16; // above a section's buttons
    int buttonSpacing = 12;
    ButtonStyle raised = cardAction(ButtonFill::Sky, &AppThemeColors::onSky, 44);
    ButtonStyle outlinedDanger = cardAction(ButtonFill::Surface, &AppThemeColors::danger, 44);
    ButtonStyle outlinedAccent = cardAction(ButtonFill::Surface, &AppThemeColors::accent, 48);
    ButtonStyle textAccent = {.content = &AppThemeColors::accent,
                              .padding = {10, 6, 10, 6},
                              .font = {Face::Sans, 13, 600}};
    ButtonStyle textDanger = {.content = &AppThemeColors::danger,
                              .padding = {10, 6, 10, 6},
                              .font = {Face::Sans, 13, 600}};
    ButtonStyle textMuted = {.content = &AppThemeColors::textSecondary,
                             .padding = {10, 6, 10, 6},
                             .font = {Face::Sans, 13, 600}};
    ButtonStyle textDefault = {.content = &AppThemeColors::skyText,
                               .padding = {10, 6, 10, 6},
                               .font = {Face::Sans, 13, 600}};
    // The deposit's proof.
    int proofHeight = 160;
    double proofRadius = 6;
    int viewerClose = 28;
    int viewerCloseMargin = 16;
    // The discount.
    FontStyle discountBadge{Face::Sans, 12, 700};
    FontStyle struckPrice{Face::Sans, 13};
    FontStyle discountedPrice{Face::Sans, 15, 600};
    FontStyle previewPrice{Face::Sans, 18, 600};
    int tagIcon = 20;
    // Sheets.
    QMargins sheetPadding = {24, 24, 24, 24};
    int sheetSpacing = 16;
    FontStyle sheetTitle{Face::Serif, 22};
    FontStyle inviteTitle{Face::Sans, 17, 700};
    FontStyle dateCaption{Face::Sans, 11};
    FontStyle dateValue{Face::Sans, 14};
    // The session list.
    FontStyle seriesHeader{Face::Sans, 14, 600};
    int sessionIcon = 26;
    int sessionIconGap = 14;
    int sessionRowPadding = 12;
    int dividerIndent = 56;
    FontStyle sessionTitle{Face::Sans, 15, 500};
    FontStyle sessionTitleMine{Face::Sans, 15, 700};
    FontStyle sessionDate{Face::Sans, 13};
    ButtonStyle invite = cardAction(ButtonFill::Sky, &AppThemeColors::onSky, 46);
    // The chat: its header and the full-screen page.
    int chatOpenIcon = 18;
    FontStyle chatPageTitle{Face::Sans, 17, 600};
    FontStyle chatPageSubtitle{Face::Sans, 12};
    QMargins chatPagePadding = {16, 12, 16, 12};
};

inline constexpr CardActionsStyle cardActions{};

// The add and edit appointment sheets: one scrolling form of fields, boxes and buttons.
struct AppointmentSheetStyle {
    QMargins padding = {24, 4, 24, 24};
    int fieldGap = 16;      // between the form's parts
    int helpGap = 6;        // between a field and its line of help
    FontStyle title{Face::Serif, 28};
    FontStyle help = font::bodySmall;
    FontStyle boxText = font::bodySmall;
    QMargins boxPadding = {14, 12, 14, 12};
    double boxRadius = 10;
    int boxGap = 10;        // inside a box, between its parts
    int fieldsGap = 12;     // between two fields side by side
    // A row of the client search's results.
    QMargins resultPadding = {12, 8, 12, 8};
    int resultAvatar = 32;
    int resultGap = 12;
    int resultIcon = 16;
    FontStyle resultName = font::bodyStrong;
    int spinner = 16;       // the search's mark in the client field
    int progressHeight = 3; // the session counter's bar while it is computed
    ButtonStyle secondaryAction = cardAction(ButtonFill::Surface, &AppThemeColors::textPrimary, 56);
    int buttonGap = 12;
};

inline constexpr AppointmentSheetStyle appointmentSheet{};

} // namespace brisq::app::st
