/*
 * Converts between GBK bytes and UTF-16 with code page 936, each conversion asking first for the
 * length and then filling a buffer of that length.
 */
#include "platform/gbk.h"

#include <windows.h>

#include <cwchar>

#include "platform/text_rules.h"

namespace platform::gbk {

namespace {
constexpr UINT kCodePage = 936;
}

std::wstring widen(std::string_view s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(kCodePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    // A failed length call gives 0, and with it an empty string rather than a negative size.
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(kCodePage, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::string narrow(std::wstring_view w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(kCodePage, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, "?", nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(kCodePage, 0, w.data(), static_cast<int>(w.size()), out.data(), n, "?", nullptr);
    return out;
}

void widenInto(wchar_t* field, std::size_t capacity, std::string_view s, std::size_t byteLimit) {
    if (capacity == 0) return;
    std::size_t end = 0;
    while (end < s.size()) {
        // Steps by whole characters and stops before the one that would pass byteLimit: with a
        // limit of 3 and two double-byte characters, end stops at 2.
        const std::size_t next = end + text::characterLength(s, end);
        if (next > byteLimit) break;
        end = next;
    }
    const std::wstring wide = widen(s.substr(0, end));
    wcsncpy(field, wide.c_str(), capacity - 1);
    // Terminated even when wcsncpy filled all capacity-1 units.
    field[capacity - 1] = L'\0';
}

}  // namespace platform::gbk
