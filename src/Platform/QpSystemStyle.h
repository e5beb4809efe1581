#pragma once
#include <QColor>

// The look of the platform's own widgets (alerts, action sheets, pickers, the progress indicator,
// tables, bars): their colours, font sizes and corner radii in one place. The application's palette
// (QpPalette in the UI kit) builds on these names, so a value shared by both is written once here.
namespace QpSystemStyle {

// Colours.
inline const QColor kTint(228, 57, 48);              // the window's tint: actions, confirm and selection marks
inline const QColor kText(56, 56, 56);               // text of labels, cells and plain buttons
inline const QColor kSecondaryText(149, 149, 149);   // detail and placeholder text
inline const QColor kSeparator(226, 226, 226);       // hairlines between rows and around bars
inline const QColor kBarBackground(247, 247, 247);   // tool bars, section headers, the picker's band
inline const QColor kGroupedBackground(239, 239, 244);
inline const QColor kBackground(255, 255, 255);
inline const QColor kLightText(255, 255, 255);       // text on dark or tinted ground
inline const QColor kDim(0, 0, 0, 128);              // the layer behind alerts, sheets and pickers
inline const QColor kHudBackground(0, 0, 0, 242);    // the loading indicator and toast box: text under it stays hidden
inline const QColor kPlaceholderText(190, 190, 190);   // placeholders of inputs, disabled titles
inline const QColor kSystemRed(255, 59, 48);
inline const QColor kSystemBlue(0, 122, 255);
inline const QColor kPopoverFill(149, 149, 149);
inline const QColor kSelectedCell(217, 217, 217);
inline const QColor kSpinnerGray(128, 128, 128);
inline const QColor kDisclosure(199, 199, 204);
inline const QColor kRefreshText(90, 90, 90);
inline const QColor kRefreshArrow(150, 150, 150);
inline const QColor kScrollIndicator(0, 0, 0, 90);
inline const QColor kIndexBarPress(0, 0, 0, 25);
inline const QColor kSwitchOn(76, 217, 100);
inline const QColor kSwitchKnobEdge(0, 0, 0, 40);
inline const QColor kWebPlaceholderText(153, 153, 153);
inline const QColor kBrowserBar(246, 246, 246);
inline const QColor kPageDot(255, 255, 255, 128);
inline const QColor kBannerWarning(255, 204, 0);
inline const QColor kBannerDefault(40, 40, 40);
inline const QColor kClear(0, 0, 0, 0);
inline const QColor kLayerBorder(0, 0, 0);           // a layer's border until one is set
inline const QColor kMapGround(242, 239, 233);       // the drawn map: land, grid lines, place dots and labels
inline const QColor kMapGrid(214, 208, 198);
inline const QColor kMapPlace(120, 112, 100);
inline const QColor kMapPinGreen(76, 175, 80);       // pin colours 1 and 2 (colour 0 is the tint)
inline const QColor kMapPinPurple(142, 68, 173);

// Font sizes, in points.
constexpr qreal kFontIndexBar = 11;
constexpr qreal kFontSmall = 12;      // banners, toast details
constexpr qreal kFontAlertMessage = 14;
constexpr qreal kFontButton = 16;     // alert and sheet buttons, indicator label, tool bar items
constexpr qreal kFontTitle = 17;      // alert title, navigation bar title
constexpr qreal kFontPicker = 20;

// Corner radii, in points.
constexpr qreal kRadiusAlert = 12;
constexpr qreal kRadiusHud = 10;

}  // namespace QpSystemStyle
