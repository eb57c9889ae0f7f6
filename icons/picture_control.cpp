#include "icons/picture_control.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "icons/gdiplus_image.h"
#include "icons/picture_kind.h"
#include "icons/picture_scaling.h"
#include "platform/controls.h"
#include "platform/handles.h"

namespace icons::picture {

// The picture drawn at one size, ready to be copied to the screen (rows from the top, 0x00RRGGBB);
// no pixels when the bytes hold no picture. Plain memory rather than a bitmap handle, so a large
// catalogue cannot run the process out of GDI objects.
struct Rendition {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct Picture {
    std::string bytes;
    std::vector<Rendition> renditions;
};

namespace {

constexpr wchar_t kClass[] = L"TessarinPicture";
// The window's grey shows through where the picture is transparent.
constexpr std::uint32_t kBackground = 0x606060;

// Keyed by the bytes themselves (the key views the entry's own copy), so a relayout that shows
// the same icon files again decodes nothing.
using Cache = std::unordered_map<std::string_view, std::shared_ptr<Picture>>;
Cache& cache() {
    static Cache c;
    return c;
}

struct State {
    std::shared_ptr<Picture> picture;
    bool pressed = false;
};

State* stateOf(HWND w) { return reinterpret_cast<State*>(GetWindowLongPtrW(w, GWLP_USERDATA)); }

std::optional<icons::Pixels> decode(std::string_view b, int size) {
    using icons::PictureKind;
    switch (icons::pictureKindOf(b)) {
    case PictureKind::Empty:
        return std::nullopt;
    case PictureKind::Bmp:
        if (auto p = icons::readBmp(b)) return p;
        return icons::decodeWithGdiplus(b);  // compressed bitmaps
    case PictureKind::Icon: {
        auto entry = icons::iconImageForSize(b, size);
        if (!entry) return std::nullopt;
        std::string_view data = icons::imageData(*entry, b);
        return entry->isPng ? icons::decodeWithGdiplus(data) : icons::readIconBitmap(data);
    }
    case PictureKind::Png:
    case PictureKind::Other:
        break;
    }
    return icons::decodeWithGdiplus(b);
}

const Rendition& renditionFor(Picture& d, int width, int height) {
    for (const Rendition& r : d.renditions)
        if (r.width == width && r.height == height) return r;
    Rendition r;
    r.width = width;
    r.height = height;
    if (auto pixels = decode(d.bytes, width > height ? width : height))
        r.pixels = icons::renderOver(*pixels, width, height, kBackground);
    d.renditions.push_back(std::move(r));
    return d.renditions.back();
}

void paint(HWND w, State& st, HDC dc) {
    RECT rc;
    GetClientRect(w, &rc);
    const int width = rc.right, height = rc.bottom;
    // One copy of finished pixels covers the whole control, so nothing flickers.
    const Rendition* r = st.picture && width > 0 && height > 0 ? &renditionFor(*st.picture, width, height) : nullptr;
    if (r && !r->pixels.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), r->pixels.data(), &info, DIB_RGB_COLORS);
    } else {
        SetDCBrushColor(dc, RGB((kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF, kBackground & 0xFF));
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
}

LRESULT CALLBACK pictureProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    State* st = stateOf(w);
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new State));
        break;
    case WM_NCDESTROY:
        delete st;
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (st) {
            PAINTSTRUCT ps;
            paint(w, *st, BeginPaint(w, &ps));
            EndPaint(w, &ps);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (st) { paint(w, *st, reinterpret_cast<HDC>(wp)); return 0; }
        break;
    case WM_SIZE:
        InvalidateRect(w, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
        if (st && platform::controls::relayMouse(w, msg, lp, st->pressed)) return 0;
        break;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

HWND create(HWND parent, int x, int y, int width, int height, bool visible, int id) {
    platform::controls::registerClass(kClass, pictureProc, CS_DBLCLKS, nullptr);
    return CreateWindowExW(0, kClass, L"", WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0), x, y, width, height,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

std::shared_ptr<Picture> pictureOf(std::string bytes) {
    auto picture = std::make_shared<Picture>();
    picture->bytes = std::move(bytes);
    return picture;
}

std::size_t sizeOf(const Picture& picture) {
    std::size_t size = sizeof picture + picture.bytes.size();
    for (const Rendition& r : picture.renditions) size += sizeof r + r.pixels.size() * sizeof(std::uint32_t);
    return size;
}

const std::string& bytesOf(const Picture& picture) { return picture.bytes; }

void setPicture(HWND control, std::shared_ptr<Picture> picture) {
    State* st = stateOf(control);
    if (!st) return;
    // The same picture again draws nothing new.
    if (st->picture == picture) return;
    st->picture = picture && !picture->bytes.empty() ? std::move(picture) : nullptr;
    InvalidateRect(control, nullptr, FALSE);
}

void setPicture(HWND control, std::string bytes) {
    if (bytes.empty()) return setPicture(control, std::shared_ptr<Picture>());
    if (auto found = cache().find(bytes); found != cache().end()) return setPicture(control, found->second);
    auto fresh = pictureOf(std::move(bytes));
    cache().emplace(std::string_view(fresh->bytes), fresh);
    setPicture(control, std::move(fresh));
}

const std::string& pictureBytes(HWND control) {
    static const std::string none;
    State* st = stateOf(control);
    return st && st->picture ? st->picture->bytes : none;
}

void dropDecodedPictures() {
    // Controls keep the pictures they show; only later lookups start afresh.
    cache().clear();
}

}  // namespace icons::picture
