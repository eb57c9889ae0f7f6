// The autostart value and its messages: pure rules of the autostart entry.
#pragma once
#include <string>
#include <string_view>

namespace shell::autostart_rules {

inline constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kValueName = "tessarin";

inline constexpr const char* kSetMessage = "已设置开机启动！";
inline constexpr const char* kRemovedMessage = "已去除开机启动！";
inline constexpr const char* kFailedMessage = "错误！（请使用管理员权限运行本程序）";

// The data written: the program's path in quotes. Unquoted, a path with blanks such as
// C:\Program Files\x.exe would let Windows start C:\Program.exe at logon.
std::string runValueFor(std::string_view programPath);

// The value starts this program: its path exactly (case matters), quoted or bare, so that a
// value written by an older copy without quotes still counts.
bool runValueMatches(std::string_view value, std::string_view programPath);

}  // namespace shell::autostart_rules
