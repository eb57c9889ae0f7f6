// The picture control: a window of our own class that shows ICO, BMP or PNG bytes (recognised
// by their content, a PNG inside an icon file included), scaled to its size with good filtering.
// Decoded pictures are cached by their bytes, so showing the same bytes again decodes nothing.
// Its mouse events reach the parent as controls::kMouseMessage, like the program's labels.
#pragma once
#include <windows.h>

#include <string>

namespace icons::picture {

HWND create(HWND parent, int x, int y, int width, int height, bool visible, int id = 0);
// Shows the bytes; empty bytes (or bytes that are no picture) show nothing.
void setPicture(HWND control, std::string bytes);
// The bytes the control shows now (empty when none).
const std::string& pictureBytes(HWND control);
// Forgets every decoded picture (the catalogue reloads).
void dropDecodedPictures();

}  // namespace icons::picture
