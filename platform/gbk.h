// The program's texts are GBK bytes; Win32 gets UTF-16. Converting with code page 936 (not the
// system's ANSI page) shows the Chinese texts right on every system locale.
#pragma once
#include <string>
#include <string_view>

namespace platform::gbk {

std::wstring widen(std::string_view gbk);
// Characters that GBK cannot hold become '?'.
std::string narrow(std::wstring_view wide);

// Fills a fixed UTF-16 field of a system record with the text's whole characters that fit in
// `byteLimit` bytes, so the field keeps its terminator and never ends in half a character.
void widenInto(wchar_t* field, std::size_t capacity, std::string_view gbk, std::size_t byteLimit);

}  // namespace platform::gbk
