/*
 * Builds the parts of an icon file's key: the date-time text and file name the key is digested
 * from, a hexadecimal form of the digest, and a digest that needs no cryptographic provider.
 */
#include "icons/icon_key.h"

#include <cstdint>

namespace icons {

std::string dateTimeText(const LocalTime& t) {
    std::string s = std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日";
    // The chain picks the last nonzero unit: 9:00:07 still shows 9时0分7秒, while 14:30:00 shows
    // 14时30分.
    if (t.second != 0)
        s += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "秒";
    else if (t.minute != 0)
        s += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分";
    else if (t.hour != 0)
        s += std::to_string(t.hour) + "时";
    return s;
}

std::string keySource(std::string_view dateTime, std::string_view fileName, int attempt) {
    std::string s = std::string(dateTime) + std::string(fileName);
    if (attempt > 1) s += "#" + std::to_string(attempt);
    return s;
}

std::string hexDigits(std::string_view digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    for (char c : digest) {
        const auto b = static_cast<unsigned char>(c);
        // The high nibble comes first: byte 0x3c becomes "3c".
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

std::string fallbackDigest(std::string_view bytes) {
    // Two FNV-1a runs with different starting values.
    std::string digest;
    for (std::uint64_t h : {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull}) {
        for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        // Each run appends its 64-bit result low byte first, giving 16 bytes in all.
        for (int i = 0; i < 8; ++i) digest += static_cast<char>((h >> (8 * i)) & 0xFF);
    }
    return digest;
}

}  // namespace icons
