// The picture control: a window of our own class that shows ICO, BMP or PNG bytes (recognised
// by their content, a PNG inside an icon file included), scaled to its size with good filtering.
// A picture is decoded once, when it is first painted, and drawn at each size once; controls
// share it. Bytes given directly are shared by their bytes; the tiles' pictures are shared by
// their icon file's name (picture_cache.h), which costs no hashing of bytes. Its mouse events reach the parent as controls::kMouseMessage, like the program's labels.
#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

namespace icons::picture {

// A picture that controls can share: the bytes, and their drawings at the sizes shown.
struct Picture;
// A picture of these bytes, drawn when first painted.
std::shared_ptr<Picture> pictureOf(std::string bytes);
// The memory a picture holds, for a cache's budget.
std::size_t sizeOf(const Picture& picture);
const std::string& bytesOf(const Picture& picture);

HWND create(HWND parent, int x, int y, int width, int height, bool visible, int id = 0);
// Shows the bytes; empty bytes (or bytes that are no picture) show nothing.
void setPicture(HWND control, std::string bytes);
// Shows a shared picture (null shows nothing).
void setPicture(HWND control, std::shared_ptr<Picture> picture);
// The bytes the control shows now (empty when none).
const std::string& pictureBytes(HWND control);
// Forgets every decoded picture (the catalogue reloads).
void dropDecodedPictures();

}  // namespace icons::picture
