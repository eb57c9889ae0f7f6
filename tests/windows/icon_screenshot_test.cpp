// The picture control on screen: a PNG inside an icon file, a BMP thumbnail and a bitmap icon at
// 30, 48 and 128 pixels, painted through WM_PAINT, read back from the screen and saved as
// build/artifacts/picture-control.png for a person to look at.
#include <gtest/gtest.h>

#include "icons/conversion.h"
#include "icons/extraction.h"
#include "icons/ico_format.h"
#include "icons/picture_control.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/message_pump.h"
#include "tests/windows/temp_dir.h"

namespace {

constexpr int kSizes[] = {30, 48, 128};
constexpr int kGap = 16;

// Hands every message to DefWindowProcW, so the window's background is painted with the class
// brush and nothing else of its own is drawn.
LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, msg, wp, lp); }

}  // namespace

TEST(PictureControlScreenshot, ThreeKindsAtThreeSizes) {
    // Declared first, so it is destroyed last, after every Gdiplus object made further down,
    // including the bitmap that is saved at the end.
    fixtures::GdiplusScope gdiplus;
    TempDir dir;

    // The program's own 256-pixel PNG as the only image of an icon file.
    const std::string appIcon = platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico"));
    // The checks below require the icon file to hold exactly eight images with the eighth stored
    // as PNG, so a changed icon file stops the test before anything is drawn.
    const auto entries = icons::readIconDirectory(appIcon);
    ASSERT_EQ(entries.size(), 8u);
    ASSERT_TRUE(entries[7].isPng);
    icons::IconImage png;
    // Copies the eighth image's bytes out of the file so that iconFileBytes can wrap them alone in
    // a new one-image icon file.
    png.data = std::string(icons::imageData(entries[7], appIcon));
    const std::string pngInIco = icons::iconFileBytes({png});

    // A thumbnail of a drawn picture with fine lines and text.
    const std::string photo = dir.path() + "\\photo.png";
    // Draws a 400 by 300 picture and writes it as a PNG file; the lambda receives the Graphics to
    // paint on, and the write must succeed.
    ASSERT_TRUE(platform::files::writeFileAtomically(photo, fixtures::drawPicture(400, 300, L"image/png", [](Gdiplus::Graphics& g) {
        Gdiplus::LinearGradientBrush sky(Gdiplus::Point(0, 0), Gdiplus::Point(0, 300), Gdiplus::Color(255, 40, 90, 170),
                                         Gdiplus::Color(255, 250, 200, 120));
        g.FillRectangle(&sky, 0, 0, 400, 300);
        // Set after the gradient rectangle, so the sun, hill and line drawn next get smooth edges.
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::SolidBrush sun(Gdiplus::Color(255, 255, 240, 60));
        g.FillEllipse(&sun, 250, 40, 100, 100);
        Gdiplus::SolidBrush hill(Gdiplus::Color(255, 30, 110, 50));
        g.FillEllipse(&hill, -100, 200, 380, 220);
        Gdiplus::Pen line(Gdiplus::Color(255, 255, 255, 255), 6);
        g.DrawLine(&line, 20, 280, 380, 180);
    })));
    const std::string thumbnailPath = dir.path() + "\\thumb.bmp";
    // Turns the drawn photo into a BMP thumbnail file, whose bytes are then read back as the
    // second picture.
    ASSERT_TRUE(icons::writeThumbnail(photo, thumbnailPath));
    const std::string thumbnail = platform::files::readFileOrEmpty(thumbnailPath);

    // The largest bitmap image of our executable's icon group.
    const std::string iconPath = dir.path() + "\\exe.ico";
    // Writes icon group 1 of the executable as an icon file; the next call then uses the same path
    // as input and output, so the file is reduced in place to its largest image.
    icons::extractIconGroup(fixtures::tessarinExe(), 1, iconPath);
    icons::reduceToLargestImage(iconPath, iconPath);
    const std::string bitmapIcon = platform::files::readFileOrEmpty(iconPath);
    ASSERT_FALSE(icons::readIconDirectory(bitmapIcon).empty());
    // A non-PNG first entry means the third row shows a bitmap icon, unlike the PNG in the first
    // row.
    ASSERT_FALSE(icons::readIconDirectory(bitmapIcon)[0].isPng);

    // This order fixes the rows from top to bottom: PNG inside an icon file, BMP thumbnail, bitmap
    // icon.
    const std::string pictures[] = {pngInIco, thumbnail, bitmapIcon};
    // Width is the margin plus each size and its gap: 16 + 46 + 64 + 144 = 270; height is 16 + 3 ×
    // 144 = 448, every row being as tall as the largest size.
    int width = kGap, height = kGap;
    for (int size : kSizes) width += size + kGap;
    height += 3 * (128 + kGap);

    // The class brush fills the window background around the controls with mid grey.
    platform::controls::registerClass(L"IconScreenshotTest", windowProc, 0, CreateSolidBrush(RGB(96, 96, 96)));
    // A topmost popup placed at the screen's origin, so that the screen's top-left width by height
    // pixels, copied further down, are this window.
    platform::win::UniqueWindow window(CreateWindowExW(WS_EX_TOPMOST, L"IconScreenshotTest", L"picture control", WS_POPUP, 0, 0, width,
                                             height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(window);
    std::vector<HWND> shown;
    int y = kGap;
    for (const std::string& bytes : pictures) {
        int x = kGap;
        for (int size : kSizes) {
            // Centres each control in its 128-pixel row: size 30 is placed at y + 49, size 128 at
            // y.
            HWND control = icons::picture::create(window.get(), x, y + (128 - size) / 2, size, size, true);
            icons::picture::setPicture(control, bytes);
            shown.push_back(control);
            x += size + kGap;
        }
        y += 128 + kGap;
    }
    ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    // UpdateWindow paints the window at once; the pump then dispatches the controls' painting
    // messages for 500 milliseconds.
    UpdateWindow(window.get());
    pumpMessages(500);

    // The screen shows what each control paints.
    platform::win::ScopedGetDC screen(nullptr);
    for (HWND control : shown) {
        RECT r;
        GetWindowRect(control, &r);
        fixtures::Snapshot painted(control);
        // Samples the horizontal middle, a third of the way down: (15, 10) for a 30-pixel control.
        const int cx = (r.right - r.left) / 2, cy = (r.bottom - r.top) / 3;
        // GetPixel's value keeps red in the lowest byte, and the snapshot's red and blue bytes are
        // swapped to match it: 0x00123456 is compared as 0x00563412.
        EXPECT_EQ(GetPixel(screen.get(), r.left + cx, r.top + cy) & 0xFFFFFF,
                  ((painted.at(cx, cy) & 0xFF) << 16) | (painted.at(cx, cy) & 0xFF00) | ((painted.at(cx, cy) >> 16) & 0xFF));
    }

    // Saved for a person to look at.
    Gdiplus::Bitmap shot(width, height, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&shot);
        // The Graphics gives a device context onto the bitmap; it must be released before the
        // Graphics goes, and the braces end the Graphics before the bitmap is saved.
        HDC dc = g.GetHDC();
        BitBlt(dc, 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
        g.ReleaseHDC(dc);
    }
    const std::string artifacts = fixtures::sourceFile("build/artifacts");
    // The folder is made first so that the save into it can succeed.
    platform::files::createDirectory(artifacts);
    const CLSID encoder = fixtures::encoderFor(L"image/png");
    EXPECT_EQ(shot.Save(platform::gbk::widen(artifacts + "\\picture-control.png").c_str(), &encoder, nullptr), Gdiplus::Ok);
}
