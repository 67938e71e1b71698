// The message box's layout: margins, the icon's place, the text beside it and the button row.
#include "user/dialog/message_box_layout.h"

#include <algorithm>

namespace zarvo::user {

namespace {

// Dialog units.
constexpr int32_t kMarginX = 8;
constexpr int32_t kMarginY = 6;
constexpr int32_t kIconGap = 6;  // between the icon and the text
constexpr int32_t kRowGap = 8;   // between the text and the buttons
constexpr int32_t kButtonGap = 6;
constexpr int32_t kButtonWidth = 40;  // the least; a longer label widens every button
constexpr int32_t kButtonHeight = 14;
constexpr int32_t kLabelPadding = 4;  // each side of the widest label
constexpr int32_t kIconPixels = 32;

int16_t Narrow(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, 0, INT16_MAX)); }

}  // namespace

int16_t PixelsToUnitsX(int32_t pixels, int32_t baseX) { return Narrow((std::max(pixels, 0) * 4 + baseX - 1) / baseX); }
int16_t PixelsToUnitsY(int32_t pixels, int32_t baseY) { return Narrow((std::max(pixels, 0) * 8 + baseY - 1) / baseY); }
int32_t UnitsToPixelsX(int32_t units, int32_t baseX) { return units * baseX / 4; }
int32_t UnitsToPixelsY(int32_t units, int32_t baseY) { return units * baseY / 8; }

int32_t MaxTextWidth(const MessageBoxMetrics& m, bool hasIcon) {
    const int32_t iconUnits = hasIcon ? PixelsToUnitsX(kIconPixels, m.baseX) + kIconGap : 0;
    const int32_t around = m.frameWidth + UnitsToPixelsX(2 * kMarginX + iconUnits, m.baseX) + m.baseX;
    // Five eighths of the screen reads well; a narrow screen gets what is left beside the rest.
    return std::max<int32_t>(1, std::min(m.screenWidth * 5 / 8, m.screenWidth - around));
}

MessageBoxLayout LayOutMessageBox(const MessageBoxMetrics& m, bool hasIcon, int32_t textWidth, int32_t textHeight,
                                  int32_t lineHeight, std::span<const int32_t> labelWidths) {
    MessageBoxLayout layout;
    layout.hasIcon = hasIcon;
    const int32_t iconCx = hasIcon ? PixelsToUnitsX(kIconPixels, m.baseX) : 0;
    const int32_t iconCy = hasIcon ? PixelsToUnitsY(kIconPixels, m.baseY) : 0;
    const int32_t textCx = PixelsToUnitsX(textWidth, m.baseX);

    int32_t widestLabel = 0;
    for (int32_t w : labelWidths) widestLabel = std::max(widestLabel, w);
    const auto count = static_cast<int32_t>(labelWidths.size());
    // Buttons narrower than usual, down to their labels, where the screen has no room for more.
    const int32_t labelCx = PixelsToUnitsX(widestLabel, m.baseX) + 2 * kLabelPadding;
    const int32_t roomCx = (m.screenWidth - m.frameWidth) * 4 / m.baseX - 2 * kMarginX;
    const int32_t fittingCx = count > 0 ? (roomCx - (count - 1) * kButtonGap) / count : kButtonWidth;
    const int32_t buttonCx = std::max(labelCx, std::min(kButtonWidth, fittingCx));
    const int32_t rowCx = count * buttonCx + std::max(0, count - 1) * kButtonGap;

    // What stays of the screen's height for the text, kept to whole lines.
    const int32_t room = (m.screenHeight - m.frameHeight) * 8 / m.baseY - 2 * kMarginY - kRowGap - kButtonHeight;
    int32_t textCy = PixelsToUnitsY(textHeight, m.baseY);
    if (textCy > room && lineHeight > 0) {
        const int32_t lines = std::max<int32_t>(1, (room * m.baseY / 8) / lineHeight);
        textCy = std::min(textCy, static_cast<int32_t>(PixelsToUnitsY(lines * lineHeight, m.baseY)));
    }

    const int32_t contentCx = (hasIcon ? iconCx + kIconGap : 0) + textCx;
    const int32_t contentCy = std::max(iconCy, textCy);
    const int32_t width = 2 * kMarginX + std::max(contentCx, rowCx);
    const int32_t contentX = (width - contentCx) / 2;
    if (hasIcon)
        layout.icon = {Narrow(contentX), Narrow(kMarginY + (contentCy - iconCy) / 2), Narrow(iconCx), Narrow(iconCy)};
    layout.text = {Narrow(contentX + (hasIcon ? iconCx + kIconGap : 0)), Narrow(kMarginY + (contentCy - textCy) / 2),
                   Narrow(textCx), Narrow(textCy)};

    const int32_t rowY = kMarginY + contentCy + kRowGap;
    int32_t x = (width - rowCx) / 2;
    for (int32_t i = 0; i < count; ++i, x += buttonCx + kButtonGap) {
        layout.buttons.push_back({Narrow(x), Narrow(rowY), Narrow(buttonCx), Narrow(kButtonHeight)});
    }
    layout.width = Narrow(width);
    layout.height = Narrow(rowY + kButtonHeight + kMarginY);
    return layout;
}

}  // namespace zarvo::user
