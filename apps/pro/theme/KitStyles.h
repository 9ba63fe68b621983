#pragma once

#include "apps/pro/theme/AppThemeColors.h"

#include <QFont>
#include <QMargins>
#include <QRgb>

#include <optional>

// The kit's sizes, radii, paddings and fonts as typed values, defined once here beside the
// palette. A kit widget takes a style and reads its numbers from it; a screen names a style,
// never a number:
//
//   auto *share = new DuruvavButton(st::ghostButton, KitIcon::Calendar, label);
//   title->setFont(st::font::pageTitle.font());
//
// Colours stay in the palette (AppThemeColors); a style names the roles it paints with.
namespace brisq::app::st {

// The three faces of the kit: DM Sans for text, DM Mono for labels and figures' units,
// Instrument Serif for titles and figures.
enum class Face { Sans, Mono, Serif };

struct FontStyle {
    constexpr FontStyle() = default;
    constexpr FontStyle(Face face, double size, int weight = 400,
                        std::optional<double> letterSpacing = std::nullopt)
        : face(face)
        , size(size)
        , weight(weight)
        , letterSpacing(letterSpacing)
    {
    }

    Face face = Face::Sans;
    double size = 14; // logical pixels
    int weight = 400;
    std::optional<double> letterSpacing; // logical pixels added between letters

    QFont font() const;
    constexpr FontStyle withWeight(int other) const
    {
        FontStyle style = *this;
        style.weight = other;
        return style;
    }
    constexpr FontStyle withSize(double other) const
    {
        FontStyle style = *this;
        style.size = other;
        return style;
    }
};

// The type scale, by role.
namespace font {
// Small upper-cased labels: section rules, headings, eyebrows (DM Mono 500, spacing 1.6).
inline constexpr FontStyle label{Face::Mono, 10, 500, 1.6};
inline constexpr FontStyle statLabel = label.withSize(9.5);
// The label above a form field and the message under it.
inline constexpr FontStyle fieldLabel{Face::Mono, 9.5, 500, 1.52};
inline constexpr FontStyle fieldMessage{Face::Mono, 10.5, 500};
inline constexpr FontStyle fieldText{Face::Sans, 14.5};
// Mono captions and units.
inline constexpr FontStyle caption{Face::Mono, 10.5, 500};
inline constexpr FontStyle captionRegular{Face::Mono, 10.5, 400};
inline constexpr FontStyle unit{Face::Mono, 12, 400};
inline constexpr FontStyle orWord{Face::Mono, 11, 500, 1.2};
inline constexpr FontStyle heroEyebrow{Face::Mono, 11, 500, 2.42};
// The authentication hero's title lines: the size follows the hero's width.
inline constexpr FontStyle heroTitle{Face::Serif, 40, 400, -0.4};
// Serif titles and figures.
inline constexpr FontStyle statValue{Face::Serif, 26};
inline constexpr FontStyle brand{Face::Serif, 19};
inline constexpr FontStyle pageTitle{Face::Serif, 34};
// Sans text.
inline constexpr FontStyle body{Face::Sans, 14};
inline constexpr FontStyle bodySmall{Face::Sans, 13};
inline constexpr FontStyle searchText{Face::Sans, 13.5};
inline constexpr FontStyle switchTitle{Face::Sans, 13.5, 600};
inline constexpr FontStyle switchSubtitle{Face::Sans, 11.5};
inline constexpr FontStyle navRow{Face::Sans, 14, 500};
inline constexpr FontStyle accountInitials{Face::Sans, 12.5, 500};
inline constexpr FontStyle accountName{Face::Sans, 12.5, 600};
inline constexpr FontStyle signOutRow{Face::Sans, 12, 500};
inline constexpr FontStyle bellCount{Face::Sans, 10, 600};
inline constexpr FontStyle segment{Face::Sans, 12.5, 500};
inline constexpr FontStyle tab{Face::Sans, 14.5, 400};
inline constexpr FontStyle fab{Face::Sans, 14, 600};
inline constexpr FontStyle emptyTitle{Face::Sans, 17, 600};
// Avatar initials: the weight; the size follows the avatar (0.34 × its size).
inline constexpr FontStyle initials{Face::Sans, 14, 500};

// The screens' own text roles.
inline constexpr FontStyle labelLarge = label.withSize(11);
inline constexpr FontStyle listHeading{Face::Sans, 11, 600, 1.2};
inline constexpr FontStyle smallStrong{Face::Sans, 12.5, 600};
inline constexpr FontStyle note{Face::Sans, 13, 500};
inline constexpr FontStyle bodyMedium{Face::Sans, 13.5};
inline constexpr FontStyle link{Face::Sans, 13.5, 500};
inline constexpr FontStyle bodyStrong{Face::Sans, 14, 600};
inline constexpr FontStyle bodyLarge{Face::Sans, 14.5};
inline constexpr FontStyle lead{Face::Sans, 15};
inline constexpr FontStyle cardTitle{Face::Sans, 16, 600};
inline constexpr FontStyle displayTitle{Face::Sans, 24, 700};
inline constexpr FontStyle wheelValue{Face::Serif, 24};
inline constexpr FontStyle appBarTitle{Face::Serif, 24};
inline constexpr FontStyle sectionTitle{Face::Serif, 26};
inline constexpr FontStyle dialogTitle{Face::Serif, 28};
// A large serif title over a page of settings or a confirmation.
inline constexpr FontStyle headline{Face::Serif, 32};
inline constexpr FontStyle confirmationTitle = headline;
inline constexpr FontStyle loginTitle{Face::Serif, 42};
} // namespace font

// How a button shows that it is disabled: the whole button at half opacity, or its icon and
// label in textDisabled.
enum class DisabledLook { Dimmed, DisabledText };

// What a button is filled with: the sky (onSky veil while hovered or pressed), the surface
// with a one-pixel border (surfaceVariant while hovered or pressed), or the authentication
// palette's secondary fill and border.
enum class ButtonFill { Sky, Surface, AuthSecondary };

struct ButtonStyle {
    ButtonFill fill = ButtonFill::Surface;
    QColor AppThemeColors::*content = &AppThemeColors::textPrimary; // icon and label
    DisabledLook disabled = DisabledLook::Dimmed;
    int width = 0;  // fixed width (square buttons); 0: from the content and padding
    int height = 0; // fixed height; 0: from the content and padding
    int minWidth = 0;
    bool expanding = false; // takes the full width
    double radius = 6;
    QMargins padding = {};
    FontStyle font = {};
    int iconSize = 16;
    int iconGap = 8; // between icon and label
};

// The primary desktop button: the sky fill, icon and label in onSky, padding 16 × 10.
inline constexpr ButtonStyle actionButton{
    .fill = ButtonFill::Sky,
    .content = &AppThemeColors::onSky,
    .padding = {16, 10, 16, 10},
    .font = {Face::Sans, 13.5, 600},
};
// The secondary desktop button: surface and border, icon and label in skyText, 14 × 9.
inline constexpr ButtonStyle ghostButton{
    .content = &AppThemeColors::skyText,
    .padding = {14, 9, 14, 9},
    .font = {Face::Sans, 13, 600},
};
// A 32 × 32 square with an icon (15) only.
inline constexpr ButtonStyle iconButton{
    .width = 32,
    .height = 32,
    .radius = 5,
    .font = {Face::Sans, 13, 600},
    .iconSize = 15,
};
// The other way out of an authentication screen: full width, 54 high, a leading icon (18)
// and a 17-pixel label.
inline constexpr ButtonStyle authSecondaryButton{
    .fill = ButtonFill::AuthSecondary,
    .disabled = DisabledLook::DisabledText,
    .height = 54,
    .minWidth = 120,
    .expanding = true,
    .radius = 10,
    .padding = {24, 0, 24, 0},
    .font = {Face::Sans, 17, 500},
    .iconSize = 18,
    .iconGap = 10,
};
// The main action of an authentication screen: full width, 54 high, the sky with a soft
// shadow, a 15 semi-bold label and a trailing icon (18); a 20-pixel spinner while loading.
inline constexpr ButtonStyle authPrimaryButton{
    .fill = ButtonFill::Sky,
    .content = &AppThemeColors::onSky,
    .height = 54,
    .minWidth = 120,
    .expanding = true,
    .radius = 10,
    .padding = {24, 0, 24, 0},
    .font = {Face::Sans, 15, 600},
    .iconSize = 18,
    .iconGap = 10,
};

// Half the height: a pill.
inline constexpr double kPillRadius = -1;

// A non-interactive label in a box: status badges and counters, and the ink badge laid over
// pictures. Colours a caller gives win over the style's.
struct BadgeStyle {
    FontStyle font = {};
    QMargins padding = {};
    int height = 0; // fixed height; 0: from the font and padding
    double radius = 3;
    int iconSize = 0; // with an icon: the icon, the gap and the label from the left
    int iconGap = 0;
    QRgb text = 0;
    QRgb background = 0;
    QRgb border = 0; // 0: none
    QRgb icon = 0;
};

inline constexpr BadgeStyle badge{
    .font = {Face::Mono, 9.5, 400, 0.7},
    .padding = {8, 5, 8, 5},
};
inline constexpr BadgeStyle badgeDense{
    .font = {Face::Mono, 8.5, 400, 0.7},
    .padding = {5, 3, 5, 3},
};
// Over a photograph, the same in both themes: translucent ink, a gold icon, a white label.
inline constexpr BadgeStyle inkBadge{
    .font = {Face::Mono, 10.5, 500, 1.6},
    .padding = {12, 0, 12, 0},
    .height = 30,
    .radius = kPillRadius,
    .iconSize = 14,
    .iconGap = 8,
    .text = 0xFFFFFFFF,
    .background = 0x8C1B1917,
    .border = 0x28FFFFFF,
    .icon = 0xFFF2C46B,
};

// A filter chip: a pill with a one-pixel border, the label heavier while selected.
struct PillStyle {
    FontStyle font = {};
    int selectedWeight = 600;
    QMargins padding = {};
    int border = 1;
};

inline constexpr PillStyle pill{
    .font = {Face::Sans, 12.5, 500},
    .padding = {11, 5, 11, 5},
};

// The guided tours' coach marks: the dimmed screen with its spotlight, the two cards and their
// footer. The tour colour is the same in both themes.
struct CoachCardStyle {
    bool centred = false;   // centred on the screen, else anchored to the target
    int width = 0;          // anchored: fixed width
    int margin = 0;         // centred: horizontal margin to the area's sides
    int maxWidth = 0;       // centred: widest a card gets on a large window
    int padding = 0;
    double radius = 0;
    int disc = 0;           // the disc holding the icon
    int icon = 0;
    FontStyle title = {};
    FontStyle body = {};
    double bodyLineHeight = 1;
    double bodyOpacity = 1; // of the text colour
    int titleGap = 0;       // after the disc row (anchored) or the disc and the title (centred)
    int footerGap = 0;      // before the footer
};

inline constexpr CoachCardStyle coachAnchoredCard{
    .width = 290,
    .padding = 18,
    .radius = 8,
    .disc = 36,
    .icon = 18,
    .title = {Face::Sans, 15, 700},
    .body = {Face::Sans, 13},
    .bodyLineHeight = 1.45,
    .bodyOpacity = 0.6,
    .titleGap = 10,
    .footerGap = 14,
};
inline constexpr CoachCardStyle coachCentredCard{
    .centred = true,
    .margin = 28,
    .maxWidth = 420,
    .padding = 28,
    .radius = 22,
    .disc = 76,
    .icon = 38,
    .title = {Face::Sans, 21, 700},
    .body = {Face::Sans, 14},
    .bodyLineHeight = 1.5,
    .bodyOpacity = 0.55,
    .titleGap = 12,
    .footerGap = 22,
};

struct CoachMarkStyle {
    QRgb tourColor = 0xFF7C9070;
    double dimOpacity = 0.8;     // black over the screen
    double spotlightRadius = 14; // corners of the hole
    int gap = 12;                // card to target, and card to the area's edges
    int caret = 22;              // the caret pointing from the anchored card at its target
    double shadowOpacity = 0.32; // black, around the card
    int shadowBlur = 20;
    // Progress dots: the current one elongated, the others in the tour colour at 22 %.
    int dotCurrent = 16;
    int dotOther = 5;
    int dotHeight = 5;
    int dotGap = 4;
    double dotOtherOpacity = 0.22;
    int dotMoveMs = 200;
    // The footer's buttons: "skip" in 38 % of the text colour, the primary in the tour colour.
    FontStyle skip = {Face::Sans, 12, 500};
    double skipOpacity = 0.38;
    int skipGap = 8;
    FontStyle primary = {Face::Sans, 13.5, 600};
    QMargins primaryPadding = {16, 8, 16, 8};
    double primaryRadius = 8;
};

inline constexpr CoachMarkStyle coachMark{};

// The switch: a rounded track (sky when on, border when off) and a round knob sliding over it.
struct ToggleStyle {
    double trackWidth = 40;
    double trackHeight = 23;
    double trackRadius = 12;
    double knob = 17;     // the knob's diameter
    double knobInset = 3; // between the knob and the track's edge
    double focusRadius = 12;
};

inline constexpr ToggleStyle toggle{};

// Labelled choices in a sunken rounded container, the selected one on the sky fill.
struct SegmentedStyle {
    FontStyle font = {};
    int selectedWeight = 600; // the selected label; widths are measured in it
    QMargins padding = {};    // around each label
    double radius = 4;        // of a segment
    double containerRadius = 6;
    int containerPadding = 3;
    int spacing = 3;    // between segments
    int runSpacing = 3; // between wrapped rows
};

inline constexpr SegmentedStyle segmented{
    .font = font::segment,
    .padding = {13, 6, 13, 6},
};

// Text tabs with an underline under the selected one (in the border colour while hovered).
struct TabsStyle {
    FontStyle font = {};
    int selectedWeight = 600; // the selected label; widths are measured in it
    int labelSlack = 2;       // added to the label's width
    int underlineGap = 9;     // between the label and the underline
    int underline = 2;        // the underline's thickness
    int focusOutset = 2;      // the focus ring reaches this far out at the sides
    double focusRadius = 3;
    int spacing = 22; // between tabs
    int runSpacing = 4;
};

inline constexpr TabsStyle tabs{.font = font::tab};

// A settings row: an icon, the title with an optional subtitle under it, a switch at the end.
struct SwitchRowStyle {
    FontStyle title = {};
    FontStyle subtitle = {};
    int paddingV = 13; // above and below the text
    int iconSize = 18;
    int iconGap = 13;   // between the icon and the text
    int lineGap = 2;    // between title and subtitle
    int switchGap = 14; // between the text and the switch
    double hoverOpacity = 0.03;
    double focusRadius = 4;
};

inline constexpr SwitchRowStyle switchRow{
    .title = font::switchTitle,
    .subtitle = font::switchSubtitle,
};

// The sidebar: its width and padding, the brand row (sun mark and brand), the rule and heading
// over the section entries.
struct SidebarStyle {
    int width = 236;
    QMargins padding = {18, 26, 18, 26};
    int brandHeight = 28;
    double sunLeft = 6;
    double sunTop = 2;
    double sunSize = 24;
    double brandGap = 11; // between the sun and the brand
    double brandRight = 6;
    FontStyle brand = {};
    int brandSpacing = 30;  // under the brand row
    int footerSpacing = 12; // above the footer
    int headingRuleTop = 30;
    int headingLabelGap = 16; // between the rule and the heading
    int headingLabelHeight = 14;
    int headingBottom = 8;
    int headingInset = 14; // the heading's left and right inset
    FontStyle heading = {};
};

inline constexpr SidebarStyle sidebar{
    .brand = font::brand,
    .heading = font::label,
};

// A sidebar entry: the selected (or hover) fill with rounded corners, the icon and the label.
struct SidebarRowStyle {
    FontStyle font = {};
    int selectedWeight = 600; // the selected label; the height is measured in it
    int widthHint = 180;
    int paddingH = 14;
    int paddingV = 11;
    int gapBelow = 3; // space under each row
    double radius = 6;
    double iconSize = 19;
    double iconGap = 12; // between the icon and the label
};

inline constexpr SidebarRowStyle sidebarRow{.font = font::navRow};

// The sidebar's account row: an initials circle (fixed colours in both themes), the name over
// the role line, a chevron at the end.
struct SidebarAccountStyle {
    int widthHint = 200;
    int paddingV = 8; // above and below the circle
    double radius = 6;
    double circleLeft = 6;
    double circle = 34; // the circle's diameter
    QRgb circleFill = 0xFFDCE5D3;
    QRgb initialsColor = 0xFF1B1917;
    FontStyle initials = {};
    double textGap = 11; // between the circle and the text
    FontStyle name = {};
    double nameTop = 1; // from the circle's top
    double nameHeight = 17;
    FontStyle roleLine = {};
    double roleTop = 18; // from the circle's top
    double roleHeight = 15;
    double chevron = 15;
    double chevronGap = 8;   // between the text and the chevron
    double chevronRight = 6; // from the right edge
};

inline constexpr SidebarAccountStyle sidebarAccount{
    .initials = font::accountInitials,
    .name = font::accountName,
    .roleLine = font::captionRegular,
};

// The sidebar's sign-out row: the icon and the label, a fill while hovered.
struct SidebarSignOutStyle {
    int widthHint = 200;
    int height = 32;
    double radius = 6;
    double paddingH = 12;
    double iconSize = 15;
    double iconGap = 11;
    FontStyle font = {};
};

inline constexpr SidebarSignOutStyle sidebarSignOut{.font = font::signOutRow};

// An initials avatar: the initials' size is a fraction of the circle's.
struct AvatarStyle {
    FontStyle initials = {};
    double initialsScale = 0.34;
    QRgb lightInitials = 0xFF1B1917; // over the light theme's pastels
};

inline constexpr AvatarStyle avatar{.initials = font::initials};

// The floating action button: round, or extended with its label.
struct FabStyle {
    int height = 56; // also the round button's width
    double iconSize = 24;
    double paddingLeft = 16;
    double iconGap = 8; // between the icon and the label
    double paddingRight = 20;
    FontStyle font = {};
    double hoverVeil = 0.08; // onSky over the fill while hovered
    double pressVeil = 0.16; // … while pressed
};

inline constexpr FabStyle fab{.font = font::fab};

// A row of cells inside a border, separated by lines.
struct StripStyle {
    int border = 1; // the outline and the lines between cells
};

inline constexpr StripStyle strip{};

// The two-column arrangement of a desktop section.
struct SplitStyle {
    int twoColumnsMinWidth = 1080;
    int sideWidth = 352;
    int line = 1; // between the columns
};

inline constexpr SplitStyle split{};

// A form field: the label above, the box (the text with an optional leading icon, prefix,
// suffix and eye toggle), the validation message under it.
struct TextFieldStyle {
    FontStyle label = {};
    int labelGap = 7; // between the label and the box
    FontStyle text = {};
    double radius = 6;
    double border = 1;
    int height = 50; // of a one-line box
    int paddingH = 14;
    int multiPaddingV = 13; // above and below the text of a multi-line box
    int multiSlack = 8;     // added to the lines' height of a multi-line editor
    int iconSize = 17;      // the leading icon
    int iconGap = 11;
    int affixGap = 4; // between the text and its prefix or suffix
    int eyeGap = 8;   // before the eye toggle
    FontStyle message = {};
    int messageTop = 6; // between the box and the message
    int messageIconSize = 16;
    int messageIconGap = 8;
};

inline constexpr TextFieldStyle textField{
    .label = font::fieldLabel,
    .text = font::fieldText,
    .message = font::fieldMessage,
};

// The eye that shows or hides a hidden text.
struct EyeToggleStyle {
    int size = 24;
    double iconInset = 3.5;
    double iconSize = 17;
    double hoverOpacity = 0.8; // while hovered
    double focusRadius = 4;
};

inline constexpr EyeToggleStyle eyeToggle{};

// A one-line search field: the search icon at the start, the clear button at the end, a
// one-pixel outline.
struct SearchFieldStyle {
    int width = 250;
    FontStyle text = {};
    int paddingLeft = 12; // before the search icon
    int paddingRight = 12;
    int paddingV = 10;
    int iconSize = 16;
    int iconGap = 8;  // between the icon and the text
    int clearGap = 6; // between the text and the clear button
    int clearSize = 18;
    int clearIconSize = 14;
    double radius = 6;
};

inline constexpr SearchFieldStyle searchField{.text = font::searchText};

// The page header of the desktop sections: the title block, the actions, a line under it.
struct DesktopHeaderStyle {
    QMargins padding = {34, 26, 34, 26};
    int spacing = 24;       // between the title block and the actions
    int narrowSpacing = 16; // … when the actions go under it
    int titleRowSpacing = 20;
    int titleBlockSpacing = 6;
    int titleMinWidth = 40; // the title and the subtitle
    int actionSpacing = 10;
    FontStyle eyebrow = {};
    FontStyle title = {};
    FontStyle subtitle = {};
    int line = 1; // at the bottom
};

inline constexpr DesktopHeaderStyle desktopHeader{
    .eyebrow = font::label,
    .title = font::pageTitle,
    .subtitle = font::bodySmall,
};

// The bell of the desktop header: a square with the bell icon and, over its top-right corner,
// a danger badge with the unread count in a border of the page background.
struct HeaderBellStyle {
    int square = 38;
    int outside = 4; // how far the badge reaches above and to the right of the square
    double radius = 6;
    double iconInset = 10;
    double iconSize = 18;
    FontStyle count = {};
    double badgePaddingH = 4;
    double badgePaddingV = 2;
    double badgeBorder = 2;
    double badgeMinWidth = 18; // inside the border
    double badgeRadius = 9;
};

inline constexpr HeaderBellStyle headerBell{.count = font::bellCount};

// One figure of a strip: the label, the value with its unit, an optional caption.
struct StatCellStyle {
    FontStyle label = {};
    FontStyle value = {}; // at the cell's value size
    FontStyle unit = {};
    FontStyle caption = {};
    int paddingH = 14; // none when flush
    int paddingV = 11;
    double infoSize = 11;
    double infoGap = 4;    // between the label and the info icon
    double infoReach = 4;  // the info icon's tap area reaches this far around it
    double lineGap = 4;    // between the label, the value and the caption
    double unitGap = 2;    // between the value and its unit
    double baseline = 0.8; // the value's baseline, as a fraction of its size
    double minValueWidth = 40;
    int minInnerWidth = 24;
    double hoverOpacity = 0.04;
    double focusRadius = 2;
};

inline constexpr StatCellStyle statCell{
    .label = font::statLabel,
    .value = font::statValue,
    .unit = font::unit,
    .caption = font::caption,
};

// A thin line, a word, a thin line.
struct OrDividerStyle {
    FontStyle font = {};
    int gap = 14;          // between each line and the word
    int minLineWidth = 40; // of each line, in the size hint
    int paddingV = 2;      // above and below the word
};

inline constexpr OrDividerStyle orDivider{.font = font::orWord};

// The heading of a list section: the label, a rule filling the width, a trailing widget.
struct SectionRuleStyle {
    FontStyle font = {};
    int gap = 12;          // between the label, the rule and the trailing widget
    int minLineWidth = 24; // of the rule, in the size hint
};

inline constexpr SectionRuleStyle sectionRule{.font = font::label};

// The headline card.
struct InkPanelStyle {
    double radius = 8;
};

inline constexpr InkPanelStyle inkPanel{};

// The workspace's compact tab bar: a tab stacks, from iconTop below the bar's top, the icon,
// a gap, the label (heavier when selected), a gap and the selection bar.
struct NavBarStyle {
    int height = 0;
    int iconTop = 0;
    int iconSize = 0;
    int gap = 0;
    int indicatorWidth = 0;
    int indicatorHeight = 0;
    double indicatorRadius = 0;
    FontStyle label = {};
    int selectedWeight = 600;
};

inline constexpr NavBarStyle navBar{
    .height = 64,
    .iconTop = 9,
    .iconSize = 22,
    .gap = 5,
    .indicatorWidth = 16,
    .indicatorHeight = 2,
    .indicatorRadius = 1,
    .label = {Face::Sans, 10, 500},
};

// The agenda's hour grid: a header row of day cells, a gutter of hour labels, and one column
// per day in which blocks sit by start time and length, overlapping blocks side by side.
struct TimeGridStyle {
    int gutterWidth = 58;
    double hourHeight = 62;
    int rule = 1; // the lines between columns, rows and under the header
    FontStyle hourLabel{Face::Mono, 10.5, 400};
    int hourLabelPaddingRight = 8;
    int hourLabelPaddingTop = 2;
    // The header's day cell: the weekday over the day number in a square.
    QMargins headerPadding = {0, 8, 0, 8};
    int headerGap = 4; // between the weekday and the square
    FontStyle weekday{Face::Mono, 9.5, 500, 1.6};
    int daySquare = 28;
    double daySquareRadius = 8;
    FontStyle dayNumber{Face::Sans, 16, 500};
    int dayNumberStrongWeight = 700; // today or selected
    FontStyle closedLabel{Face::Mono, 10.5, 500, 1.6};
    // Blocks: the usable width leaves sideInset on both sides of the column; a block leaves
    // laneGap (several lanes) or soloGap (one lane) free at its right.
    double minBlockHeight = 26;
    double sideInset = 4;
    double laneGap = 3;
    double soloGap = 4;
    double blockRadius = 4;
    double accentRule = 3;     // the tone's rule along an unselected block's left side
    double selectedFrame = 2;  // the onSky frame of the selected block
    QMargins blockPadding = {7, 4, 5, 4};
    FontStyle blockTime{Face::Mono, 10.5, 500};
    FontStyle blockTitle{Face::Sans, 12, 600};
    FontStyle blockSubtitle{Face::Sans, 10.5, 400};
    FontStyle blockBadge{Face::Mono, 8.5, 400, 0.7};
    QMargins badgePadding = {4, 1, 4, 1};
    int badgeGap = 3; // above the badge
    double badgeRadius = 2;
    double subtitleOpacitySelected = 0.72;
    double badgeFrameOpacity = 0.4;
    QRgb selectedBadgeText = 0xFF8FC0A9;
};

inline constexpr TimeGridStyle timeGrid{};

// The month calendar: a header (the page's title between two arrows, the format switch), the
// weekday row, and rows of day cells with up to four markers under the number.
struct MonthCalendarStyle {
    int headerHeight = 40;
    FontStyle title{Face::Sans, 15, 600};
    FontStyle weekday{Face::Mono, 9.5, 500, 1.2};
    int weekdayHeight = 24;
    int cellHeight = 46;
    int circle = 32; // the number's circle (selected, today)
    double todayFrame = 1.5;
    FontStyle number{Face::Sans, 13.5, 500};
    int selectedWeight = 700;
    double outsideOpacity = 0.45; // days of another month on a month page
    int maxMarkers = 4;
    double marker = 4.5; // a marker's diameter
    double markerGap = 2;
    double markerTop = 2; // between the circle and the markers
    int formatGap = 8;    // between the title row and the format switch
};

inline constexpr MonthCalendarStyle monthCalendar{};

// The shimmering placeholder of a list: tiles of an avatar circle and two text bars in a
// bordered box, swept by a highlight.
struct ShimmerStyle {
    int tiles = 4;
    int tileHeight = 68;
    int tileGap = 10;
    QMargins padding = {12, 12, 12, 12};
    double radius = 8;
    int avatar = 40;
    int avatarGap = 12;
    int barHeight = 10;
    int barGap = 10;
    double secondBarWidth = 0.55; // of the first bar's
    int periodMs = 1400;          // one sweep of the highlight
    double highlightWidth = 0.35; // of the tile's width
};

inline constexpr ShimmerStyle shimmer{};

// The workspace's desktop frame: the rule between the sidebar and the content, and the
// notifications side panel.
inline constexpr int workspaceRule = 1;
inline constexpr int notificationsPanelWidth = 372;
// A "coming" page: the space between its title and its line.
inline constexpr int comingPageGap = 10;

} // namespace brisq::app::st
