// Little-endian fields of the icon and bitmap formats. Readers take a position that the caller
// has checked against the size; `fits` is that check, written so that it cannot overflow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace icons::bytes {

inline bool fits(std::string_view b, std::size_t at, std::size_t count) {
    return at <= b.size() && count <= b.size() - at;
}

inline std::uint8_t u8(std::string_view b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }
inline std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(u8(b, at) | (u8(b, at + 1) << 8));
}
inline std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}
inline std::int32_t i32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

inline void put8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
inline void put16(std::string& out, unsigned v) { put8(out, v); put8(out, v >> 8); }
inline void put32(std::string& out, std::uint32_t v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }

}  // namespace icons::bytes
