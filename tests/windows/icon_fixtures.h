// Fixtures of the icon tests, made in code: pictures drawn and encoded by GDI+, GDI+ started for
// the test's life, a control's pixels read back, paths of the build.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/handles.h"

namespace fixtures {

class GdiplusScope {
public:
    GdiplusScope() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    ~GdiplusScope() { Gdiplus::GdiplusShutdown(token_); }
    GdiplusScope(const GdiplusScope&) = delete;
    GdiplusScope& operator=(const GdiplusScope&) = delete;

private:
    ULONG_PTR token_ = 0;
};

inline CLSID encoderFor(const wchar_t* mime) {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == mime) return codecs[i].Clsid;
    return CLSID{};
}

// A picture of the given size drawn by `draw` on a transparent ARGB canvas, encoded as `mime`.
inline std::string drawPicture(int width, int height, const wchar_t* mime,
                               const std::function<void(Gdiplus::Graphics&)>& draw) {
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        draw(g);
    }
    platform::win::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
    CLSID encoder = encoderFor(mime);
    if (bitmap.Save(stream.get(), &encoder, nullptr) != Gdiplus::Ok) return {};
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream.get(), &memory);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    std::string out(bytes, static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return out;
}

inline void fill(Gdiplus::Graphics& g, Gdiplus::Color colour, int x, int y, int width, int height) {
    Gdiplus::SolidBrush brush(colour);
    g.FillRectangle(&brush, x, y, width, height);
}

// What a window paints, read from its WM_PRINTCLIENT output: rows from the top, 0x00RRGGBB.
class Snapshot {
public:
    explicit Snapshot(HWND w) {
        RECT rc;
        GetClientRect(w, &rc);
        width_ = rc.right;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), rc.right, -rc.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        platform::win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        platform::win::UniqueDC dc(CreateCompatibleDC(nullptr));
        {
            platform::win::ScopedSelect select(dc.get(), bitmap.get());
            SendMessageW(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
            GdiFlush();
        }
        const auto* p = static_cast<const DWORD*>(bits);
        pixels_.assign(p, p + static_cast<std::size_t>(rc.right) * static_cast<std::size_t>(rc.bottom));
    }
    DWORD at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] & 0xFFFFFF; }

private:
    int width_ = 0;
    std::vector<DWORD> pixels_;
};

// A Unix path from the build turned into one Wine can open (the Z: drive maps the root).
inline std::string winePath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/') c = '\\';
        path = "Z:" + path;
    }
    return path;
}

// The file that CTest names for the executable under test.
inline std::string tessarinExe() {
    const char* p = std::getenv("TESSARIN_EXE");
    return p ? winePath(p) : std::string();
}

// A file of the source tree, found from this header's own path.
inline std::string sourceFile(const std::string& relative) {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("tests/windows/icon_fixtures.h"));
    return winePath(root + relative);
}

}  // namespace fixtures
