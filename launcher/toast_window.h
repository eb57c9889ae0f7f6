// The toast window: a borderless top-level window that shows one short message in a large font.
#pragma once
#include <windows.h>

#include <functional>
#include <string_view>

#include "platform/handles.h"

namespace launcher {

class ToastWindow {
public:
    // Created hidden, at its designed place and size; its timer's ticks go to `tick`.
    bool create(std::function<void()> tick = {});
    HWND hwnd() const { return hwnd_; }
    HWND label() const { return label_; }
    int dpi() const { return dpi_; }
    // The designed size and font at a DPI (the window keeps its place).
    void setDpi(int dpi);
    // The label's font for a text: the designed one, or for a text too wide for it the largest
    // smaller one in which it fits across the window (an undo's toast names what it undid).
    void fitText(std::string_view text);

private:
    static LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept;

    HWND hwnd_ = nullptr;
    HWND label_ = nullptr;
    int dpi_ = 0;
    std::function<void()> tick_;
    platform::win::UniqueFont font_;    // the designed font, which also measures
    platform::win::UniqueFont smaller_;  // the label's font while a wide text shows
    int smallerHeight_ = 0;
    platform::win::UniqueBrush background_;
};

}  // namespace launcher
