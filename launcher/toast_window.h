// The toast window: a borderless top-level window that shows one short message in a large font.
#pragma once
#include <windows.h>

#include "platform/handles.h"

class ToastWindow {
public:
    // Created hidden, at its designed place and size.
    bool create();
    HWND hwnd() const { return hwnd_; }
    HWND label() const { return label_; }

private:
    static LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    HWND label_ = nullptr;
    win::UniqueFont font_;
    win::UniqueBrush background_;
};
