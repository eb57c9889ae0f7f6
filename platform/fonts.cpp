/*
 * Builds fonts from GBK face names and measures GBK text by widening it and asking a memory DC
 * that keeps the font selected for the measurer's life.
 */
#include "platform/fonts.h"

#include <cwchar>
#include <string>

#include "platform/gbk.h"

namespace platform::fonts {

win::UniqueFont create(std::string_view face, int height, int weight) {
    LOGFONTW lf{};
    // A negative height asks for the character height, not the cell height, in pixels.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    std::wstring f = gbk::widen(face);
    // At most LF_FACESIZE-1 units go into the zeroed record, so a long face name is cut and still
    // terminated.
    wcsncpy(lf.lfFaceName, f.c_str(), LF_FACESIZE - 1);
    return win::UniqueFont(CreateFontIndirectW(&lf));
}

TextMeasurer::TextMeasurer(HFONT font) : dc_(CreateCompatibleDC(nullptr)), font_(dc_.get(), font) {}

int TextMeasurer::width(std::string_view s) const {
    std::wstring w = gbk::widen(s);
    if (w.empty()) return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc_.get(), w.c_str(), static_cast<int>(w.size()), &size);
    return size.cx;
}

int textWidth(HFONT font, std::string_view s) { return TextMeasurer(font).width(s); }

}  // namespace platform::fonts
