// One-line owners for every handle the program holds, so that nothing leaks on an early return.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <utility>

namespace platform::win {

// InvalidValue is the empty value of the handle: -1 for file and find handles, which report
// failure as INVALID_HANDLE_VALUE, and 0 for the rest.
template <typename T, auto Release, std::intptr_t InvalidValue = 0>
class UniqueHandle {
    // Built from an integer, so -1 can name INVALID_HANDLE_VALUE for a pointer-typed handle.
    static T Invalid() { return (T)(InvalidValue); }

public:
    UniqueHandle() = default;
    explicit UniqueHandle(T h) : h_(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        // The self check keeps a self-move from closing the handle it holds.
        if (this != &o) reset(std::exchange(o.h_, Invalid()));
        return *this;
    }
    ~UniqueHandle() { reset(); }

    T get() const { return h_; }
    explicit operator bool() const { return h_ != Invalid(); }
    // Gives up ownership without closing; the caller must then close the handle.
    T release() { return std::exchange(h_, Invalid()); }
    void reset(T h = Invalid()) {
        // The handle held is closed before the new one is taken; an empty handle is never passed
        // to Release.
        if (h_ != Invalid()) Release(h_);
        h_ = h;
    }
    // Closes what is held and hands the empty slot to a call that writes a handle through a
    // pointer.
    T* put() { reset(); return &h_; }

private:
    T h_ = Invalid();
};

inline void closeFindHandle(HANDLE h) { FindClose(h); }
inline void closeRegKey(HKEY k) { RegCloseKey(k); }
inline void deleteGdiObject(HGDIOBJ o) { DeleteObject(o); }

using UniqueFile = UniqueHandle<HANDLE, CloseHandle, -1>;
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using UniqueFind = UniqueHandle<HANDLE, closeFindHandle, -1>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;
using UniqueMenu = UniqueHandle<HMENU, DestroyMenu>;
using UniqueBitmap = UniqueHandle<HBITMAP, deleteGdiObject>;
using UniqueFont = UniqueHandle<HFONT, deleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, deleteGdiObject>;
using UniqueDC = UniqueHandle<HDC, DeleteDC>;
using UniqueKey = UniqueHandle<HKEY, closeRegKey>;
using UniqueLibrary = UniqueHandle<HMODULE, FreeLibrary>;
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalFree>;

// The DC of a window, released with it.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND w) : w_(w), dc_(GetDC(w)) {}
    // A failed GetDC leaves dc_ null, and nothing is released.
    ~ScopedGetDC() { if (dc_) ReleaseDC(w_, dc_); }
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;
    HDC get() const { return dc_; }
private:
    HWND w_;
    HDC dc_;
};

// An object selected into a DC, put back on the way out.
class ScopedSelect {
public:
    // A null object selects nothing and restores nothing; otherwise the previous object is put
    // back on destruction, so the DC no longer holds the caller's object when that is deleted.
    ScopedSelect(HDC dc, HGDIOBJ o) : dc_(dc), old_(o ? SelectObject(dc, o) : nullptr) {}
    ~ScopedSelect() { if (old_) SelectObject(dc_, old_); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
private:
    HDC dc_;
    HGDIOBJ old_;
};

// A COM interface pointer, released with it.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~ComPtr() { reset(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Releases the old pointer before handing its address to a call that fills it.
    T** put() { reset(); return &p_; }
    // For calls that take void**, such as CoCreateInstance and QueryInterface.
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    void reset() { if (p_) { p_->Release(); p_ = nullptr; } }
private:
    T* p_ = nullptr;
};

// COM initialised on this thread for the scope's life (apartment-threaded, as the shell wants).
class ComScope {
public:
    // SUCCEEDED is true for S_OK and for S_FALSE (COM already initialised on this thread), and
    // each must be balanced by CoUninitialize; a failure, such as a different apartment model
    // already set, leaves ok_ false and skips it.
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComScope() { if (ok_) CoUninitialize(); }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
private:
    bool ok_;
};

}  // namespace platform::win
