// Thumbnails through GDI+ and icons drawn through the system's icon extraction and an image list,
// from pictures and modules made or found in the test.
#include <gtest/gtest.h>

#include "icons/bitmap_format.h"
#include "icons/conversion.h"
#include "icons/ico_format.h"
#include "platform/files.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/temp_dir.h"

namespace {

// Builds the path of shell32.dll in the system directory, narrowed through the gbk conversion. The
// tests use it as a real module with icon groups, and once as a file that is no picture.
std::string shell32() {
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return platform::gbk::narrow(dir) + "\\shell32.dll";
}

// Reads pixel (x, y) as index y*width+x of the row-major argb array, rows from the top, and masks
// off alpha so only 0xRRGGBB is compared.
std::uint32_t colourAt(const icons::Pixels& p, int x, int y) {
    return p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] & 0xFFFFFF;
}

// Each of the blue, green and red bytes must differ by at most tolerance. For example, 0xF00A0A
// against 0xFF0000 with tolerance 24 passes, since 0xF0 is 15 below 0xFF and 0x0A is 10 above 0.
bool similar(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// 400x300: the left quarter red, the rest blue, with a transparent band at the bottom.
std::string photo(const wchar_t* mime, bool transparentBand) {
    // With transparentBand set, both fills stop at row 240. Rows 240 to 299 keep drawPicture's
    // fully transparent clear colour.
    return fixtures::drawPicture(400, 300, mime, [transparentBand](Gdiplus::Graphics& g) {
        fixtures::fill(g, Gdiplus::Color(255, 255, 0, 0), 0, 0, 100, transparentBand ? 240 : 300);
        fixtures::fill(g, Gdiplus::Color(255, 0, 0, 255), 100, 0, 300, transparentBand ? 240 : 300);
    });
}

// The first numeric group identifier above 1 (-1 cannot name a resource: it asks for the count).
BOOL CALLBACK firstNumericName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    // Skips string names and the ids 0 and 1, returning TRUE to keep enumerating. On the first
    // numeric id of 2 or more it stores it through param and returns FALSE to stop the
    // enumeration.
    if (!IS_INTRESOURCE(name) || reinterpret_cast<ULONG_PTR>(name) < 2) return TRUE;
    *reinterpret_cast<int*>(param) = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    return FALSE;
}

}  // namespace

TEST(WriteThumbnail, PngAndJpegBecomeStretched256PixelBmps) {
    fixtures::GdiplusScope gdiplus;
    TempDir dir;
    struct Case { const char* name; const wchar_t* mime; int tolerance; };
    // The PNG must match exactly, with tolerance 0. The JPEG is lossy, so each channel may drift
    // by up to 24. The file names are not ASCII so they go through the gbk path conversion.
    for (const Case& c : {Case{"照片.png", L"image/png", 0}, Case{"照片.jpg", L"image/jpeg", 24}}) {
        const std::string picture = dir.path() + "\\" + c.name;
        ASSERT_TRUE(platform::files::writeFileAtomically(picture, photo(c.mime, false)));
        const std::string out = dir.path() + "\\" + c.name + ".bmp";
        ASSERT_TRUE(icons::writeThumbnail(picture, out)) << c.name;
        const std::string bmp = platform::files::readFileOrEmpty(out);
        // 24 bits, 256 rows of 768 bytes, rows bottom-up.
        ASSERT_EQ(bmp.size(), 54u + 256u * 768u) << c.name;
        // Byte 28 of a BMP file is the info header's bit count. Bytes 22 to 25 hold the height
        // little-endian, and a positive height means the rows are stored bottom-up.
        EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24u);
        EXPECT_EQ(static_cast<unsigned char>(bmp[22]), 0u);  // positive height: 256 = 00 01 00 00
        EXPECT_EQ(static_cast<unsigned char>(bmp[23]), 1u);
        auto p = icons::readBmp(bmp);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->width, 256);
        ASSERT_EQ(p->height, 256);
        // Stretched, not padded: the colours reach every edge; the quarter stays a quarter.
        for (int y : {0, 128, 255}) {
            EXPECT_TRUE(similar(colourAt(*p, 2, y), 0xFF0000, c.tolerance)) << c.name << " y " << y;
            EXPECT_TRUE(similar(colourAt(*p, 60, y), 0xFF0000, c.tolerance)) << c.name << " y " << y;
            EXPECT_TRUE(similar(colourAt(*p, 70, y), 0x0000FF, c.tolerance)) << c.name << " y " << y;
            EXPECT_TRUE(similar(colourAt(*p, 253, y), 0x0000FF, c.tolerance)) << c.name << " y " << y;
        }
    }
}

TEST(WriteThumbnail, TransparencyIsDroppedAndNonPicturesWriteNothing) {
    fixtures::GdiplusScope gdiplus;
    TempDir dir;
    const std::string picture = dir.path() + "\\透明.png";
    ASSERT_TRUE(platform::files::writeFileAtomically(picture, photo(L"image/png", true)));
    ASSERT_TRUE(icons::writeThumbnail(picture, dir.path() + "\\t.bmp"));
    auto p = icons::readBmp(platform::files::readFileOrEmpty(dir.path() + "\\t.bmp"));
    ASSERT_TRUE(p);
    // Row 250 of 256 maps to source row about 293, inside the band that starts at 240. Column 128
    // maps to source column 200, in the blue. Row 100 maps to about 117, above the band.
    EXPECT_EQ(colourAt(*p, 128, 250), 0x000000u);  // the transparent band is black
    EXPECT_EQ(colourAt(*p, 128, 100), 0x0000FFu);

    // An icon file is a picture too.
    const std::string ico = dir.path() + "\\程序.ico";
    ASSERT_TRUE(platform::files::writeFileAtomically(ico, platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico"))));
    EXPECT_TRUE(icons::writeThumbnail(ico, dir.path() + "\\i.bmp"));

    // The cases are a text file, a missing file, a DLL and an empty path. None decodes as a
    // picture, so writeThumbnail must return false and leave no output file behind.
    for (const std::string& none : {dir.path() + "\\文本.txt", dir.path() + "\\missing.png", shell32(), std::string()}) {
        // Only the .txt case gets a file written. The missing path must stay missing, and shell32
        // already exists.
        if (none.size() > 4 && none.substr(none.size() - 4) == ".txt") platform::files::writeFileAtomically(none, "plain text");
        EXPECT_FALSE(icons::writeThumbnail(none, dir.path() + "\\none.bmp")) << none;
        EXPECT_FALSE(platform::files::entryExists(dir.path() + "\\none.bmp")) << none;
    }
}

TEST(RenderIconToIco, DrawsAt128OverWhiteAndWhiteBecomesTransparent) {
    TempDir dir;
    const std::string out = dir.path() + "\\画.ico";
    icons::renderIconToIco(shell32(), 3, out);
    const std::string ico = platform::files::readFileOrEmpty(out);
    ASSERT_EQ(ico.size(), 51262u);
    const auto entries = icons::readIconDirectory(ico);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].width, 128);
    auto p = icons::readIconBitmap(icons::imageData(entries[0], ico));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 128);
    ASSERT_EQ(p->height, 128);
    // The icon's transparent surroundings were drawn white and are masked; its body is not.
    int transparent = 0, opaque = 0;
    // Counts pixels by alpha: an alpha of zero means masked, and any other alpha counts as opaque.
    for (std::uint32_t c : p->argb) ((c >> 24) == 0 ? transparent : opaque)++;
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 1000);
    // Pixel 0 is a corner, which lies in the icon's white surroundings and so must be masked.
    EXPECT_EQ(p->argb[0] >> 24, 0u);

    // A negative index names a resource identifier.
    platform::win::UniqueLibrary m(LoadLibraryExW(platform::gbk::widen(shell32()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    int firstId = 0;
    // Looks up a numeric RT_GROUP_ICON id so it can be passed negated. That makes renderIconToIco
    // choose a group by resource id instead of by position.
    EnumResourceNamesW(m.get(), RT_GROUP_ICON, firstNumericName, reinterpret_cast<LONG_PTR>(&firstId));
    ASSERT_GT(firstId, 1);
    icons::renderIconToIco(shell32(), -firstId, out);
    EXPECT_EQ(platform::files::readFileOrEmpty(out).size(), 51262u);

    // Nothing to draw: the file is written empty.
    const std::string text = dir.path() + "\\文本.txt";
    ASSERT_TRUE(platform::files::writeFileAtomically(text, "no icons here"));
    // Each case has nothing to draw: a text file, a position past shell32's groups, and -1, which
    // can name no resource. The output is first filled with "old", so the test proves it is
    // truncated to empty rather than left alone.
    for (auto [file, index] : {std::pair{text, 0}, std::pair{shell32(), 100000}, std::pair{shell32(), -1}}) {
        ASSERT_TRUE(platform::files::writeFileAtomically(out, "old"));
        icons::renderIconToIco(file, index, out);
        EXPECT_TRUE(platform::files::entryExists(out)) << file << " " << index;
        EXPECT_EQ(platform::files::readFileOrEmpty(out), "") << file << " " << index;
    }
}
