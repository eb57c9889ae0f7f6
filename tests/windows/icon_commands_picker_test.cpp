// The icon picker window on real files: its controls as designed, the images of a multi-image
// icon listed and shown, the chosen one written over the target, and nothing written by the
// close box, by Esc, by the button with nothing chosen, or for a file that is not an icon file.
#include <gtest/gtest.h>

#include "icons/ico_format.h"
#include "editors/icon_picker.h"
#include "icons/picture_control.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/message_pump.h"
#include "tests/windows/picker_driver.h"
#include "tests/windows/temp_dir.h"

namespace {

using Labels = std::vector<std::string>;

// Each instance makes its own temporary folder holding a copy of the program's icon as the source
// and a target whose text is "old picture", so a test can tell a written target from an untouched
// one.
struct Files {
    TempDir dir;
    // The program's own icon: bitmaps of 16 to 64 pixels and a 256-pixel PNG.
    std::string appIcon = platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico"));
    std::string source = dir.path() + "\\多图标.ico";
    std::string target = dir.path() + "\\0123456789abcdef0123456789abcdef.ico";
    // Both files are written before any picker is created, so the picker always opens an existing
    // source and target.
    Files() {
        platform::files::writeFileAtomically(source, appIcon);
        platform::files::writeFileAtomically(target, "old picture");
    }
    // position is 1-based, like the number that starts each combo label; at(position - 1) throws
    // std::out_of_range for 0 or for a position past the image count. The result is what
    // icons::singleImageBytes builds from that directory entry, which is the form the picture box
    // and the target are compared against.
    std::string image(std::size_t position) const {
        return icons::singleImageBytes(icons::readIconDirectory(appIcon).at(position - 1), appIcon);
    }
};

// The window as it shows on the screen, for a person to look at.
void screenshot(HWND w, const std::string& name) {
    // GetWindowRect gives screen coordinates, and the DC taken for a null window covers the
    // screen, so the copy below captures whatever is on the screen at the window's place.
    RECT r;
    GetWindowRect(w, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    platform::win::ScopedGetDC screen(nullptr);
    Gdiplus::Bitmap shot(width, height, PixelFormat24bppRGB);
    {
        // The Graphics object and its HDC live only in this inner scope, so both are released
        // before the bitmap is saved.
        Gdiplus::Graphics g(&shot);
        HDC dc = g.GetHDC();
        BitBlt(dc, 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
        g.ReleaseHDC(dc);
    }
    const std::string artifacts = fixtures::sourceFile("build/artifacts");
    platform::files::createDirectory(artifacts);
    const CLSID encoder = fixtures::encoderFor(L"image/png");
    // A failed save is an EXPECT, so it marks the test failed without stopping the checks that
    // follow the screenshot.
    EXPECT_EQ(shot.Save(platform::gbk::widen(artifacts + "\\" + name + ".png").c_str(), &encoder, nullptr), Gdiplus::Ok);
}

}  // namespace

TEST(IconPickerWindow, ListsTheImagesShowsTheChosenOneAndWritesIt) {
    // Declared first, so GDI+ stays started until the picker and the files have been destroyed.
    fixtures::GdiplusScope gdiplus;
    Files f;
    editors::IconPicker picker;
    ASSERT_TRUE(picker.create(nullptr, f.source, f.target));
    HWND w = picker.hwnd();
    EXPECT_EQ(platform::controls::text(w), "选择图标");
    RECT r;
    GetWindowRect(w, &r);
    // These are the outer sizes of the window, frame included.
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 250);
    const RECT combo = platform::controls::boundsInParent(picker.combo()), box = platform::controls::boundsInParent(picker.pictureBox()),
               button = platform::controls::boundsInParent(picker.button());
    // For the combo only left, top and width are compared.
    EXPECT_EQ((std::vector<LONG>{combo.left, combo.top, combo.right - combo.left}), (std::vector<LONG>{168, 56, 176}));
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{24, 48, 152, 176}));
    EXPECT_EQ((std::vector<LONG>{button.left, button.top, button.right, button.bottom}), (std::vector<LONG>{248, 144, 344, 184}));
    EXPECT_EQ(platform::controls::text(picker.button()), "选择图标");

    // The labels follow the file's order and are numbered from 1; the PNG image carries an extra
    // suffix after its size.
    EXPECT_EQ(picker_driver::comboLabels(w), (Labels{"1_16*16", "2_20*20", "3_24*24", "4_32*32", "5_40*40", "6_48*48", "7_64*64", "8_256*256_png4385"}));
    // Nothing is selected and nothing is shown until a choice is made.
    EXPECT_EQ(SendMessageW(picker.combo(), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(icons::picture::pictureBytes(picker.pictureBox()), "");

    // choose takes the 0-based combo index while image takes the 1-based label number: index 7 is
    // "8_256*256_png4385", which is image(8).
    picker_driver::choose(w, 7);
    EXPECT_EQ(icons::picture::pictureBytes(picker.pictureBox()), f.image(8));
    picker_driver::choose(w, 5);
    EXPECT_EQ(icons::picture::pictureBytes(picker.pictureBox()), f.image(6));
    ShowWindow(w, SW_SHOWNOACTIVATE);
    // The posted paint messages have to be handled before the screen is copied.
    pumpMessages(400);
    screenshot(w, "icon-picker");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.target), "old picture");  // nothing before the button

    picker_driver::clickButton(w);
    EXPECT_EQ(picker.hwnd(), nullptr);
    // Only the last choice, index 5 (image 6), is written, not the earlier index 7.
    EXPECT_EQ(platform::files::readFileOrEmpty(f.target), f.image(6));
    EXPECT_EQ(platform::files::listDirectory(f.dir.path() + "\\*.tmp"), Labels{});  // replaced in one step
}

TEST(IconPickerWindow, WritesNothingUnlessAnImageIsChosenAndKept) {
    fixtures::GdiplusScope gdiplus;
    struct Case {
        const char* what;
        std::string source;   // empty: the program's icon
        int choice;           // -1: none
        UINT close;           // how the window goes
        std::size_t listed;
    };
    // Each closing kind is named by the message sent for it, so c.close chooses the branch below.
    const UINT button = WM_COMMAND, closeBox = WM_CLOSE, escape = WM_KEYDOWN;
    const Case cases[] = {
        {"the close box after a choice", "", 1, closeBox, 8},
        {"Esc after a choice", "", 1, escape, 8},
        {"the button with nothing chosen", "", -1, button, 8},
        {"a BMP thumbnail lists nothing", "BM" + std::string(200, '\x7f'), -1, button, 0},
        {"a directory running past the data lists nothing", std::string("\0\0\1\0\x09\0", 6) + std::string(40, '\x10'), -1,
         button, 0},
    };
    // Each case gets fresh files, a fresh owner and a fresh picker, so no case sees what an
    // earlier one wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files f;
        // The two last cases write something that is not an icon file over the source, so nothing
        // is listed and the button has nothing to write.
        if (!c.source.empty()) platform::files::writeFileAtomically(f.source, c.source);
        // A hidden popup owner lets the test check that it is enabled again once the modal loop
        // has ended.
        HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        editors::IconPicker picker;
        ASSERT_TRUE(picker.create(owner, f.source, f.target));
        HWND w = picker.hwnd();
        EXPECT_EQ(picker_driver::comboLabels(w).size(), c.listed);
        if (c.choice >= 0) picker_driver::choose(w, c.choice);
        if (c.close == escape) {
            // Esc is posted to the combo rather than to the window, so the key has to reach the
            // picker from its child control.
            PostMessageW(picker.combo(), WM_KEYDOWN, VK_ESCAPE, 0);
        } else if (c.close == closeBox) {
            PostMessageW(w, WM_CLOSE, 0, 0);
        } else {
            // The posted command carries the button's id, BN_CLICKED and the button's handle, as a
            // real click would.
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(editors::IconPicker::kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(picker.button()));
        }
        // The messages are posted, not sent, so they wait in the queue and are handled inside this
        // modal loop.
        picker.runModal();  // returns once the window has gone
        EXPECT_EQ(picker.hwnd(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(platform::files::readFileOrEmpty(f.target), "old picture");
        DestroyWindow(owner);
    }
}
