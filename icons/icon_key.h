// The key that names an icon file: 32 lowercase hexadecimal digits of the MD5 digest of the
// local date and time as text followed by the path's file name.
#pragma once
#include <string>
#include <string_view>

namespace icons {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// 2023年7月5日9时3分7秒: the time part stops at the last unit that is not 0 (14时 at 14:00:00,
// nothing at midnight); numbers without leading zeros.
std::string dateTimeText(const LocalTime& t);

// The bytes a key is digested from. The first attempt is the date and time followed by the file
// name; when that key is taken (a file of the same name in the same second), later attempts
// append "#" and the attempt's number.
std::string keySource(std::string_view dateTime, std::string_view fileName, int attempt);

// Two lowercase hexadecimal digits per byte, most significant first.
std::string hexDigits(std::string_view digest);

// A 16-byte stand-in digest for a system without a cryptographic provider.
std::string fallbackDigest(std::string_view bytes);

}  // namespace icons
