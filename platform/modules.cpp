/*
 * Converts GBK paths to UTF-16 and passes them to the Windows loader, the shell's icon extraction
 * and GDI+.
 */
#include "platform/modules.h"

#include <shellapi.h>

#include "platform/gbk.h"

namespace platform::modules {

win::UniqueLibrary loadAsData(std::string_view path) {
    // LOAD_LIBRARY_AS_DATAFILE maps the file for its resources without running its code; a failure
    // gives a null handle.
    return win::UniqueLibrary(LoadLibraryExW(gbk::widen(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

HICON extractIcon(std::string_view file, int index) {
    return ExtractIconW(GetModuleHandleW(nullptr), gbk::widen(file).c_str(), static_cast<UINT>(index));
}

Gdiplus::GpImage* openImageFile(std::string_view path) {
    Gdiplus::GpImage* image = nullptr;
    // Any status other than Ok returns null.
    if (Gdiplus::DllExports::GdipLoadImageFromFile(gbk::widen(path).c_str(), &image) != Gdiplus::Ok) return nullptr;
    return image;
}

}  // namespace platform::modules
