// What the icon picker offers for an icon file: one entry per image, labelled with its position
// in the directory and its size (3_48*48, or 5_256*256_png40125 for a PNG image), holding the
// bytes that are written when the user keeps it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "icons/ico_format.h"

namespace editors::picker {

struct Entry {
    std::string label;
    std::string bytes;  // the image as a file of its own (singleImageBytes)
};

// position counts from 1 in directory order.
std::string entryLabel(int position, const icons::IconEntry& entry);

// The images of an icon file worth offering, in directory order: an entry without image bytes
// (size below 1, data outside the file, a PNG too short to be one) is left out, and so is every
// entry of a directory that runs past the data. PNG data alone (what reducing leaves of a PNG
// image) is its one image. Anything else (a BMP thumbnail, no data) offers nothing.
std::vector<Entry> listEntries(std::string_view fileBytes);

}  // namespace editors::picker
