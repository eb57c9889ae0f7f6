/*
 * Turns pictures and icons into the bytes the icon cache stores. A picture is shrunk by GDI+, and
 * an icon is drawn through an image list over white into a screen-compatible bitmap. Both results
 * pass through bmpOfBitmap, which reads the pixels back as a 24-bit BMP. renderedIcon then has
 * bitmapToIco mask the white pixels. An empty string marks failure at every step.
 */
#include "icons/conversion.h"

#include <commctrl.h>
#include <shellapi.h>

#include "icons/bitmap_format.h"
#include "icons/gdiplus_image.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/modules.h"

namespace icons {

namespace {

constexpr int kThumbnailSize = 256;
constexpr int kRenderSize = 128;

inline void destroyImageList(HIMAGELIST list) { ImageList_Destroy(list); }
using UniqueImageList = platform::win::UniqueHandle<HIMAGELIST, destroyImageList>;

// The icon drawn over white into a bitmap compatible with the screen, as BMP bytes.
std::string drawnIcon(std::string_view iconFile, int index) {
    // ExtractIcon reads index -1 as a request for the number of icons, so resource 1 cannot be
    // named that way: treat it as an icon that cannot be drawn rather than use a count as a handle.
    if (index == -1) return {};
    // The mask lets the icon's transparent parts take the list's background colour when drawn; the
    // list starts empty and grows by one.
    UniqueImageList list(ImageList_Create(kRenderSize, kRenderSize, ILC_COLOR32 | ILC_MASK, 0, 1));
    if (!list) return {};
    HICON extracted = platform::modules::extractIcon(iconFile, index);
    if (reinterpret_cast<UINT_PTR>(extracted) <= 1) return {};  // 1: the file is no module or icon file
    {
        platform::win::UniqueIcon icon(extracted);
        if (ImageList_ReplaceIcon(list.get(), -1, icon.get()) < 0) return {};
    }
    // Masked pixels come out white, which is the default colour that bitmapToIco later treats as
    // transparent, so they end up transparent in the icon file.
    ImageList_SetBkColor(list.get(), RGB(255, 255, 255));

    platform::win::ScopedGetDC screen(nullptr);
    platform::win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), kRenderSize, kRenderSize));
    platform::win::UniqueDC memory(CreateCompatibleDC(screen.get()));
    if (!bitmap || !memory) return {};
    {
        // The bitmap is deselected when this block ends, before bmpOfBitmap reads it, because that
        // function needs a bitmap not selected into any DC.
        platform::win::ScopedSelect select(memory.get(), bitmap.get());
        if (!ImageList_Draw(list.get(), 0, memory.get(), 0, 0, ILD_NORMAL)) return {};
    }
    return bmpOfBitmap(bitmap.get());
}

}  // namespace

std::string bmpOfBitmap(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = bm.bmHeight;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows are padded to 4 bytes: a width of 5 gives 15 bytes, and (15 + 3) / 4 * 4 = 16.
    const std::size_t stride = (3 * static_cast<std::size_t>(bm.bmWidth) + 3) / 4 * 4;
    std::string rows(stride * static_cast<std::size_t>(bm.bmHeight), '\0');
    platform::win::ScopedGetDC screen(nullptr);
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), rows.data(), &info, DIB_RGB_COLORS) != bm.bmHeight)
        return {};
    // GetDIBits may fill biSizeImage; when it leaves it 0, the size of the row buffer is used
    // instead.
    const std::uint32_t imageSize = info.bmiHeader.biSizeImage ? info.bmiHeader.biSizeImage : static_cast<std::uint32_t>(rows.size());
    return bmpFileBytes(bm.bmWidth, bm.bmHeight, imageSize, rows);
}

bool writeThumbnail(std::string_view picturePath, std::string_view bitmapPath) {
    using namespace Gdiplus::DllExports;
    HBITMAP handle = nullptr;
    {
        UniqueImage image, thumbnail;
        image.reset(platform::modules::openImageFile(picturePath));
        if (!image) return false;
        if (GdipGetImageThumbnail(image.get(), kThumbnailSize, kThumbnailSize, thumbnail.put(), nullptr, nullptr) != Gdiplus::Ok)
            return false;
        // The result is not checked here: a failure leaves handle null, which the check after the
        // block catches.
        GdipCreateHBITMAPFromBitmap(reinterpret_cast<Gdiplus::GpBitmap*>(thumbnail.get()), &handle, 0);
    }
    platform::win::UniqueBitmap bitmap(handle);
    if (!bitmap) return false;
    const std::string bmp = bmpOfBitmap(bitmap.get());
    return !bmp.empty() && platform::files::writeFileAtomically(bitmapPath, bmp);
}

std::string renderedIcon(std::string_view iconFile, int index) {
    const std::string bmp = drawnIcon(iconFile, index);
    return bmp.empty() ? std::string() : bitmapToIco(bmp).value_or(std::string());
}

void renderIconToIco(std::string_view iconFile, int index, std::string_view iconPath) {
    // This writes even an empty rendering, so an icon that cannot be drawn leaves an empty file at
    // iconPath.
    platform::files::writeFileAtomically(iconPath, renderedIcon(iconFile, index));
}

}  // namespace icons
