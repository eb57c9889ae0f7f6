/*
 * Decodes picture bytes into a GDI+ bitmap read from an in-memory stream. It then copies the
 * pixels out as 32-bit ARGB rows, starting from the top.
 */
#include "icons/gdiplus_image.h"

#include <shlwapi.h>

#include <cstring>

namespace icons {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

std::optional<Pixels> decodeWithGdiplus(std::string_view bytes) {
    platform::win::ComPtr<IStream> stream;
    *stream.put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (!stream) return std::nullopt;
    UniqueImage image;  // released before the stream it reads from
    if (GdipCreateBitmapFromStream(stream.get(), reinterpret_cast<GpBitmap**>(image.put())) != Ok) return std::nullopt;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image.get(), &width);
    GdipGetImageHeight(image.get(), &height);
    if (width == 0 || height == 0) return std::nullopt;

    auto* bitmap = reinterpret_cast<GpBitmap*>(image.get());
    GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    BitmapData data{};
    // Locking in PixelFormat32bppARGB makes GDI+ convert whatever the source format is, so each
    // pixel arrives as one 0xAARRGGBB word.
    if (GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) return std::nullopt;
    Pixels p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    p.argb.resize(static_cast<std::size_t>(width) * height);
    // Rows are copied one at a time because the locked stride need not equal 4 x width.
    for (UINT y = 0; y < height; ++y)
        std::memcpy(&p.argb[static_cast<std::size_t>(y) * width],
                    static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride, 4u * width);
    GdipBitmapUnlockBits(bitmap, &data);
    return p;
}

}  // namespace icons
