#pragma once
#include "QpSystemStyle.h"
#include <QColor>

class QFont;
class QWidget;

// The application's palette and type scale: every colour, font size, margin and corner radius the
// screens and the kit use, by role. Screens use these names, never colour literals.
namespace QpPalette {

// --- Colours ---
inline const QColor kBrandRed = QpSystemStyle::kTint;          // 228, 57, 48: the brand's red
inline const QColor kAccent = kBrandRed;                       // confirm, done and selected: one accent
inline const QColor kTextDark = QpSystemStyle::kText;          // 56, 56, 56: body text
inline const QColor kTextGrey = QpSystemStyle::kSecondaryText; // 149, 149, 149: secondary text
inline const QColor kTextLight(200, 200, 200);                 // disabled titles, captions on images
inline const QColor kTextPlaceholder = QpSystemStyle::kPlaceholderText;   // 190, 190, 190
inline const QColor kSystemRed = QpSystemStyle::kSystemRed;   // the platform's red (list overlay, type 0)
inline const QColor kTextOnAccent = QpSystemStyle::kLightText; // white text on red or dark ground
inline const QColor kTextOnAccentDisabled(255, 159, 154);      // the title of a disabled button on red
inline const QColor kWhite = QpSystemStyle::kBackground;
inline const QColor kClear = QpSystemStyle::kClear;
inline const QColor kHairline = QpSystemStyle::kSeparator;     // 226, 226, 226
inline const QColor kBorderGrey(203, 203, 203);                // search box and dialog content borders
inline const QColor kPageGrey = QpSystemStyle::kGroupedBackground;   // 239, 239, 244: page ground
inline const QColor kBarGrey = QpSystemStyle::kBarBackground;  // 247, 247, 247: tool bars
inline const QColor kDialogGrey(242, 244, 245);                // ground of the pop-up dialog's box
inline const QColor kDropBoxGrey(95, 95, 96);                  // the drop-down box under an anchor
inline const QColor kPopoverFill = QpSystemStyle::kPopoverFill;   // 149, 149, 149: the "more" menu
inline const QColor kDim = QpSystemStyle::kDim;                // black at alpha 0.5 behind pop-ups
inline const QColor kTextShadow(0, 0, 0, 153);                 // the edge under white text on grey
inline const QColor kCaptionBand(0, 0, 0, 77);                 // black at alpha 0.3 under banner captions
inline const QColor kPageDot(246, 246, 246);                   // banner page dots
inline const QColor kTagGreen(176, 209, 0);                    // tag labels (with the brand red)
inline const QColor kExpressGreen(162, 203, 8);                // the express-delivery badge (with the red pick-up badge)
inline const QColor kSweepGrey(219, 219, 219);                 // swipe actions at even positions
inline const QColor kSweepRed(251, 23, 28);                    // swipe actions at odd positions
inline const QColor kStrike(0, 0, 0);                          // the strike line of struck prices
inline const QColor kCodeDark(0, 0, 0);                        // dark modules of drawn QR codes
inline const QColor kSortBarLine = QColor::fromRgbF(0.468f, 0.485f, 0.465f);   // sort bar bottom line
inline const QColor kSortBarDim = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.3f);    // sort bar's open list ground
inline const QColor kMessengerGreen(7, 193, 96);               // the messaging application's mark
inline const QColor kProviderBlue(22, 119, 255);               // the payment provider's mark
inline const QColor kImageGround(240, 240, 240);               // behind drawn pictures
inline const QColor kMarkYellow(255, 190, 0);                  // drawn yellow marks
inline const QColor kGuideTop(238, 84, 66);                    // the guide page's gradient
inline const QColor kGuideBottom(200, 38, 32);
inline const QColor kGuideLine(255, 255, 255, 217);            // the guide's second line, white at 0.85
inline const QColor kSunRed(255, 0, 0);                        // the refresh header's drawn sun
inline const QColor kAnimationSquare(0, 0, 255);               // the animated square of the custom refresh header
inline const QColor kPaleGrey(245, 245, 245);                  // ground of the developer screens
inline const QColor kStatusBlue(64, 150, 230);                 // order status badges of orders under way
inline const QColor kScanShade(40, 40, 40, 128);               // the scanner's shade around its clear window

// --- Type scale (points) ---
constexpr qreal kFontTag = 10;
constexpr qreal kFontIndexBar = QpSystemStyle::kFontIndexBar;
constexpr qreal kFontSmall = QpSystemStyle::kFontSmall;        // 12: tab titles
constexpr qreal kFontSmallButton = 13;                         // the code button beside an input
constexpr qreal kFontBody = 14;                                // list rows, buttons, search box
constexpr qreal kFontCaption = 15;                             // form rows, captions, the guide line
constexpr qreal kFontTitle = 16;                               // dialog titles, placeholders, sort bar
constexpr qreal kFontLargeTitle = QpSystemStyle::kFontTitle;   // 17: bar titles, guide button
constexpr qreal kFontPicker = QpSystemStyle::kFontPicker;      // 20
constexpr qreal kFontHeadline = 26;                            // the guide page's headline

// --- Margins and sizes (points) ---
constexpr int kGapTiny = 1;
constexpr int kGapSmall = 4;
constexpr int kMargin = 8;
constexpr int kHudMargin = 10;
constexpr int kMarginWide = 20;
constexpr int kRowHeight = 42;
constexpr int kTwoLineRowHeight = 64;                         // a row of two lines of text
constexpr int kBarHeight = 44;
constexpr int kButtonRowHeight = 40;
constexpr int kTabBarHeight = 49;

// --- Corner radii (points) ---
constexpr qreal kRadiusSmall = 3;
constexpr qreal kRadiusButton = 4;                             // the code button beside an input
constexpr qreal kRadius = 5;
constexpr qreal kRadiusLarge = QpSystemStyle::kRadiusHud;   // 10: notice boxes, the loading indicator
constexpr qreal kRadiusAlert = QpSystemStyle::kRadiusAlert;

// Fills the widget's ground with a colour (through its palette, not a style sheet); a colour with
// alpha lets what lies under the widget show through.
void fillBackground(QWidget* widget, const QColor& color);
// The colours of a text field on a ground: dark text, the placeholder grey for its hint.
void setInputColors(QWidget* input, const QColor& ground);
// Draws a hairline in the hairline grey along the top and/or bottom edge of the widget.
void addHairlines(QWidget* widget, bool top, bool bottom);

// --- The application font ---
inline constexpr const char* kFontFamily = "Noto Sans CJK SC";
// The one font of the application, for Chinese, Latin letters and digits alike.
QFont applicationFont();
// The application font at a size of the kit: a point of the layout is a pixel, as labels and buttons
// size their own fonts (setFontSize), so coloured parts of a text match the label they stand in.
QFont font(qreal size, bool bold = false);
// Makes it the default font of every widget; the application start-up calls this once.
void installApplicationFont();

}  // namespace QpPalette
