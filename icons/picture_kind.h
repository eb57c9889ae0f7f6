// What picture a run of bytes holds, told by content rather than by any file name, and which
// image of an icon file to show at a given size.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "icons/ico_format.h"

namespace icons {

enum class PictureKind { Empty, Png, Bmp, Icon, Other };

PictureKind pictureKindOf(std::string_view bytes);

// The image that draws best at `size` pixels: the smallest one at least that wide, else the
// widest; on equal widths the one with more bytes (more colour). Nothing when no entry has data.
std::optional<IconEntry> iconImageForSize(std::string_view fileBytes, int size);
// That image as an icon file of its own (one directory entry, a PNG image's data as it is);
// empty when there is none.
std::string iconFileForSize(std::string_view fileBytes, int size);

}  // namespace icons
