/*
 * Decodes BMP files and the bitmap images inside icon files into top-down 32-bit pixels, with
 * alpha in the top byte and red, green and blue below it, and writes 24-bit BMP files and
 * single-image icon or cursor files. readLayout parses the info header together with its palette
 * or bit masks into a Layout. readRows then decodes the colour rows from a start offset, using the
 * stride and the row direction. readBmp and readIconBitmap differ in where the rows begin and in
 * how alpha is decided. bitmapToIco decodes with readBmp and writes a 24-bit colour block followed
 * by a 1-bit transparency mask.
 */
#include "icons/bitmap_format.h"

#include "icons/byte_io.h"

namespace icons {

namespace {

using namespace bytes;

// These are the sizes of the BMP file header and the 40-byte info header; kRgb and kBitFields are
// the uncompressed and bit-field compression codes.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0, kBitFields = 3;
// Larger pictures are refused rather than allocated: nothing the program shows comes near this.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

struct Masks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

// Where the colour rows lie and how to read one pixel.
struct Layout {
    int width = 0;
    int rows = 0;
    bool topDown = false;
    int bitCount = 0;
    Masks masks;
    std::vector<std::uint32_t> palette;  // 0xFFRRGGBB
    std::size_t stride = 0;
};

// Returns 32 for a zero mask; channel returns before calling it in that case.
int lowestBit(std::uint32_t m) {
    int s = 0;
    while (s < 32 && !(m & (1u << s))) ++s;
    return s;
}

// A channel scaled from its mask's width to 0..255.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = lowestBit(mask);
    const std::uint32_t top = mask >> shift;
    // Scales the field to 0..255 with rounding. For mask 0x7C00: shift 10, top 31, so a field of
    // 16 gives (16·255+15)/31 = 132 and 31 gives 255. The 64-bit product avoids overflow when the
    // mask is wide.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>((value & mask) >> shift) * 255 + top / 2) / top);
}

std::size_t strideOf(int width, int bitCount) {
    // Rows are padded to whole 4-byte words. For example, width 3 at 24 bits needs 72 bits and so
    // takes 12 bytes, and width 10 at 1 bit takes 4 bytes.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32) * 4;
}

// Reads the info header at `at`; an icon image's header counts the colour rows and the mask
// together (halfHeight). `colourAt` receives the position behind the header, bit fields and palette.
std::optional<Layout> readLayout(std::string_view b, std::size_t at, bool halfHeight, std::size_t& colourAt) {
    if (!fits(b, at, kInfoHeaderSize)) return std::nullopt;
    const std::uint32_t headerSize = u32(b, at);
    // Larger headers are accepted, and the palette or masks are then read after the full header
    // size.
    if (headerSize < kInfoHeaderSize || !fits(b, at, headerSize)) return std::nullopt;
    Layout l;
    l.width = i32(b, at + 4);
    const std::int32_t height = i32(b, at + 8);
    l.bitCount = u16(b, at + 14);
    const std::uint32_t compression = u32(b, at + 16);
    const std::uint32_t coloursUsed = u32(b, at + 32);
    // INT32_MIN has no positive counterpart, so it cannot be negated into a row count.
    if (height == INT32_MIN) return std::nullopt;
    l.topDown = height < 0;
    l.rows = l.topDown ? -height : height;
    // An icon's header height counts the colour rows and the mask rows together, so a 32×32 icon
    // stores 64.
    if (halfHeight) l.rows /= 2;
    // The cap of 16M pixels limits the output to 64 MiB of 32-bit pixels.
    if (l.width <= 0 || l.rows <= 0 || static_cast<long long>(l.width) * l.rows > kMaxPixels) return std::nullopt;
    std::size_t next = at + headerSize;

    switch (l.bitCount) {
    case 1: case 4: case 8: {
        if (compression != kRgb) return std::nullopt;
        const std::size_t most = std::size_t{1} << l.bitCount;
        // A count of 0 or one above 2^bits means the full table; at 4 bits that is 16 entries, or
        // 64 bytes.
        const std::size_t count = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
        if (!fits(b, next, 4 * count)) return std::nullopt;
        // The fourth byte of each palette entry is dropped and alpha is forced opaque.
        for (std::size_t i = 0; i < count; ++i) l.palette.push_back(0xFF000000u | (u32(b, next + 4 * i) & 0xFFFFFF));
        next += 4 * count;
        break;
    }
    case 16: case 32:
        if (compression == kBitFields) {
            // After a plain 40-byte header the three masks follow as separate words; larger
            // headers carry them at offsets 40–48, with an alpha mask at 52 only when the header
            // is at least 56 bytes.
            if (headerSize == kInfoHeaderSize) {  // the three masks follow a plain info header
                if (!fits(b, next, 12)) return std::nullopt;
                l.masks = {u32(b, next), u32(b, next + 4), u32(b, next + 8), 0};
                next += 12;
            } else {
                if (headerSize < 52) return std::nullopt;
                l.masks = {u32(b, at + 40), u32(b, at + 44), u32(b, at + 48), headerSize >= 56 ? u32(b, at + 52) : 0};
            }
        } else if (compression == kRgb) {
            // Without bit fields, 16 bits is read as 5-5-5 and 32 bits as 8-8-8 with alpha in the
            // top byte.
            l.masks = l.bitCount == 16 ? Masks{0x7C00, 0x03E0, 0x001F, 0} : Masks{0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
        } else {
            return std::nullopt;
        }
        break;
    case 24:
        if (compression != kRgb) return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    l.stride = strideOf(l.width, l.bitCount);
    colourAt = next;
    return l;
}

// The colour rows at `at` as top-down pixels; alpha is the 32-bit value's alpha bits (0 for
// other depths), for the caller to use or not.
std::optional<Pixels> readRows(std::string_view b, std::size_t at, const Layout& l) {
    // The whole block of rows is checked once, so the per-pixel reads below stay inside it.
    if (!fits(b, at, l.stride * static_cast<std::size_t>(l.rows))) return std::nullopt;
    Pixels p;
    p.width = l.width;
    p.height = l.rows;
    p.argb.resize(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.rows));
    for (int r = 0; r < l.rows; ++r) {
        // r numbers output rows from the top; bottom-up data stores the last picture row first.
        const std::size_t row = at + l.stride * static_cast<std::size_t>(l.topDown ? r : l.rows - 1 - r);
        std::uint32_t* out = &p.argb[static_cast<std::size_t>(r) * static_cast<std::size_t>(l.width)];
        for (int x = 0; x < l.width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            std::uint32_t c = 0;
            switch (l.bitCount) {
            case 1: case 4: case 8: {
                const std::size_t bit = ux * static_cast<std::size_t>(l.bitCount);
                const unsigned byte = u8(b, row + bit / 8);
                // The leftmost pixel sits in the high bits. At 4 bits, x = 2 is the high nibble of
                // byte 1 (shift 4) and x = 3 is its low nibble (shift 0).
                const unsigned index = (byte >> (8 - l.bitCount - bit % 8)) & ((1u << l.bitCount) - 1);
                // An index beyond a short palette reads as opaque black.
                c = index < l.palette.size() ? l.palette[index] : 0xFF000000u;
                break;
            }
            case 24:
                // Each pixel is stored as blue, green, red bytes.
                c = 0xFF000000u | u8(b, row + 3 * ux) | (u8(b, row + 3 * ux + 1) << 8) | (u8(b, row + 3 * ux + 2) << 16);
                break;
            case 16: case 32: {
                const std::uint32_t v = l.bitCount == 16 ? u16(b, row + 2 * ux) : u32(b, row + 4 * ux);
                c = (channel(v, l.masks.alpha) << 24) | (channel(v, l.masks.red) << 16) |
                    (channel(v, l.masks.green) << 8) | channel(v, l.masks.blue);
                break;
            }
            }
            out[x] = c;
        }
    }
    return p;
}

}  // namespace

// Writes an uncompressed 24-bit header, then the rows exactly as given, so the caller supplies
// padded rows in the order that the sign of the height implies. For example, 16 bytes of rows give
// a file size of 70 and a pixel offset of 54.
std::string bmpFileBytes(int width, int height, std::uint32_t imageSize, std::string_view rows) {
    std::string out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + rows.size());
    out += "BM";
    put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + rows.size()));
    put32(out, 0);
    put32(out, kFileHeaderSize + kInfoHeaderSize);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, kRgb);
    put32(out, imageSize);
    for (int i = 0; i < 4; ++i) put32(out, 0);
    out.append(rows);
    return out;
}

std::optional<Pixels> readBmp(std::string_view b) {
    if (!fits(b, 0, kFileHeaderSize) || b.substr(0, 2) != "BM") return std::nullopt;
    std::size_t colourAt = 0;
    auto layout = readLayout(b, kFileHeaderSize, false, colourAt);
    if (!layout) return std::nullopt;
    // The rows start at the file header's pixel offset (byte 10), not directly after the palette.
    auto pixels = readRows(b, u32(b, 10), *layout);
    if (!pixels) return std::nullopt;
    // Alpha stored in a plain BMP is ignored, and every pixel is made opaque.
    for (std::uint32_t& c : pixels->argb) c |= 0xFF000000u;
    return pixels;
}

std::optional<Pixels> readIconBitmap(std::string_view b) {
    std::size_t colourAt = 0;
    auto layout = readLayout(b, 0, true, colourAt);
    if (!layout) return std::nullopt;
    auto pixels = readRows(b, colourAt, *layout);
    if (!pixels) return std::nullopt;

    // A 32-bit image keeps its own alpha only if at least one pixel has non-zero alpha; otherwise
    // the AND mask decides.
    bool hasAlpha = false;
    if (layout->bitCount == 32)
        for (std::uint32_t c : pixels->argb) hasAlpha = hasAlpha || (c >> 24) != 0;
    if (hasAlpha) return pixels;

    const std::size_t maskAt = colourAt + layout->stride * static_cast<std::size_t>(layout->rows);
    const std::size_t maskStride = strideOf(layout->width, 1);
    // A missing or truncated mask leaves every pixel opaque instead of failing.
    const bool hasMask = fits(b, maskAt, maskStride * static_cast<std::size_t>(layout->rows));
    for (int r = 0; r < layout->rows; ++r) {
        const std::size_t row = maskAt + maskStride * static_cast<std::size_t>(layout->topDown ? r : layout->rows - 1 - r);
        for (int x = 0; x < layout->width; ++x) {
            std::uint32_t& c = pixels->argb[static_cast<std::size_t>(r) * static_cast<std::size_t>(layout->width) +
                                            static_cast<std::size_t>(x)];
            // A set mask bit marks a transparent pixel, and that pixel becomes 0, fully
            // transparent black.
            const bool transparent = hasMask && ((u8(b, row + static_cast<std::size_t>(x) / 8) >> (7 - x % 8)) & 1);
            c = transparent ? 0 : (c | 0xFF000000u);
        }
    }
    return pixels;
}

// Pixels whose colour equals `transparent` (compared as 0x00BBGGRR) get a mask bit, and their
// colour bytes stay zero.
std::optional<std::string> bitmapToIco(std::string_view bmp, std::uint32_t transparent, bool cursor, int hotspotX,
                                       int hotspotY) {
    const auto pixels = readBmp(bmp);
    if (!pixels) return std::nullopt;
    const int w = pixels->width, h = pixels->height;
    // The directory stores width and height in one byte each, so 255 is the largest size accepted.
    if (w > 255 || h > 255) return std::nullopt;
    // 3w + w mod 4 is always a multiple of 4; for w = 5 that is 15 + 1 = 16 bytes.
    const std::size_t pad = static_cast<std::size_t>(w % 4);
    const std::size_t colourRow = 3 * static_cast<std::size_t>(w) + pad;
    const std::size_t maskRow = 4 * ((static_cast<std::size_t>(w) + 31) / 32);
    const std::size_t colourSize = static_cast<std::size_t>(h) * colourRow;
    const std::size_t maskSize = static_cast<std::size_t>(h) * maskRow;

    std::string out;
    put16(out, 0);
    // The directory holds a reserved word, then type 1 for an icon or 2 for a cursor, then one
    // image.
    put16(out, cursor ? 2 : 1);
    put16(out, 1);
    put8(out, static_cast<unsigned>(w));
    put8(out, static_cast<unsigned>(h));
    put8(out, 0);
    put8(out, 0);
    // For a cursor these two fields hold the hotspot; for an icon they hold 1 plane and 24 bits.
    put16(out, cursor ? static_cast<unsigned>(hotspotX) & 0xFF : 1);
    put16(out, cursor ? static_cast<unsigned>(hotspotY) & 0xFF : 24);
    put32(out, static_cast<std::uint32_t>(kInfoHeaderSize + colourSize + maskSize));
    // The image starts at byte 22, after the 6-byte directory and its one 16-byte entry.
    put32(out, 22);

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(w));
    // The header height is doubled to count the mask rows, matching what readLayout halves.
    put32(out, static_cast<std::uint32_t>(2 * h));
    put16(out, 1);
    put16(out, 24);
    put32(out, kRgb);
    put32(out, static_cast<std::uint32_t>(colourSize));
    for (int i = 0; i < 4; ++i) put32(out, 0);

    const std::size_t colourAt = out.size();
    const std::size_t maskAt = colourAt + colourSize;
    // Zero-filling leaves the transparent pixels' colour, the row padding and the clear mask bits
    // at 0.
    out.resize(maskAt + maskSize, '\0');
    for (int r = 0; r < h; ++r) {
        const int y = h - 1 - r;  // bottom row first
        std::size_t c = colourAt + static_cast<std::size_t>(r) * colourRow;
        std::size_t m = maskAt + static_cast<std::size_t>(r) * maskRow;
        unsigned bit = 128, collected = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t argb = pixels->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                                    static_cast<std::size_t>(x)];
            // As a colour value 0x00BBGGRR, red in the low byte.
            const std::uint32_t colour = ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
            if (colour == transparent) {
                collected |= bit;
            } else {
                // Bytes are stored as blue, green, red.
                out[c] = static_cast<char>(colour >> 16);
                out[c + 1] = static_cast<char>((colour >> 8) & 0xFF);
                out[c + 2] = static_cast<char>(colour & 0xFF);
            }
            c += 3;
            bit >>= 1;
            // A mask byte is stored after every 8 pixels, with the leftmost pixel in its top bit.
            if (bit == 0) {
                out[m++] = static_cast<char>(collected);
                bit = 128;
                collected = 0;
            }
        }
        // A row whose width is not a multiple of 8 stores its last partial byte here; for w = 5
        // that byte holds bits 128 down to 8.
        if (bit != 128) out[m] = static_cast<char>(collected);
    }
    return out;
}

}  // namespace icons
