// The picture control on real windows: what it paints for each kind of picture bytes, its cache,
// and the mouse events its parent receives.
#include <gtest/gtest.h>

#include <vector>

#include "icons/bitmap_format.h"
#include "icons/ico_format.h"
#include "icons/picture_control.h"
#include "platform/controls.h"
#include "tests/windows/icon_fixtures.h"

namespace {

// kGrey is what the control shows where the picture is transparent or absent. All three colours
// are 0xRRGGBB, the form Snapshot::at returns.
constexpr DWORD kGrey = 0x606060;
constexpr DWORD kRed = 0xFF0000, kBlue = 0x0000FF;

// parentProc appends each mouse notification here in arrival order. It is global because the
// window procedure can reach test state no other way, and the test clears it before sending
// messages.
std::vector<std::pair<platform::controls::MouseEvent, HWND>> received;

// Records kMouseMessage with wParam as the event and lParam as the sending control's handle. All
// other messages go to the default procedure.
LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == platform::controls::kMouseMessage) {
        received.emplace_back(static_cast<platform::controls::MouseEvent>(wp), reinterpret_cast<HWND>(lp));
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// Registers the parent class under the same name for every test, then creates a 400x300 popup that
// hosts the controls.
platform::win::UniqueWindow makeParent() {
    platform::controls::registerClass(L"IconPictureTestParent", parentProc, 0, nullptr);
    return platform::win::UniqueWindow(CreateWindowExW(0, L"IconPictureTestParent", L"", WS_POPUP, 0, 0, 400, 300, nullptr,
                                             nullptr, GetModuleHandleW(nullptr), nullptr));
}

// Left half opaque red, right half transparent.
std::string halfRedPng(int size) {
    // The canvas starts transparent and only the left size/2 columns are filled opaque red, so the
    // right half stays fully transparent.
    return fixtures::drawPicture(size, size, L"image/png",
                                 [size](Gdiplus::Graphics& g) { fixtures::fill(g, Gdiplus::Color(255, 255, 0, 0), 0, 0, size / 2, size); });
}

// A 24-bit BMP: left half blue, right half white.
std::string blueAndWhiteBmp(int size) {
    // Each BMP row is padded to a multiple of 4 bytes. For size 64 the stride is 192; for size 30
    // it would be 90 rounded up to 92.
    const std::size_t stride = (3 * static_cast<std::size_t>(size) + 3) / 4 * 4;
    std::string rows(stride * static_cast<std::size_t>(size), '\0');
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            char* p = &rows[static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x)];
            const bool blue = x < size / 2;
            // Pixels are stored in BGR order. The blue byte is always 0xFF, while green and red
            // are 0 in the blue half and 0xFF in the white half.
            p[0] = static_cast<char>(0xFF);
            p[1] = p[2] = static_cast<char>(blue ? 0 : 0xFF);
        }
    // Every row is identical, so the order in which the rows are stored does not change the
    // picture.
    return icons::bmpFileBytes(size, size, static_cast<std::uint32_t>(rows.size()), rows);
}

}  // namespace

TEST(PictureControl, PaintsEachKindScaledWithTransparencyOverGrey) {
    fixtures::GdiplusScope gdiplus;
    auto parent = makeParent();
    HWND control = icons::picture::create(parent.get(), 0, 0, 48, 48, true);
    ASSERT_TRUE(control);

    const std::string png = halfRedPng(256);
    ASSERT_FALSE(png.empty());
    const std::string bmp = blueAndWhiteBmp(64);
    // The same PNG as the only image of an icon file; a bitmap icon whose white is transparent.
    icons::IconImage pngImage;
    pngImage.data = png;
    const std::string pngInIco = icons::iconFileBytes({pngImage});
    const std::string bitmapIco = icons::bitmapToIco(blueAndWhiteBmp(32)).value();

    // left and right are the expected colours at x 4 and x 43 on the middle row of the 48-pixel
    // control. A plain BMP has no transparency, so its white shows as white. In the bitmap icon
    // white becomes transparent, so it shows grey.
    struct Case { const char* name; const std::string& bytes; DWORD left, right; };
    const Case cases[] = {
        {"png", png, kRed, kGrey},
        {"bmp", bmp, kBlue, 0xFFFFFF},
        {"png in ico", pngInIco, kRed, kGrey},
        {"bitmap ico", bitmapIco, kBlue, kGrey},
    };
    for (const Case& c : cases) {
        icons::picture::setPicture(control, c.bytes);
        // pictureBytes hands back exactly the bytes that were set, whatever their kind.
        EXPECT_EQ(icons::picture::pictureBytes(control), c.bytes) << c.name;
        fixtures::Snapshot shot(control);
        EXPECT_EQ(shot.at(4, 24), c.left) << c.name;
        EXPECT_EQ(shot.at(43, 24), c.right) << c.name;
        // The edge between the halves is filtered, not a copy of the nearest source pixel.
        bool blended = false;
        // Scans x 20 to 27, around the midpoint 24, for a colour that belongs to neither side.
        // Only a filtering scaler produces one.
        for (int x = 20; x < 28; ++x) blended = blended || (shot.at(x, 24) != c.left && shot.at(x, 24) != c.right);
        EXPECT_TRUE(blended) << c.name;
    }

    // Other sizes draw the same picture to the new size.
    icons::picture::setPicture(control, png);
    for (int size : {30, 128}) {
        // For size 30 the checks fall at x 1 and x 28; for size 128 at x 1 and x 126, both on the
        // middle row.
        platform::controls::setBounds(control, 0, 0, size, size);
        fixtures::Snapshot shot(control);
        EXPECT_EQ(shot.at(1, size / 2), kRed) << size;
        EXPECT_EQ(shot.at(size - 2, size / 2), kGrey) << size;
    }

    // Nothing, or bytes that are no picture, show the grey alone.
    for (const std::string& none : {std::string(), std::string("not a picture at all")}) {
        icons::picture::setPicture(control, none);
        EXPECT_EQ(icons::picture::pictureBytes(control), none);
        fixtures::Snapshot shot(control);
        // The control is still 128 pixels wide from the loop above, so (60, 60) lies inside it.
        EXPECT_EQ(shot.at(2, 2), kGrey);
        EXPECT_EQ(shot.at(60, 60), kGrey);
    }
}

TEST(PictureControl, SameBytesShareOneDecodedPictureUntilTheCacheIsDropped) {
    fixtures::GdiplusScope gdiplus;
    auto parent = makeParent();
    HWND a = icons::picture::create(parent.get(), 0, 0, 30, 30, true);
    HWND b = icons::picture::create(parent.get(), 40, 0, 30, 30, true);
    HWND c = icons::picture::create(parent.get(), 80, 0, 30, 30, true);
    const std::string png = halfRedPng(64);
    icons::picture::setPicture(a, png);
    icons::picture::setPicture(b, std::string(png));
    // b receives a separate copy of the same bytes, yet both controls return the same address. The
    // cache matches by content and shares one stored copy.
    EXPECT_EQ(&icons::picture::pictureBytes(a), &icons::picture::pictureBytes(b));

    // After the cache is dropped, setting the same bytes on c stores a new copy, so its address
    // differs from the copy a still holds.
    icons::picture::dropDecodedPictures();
    icons::picture::setPicture(c, png);
    EXPECT_NE(&icons::picture::pictureBytes(c), &icons::picture::pictureBytes(a));
    // The controls that were showing the picture keep showing it.
    EXPECT_EQ(fixtures::Snapshot(a).at(2, 15), kRed);
    EXPECT_EQ(fixtures::Snapshot(c).at(2, 15), kRed);
}

TEST(PictureControl, ReportsItsMouseEventsToTheParent) {
    auto parent = makeParent();
    HWND control = icons::picture::create(parent.get(), 10, 10, 48, 48, true, 7);
    // The class must carry CS_DBLCLKS for WM_LBUTTONDBLCLK to arrive. The 7 checked next is the id
    // passed to create.
    EXPECT_TRUE(GetClassLongPtrW(control, GCL_STYLE) & CS_DBLCLKS);
    EXPECT_EQ(GetDlgCtrlID(control), 7);

    received.clear();
    // These are client coordinates: (5, 5) is inside the 48-pixel control and (200, 5) is outside
    // it.
    const LPARAM inside = MAKELPARAM(5, 5), outside = MAKELPARAM(200, 5);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(control, WM_LBUTTONUP, 0, inside);
    SendMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    SendMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, inside);
    SendMessageW(control, WM_RBUTTONUP, 0, inside);
    // A press released away from the control is no click.
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(control, WM_LBUTTONUP, 0, outside);

    using E = platform::controls::MouseEvent;
    // A left press and release inside give LeftPress then LeftClick. The right button gives a
    // press and a release but no click. The final release outside adds nothing after its
    // LeftPress.
    const std::vector<std::pair<E, HWND>> expected = {
        {E::LeftPress, control}, {E::LeftClick, control}, {E::DoubleClick, control},
        {E::RightPress, control}, {E::RightRelease, control}, {E::LeftPress, control}};
    EXPECT_EQ(received, expected);
}
