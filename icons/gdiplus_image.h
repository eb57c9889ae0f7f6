// GDI+ images held and read the program's way. GDI+ must have been started (the program does it
// at start-up; tests do it themselves).
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <optional>
#include <string_view>

#include "icons/bitmap_format.h"
#include "platform/handles.h"

namespace icons {

inline void disposeImage(Gdiplus::GpImage* image) { Gdiplus::DllExports::GdipDisposeImage(image); }
using UniqueImage = platform::win::UniqueHandle<Gdiplus::GpImage*, disposeImage>;

// Any picture GDI+ can decode (PNG, JPEG, GIF, BMP, ...) from bytes in memory.
std::optional<Pixels> decodeWithGdiplus(std::string_view bytes);

}  // namespace icons
