// The program's texts are GBK bytes; Win32 gets UTF-16. Converting with code page 936 (not the
// system's ANSI page) shows the Chinese texts right on every system locale.
#pragma once
#include <string>
#include <string_view>

namespace gbk {

std::wstring widen(std::string_view gbk);
// Characters that GBK cannot hold become '?'.
std::string narrow(std::wstring_view wide);

}  // namespace gbk
