// What the benchmarks that work on a catalogue share: a scratch run folder with its data folder,
// removed with everything in it at the end; plain writes of fixture files; an icon file of one
// colour; and a pump of the window messages a layout left behind.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/handles.h"

namespace bench {

// A 32x32 32-bit single-image icon of one colour: 4,286 bytes, like a reduced program icon.
inline std::string iconFile(unsigned colour) {
    const int size = 32;
    std::string image;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) image += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto put16 = [&](std::uint16_t v) { image += static_cast<char>(v & 0xFF); image += static_cast<char>(v >> 8); };
    put32(40); put32(size); put32(size * 2); put16(1); put16(32); put32(0); put32(size * size * 4);
    put32(0); put32(0); put32(0); put32(0);
    for (int i = 0; i < size * size; ++i) put32(0xFF000000u | colour);
    image.append(static_cast<std::size_t>(4 * size), '\0');
    std::string file;
    auto f16 = [&](std::uint16_t v) { file += static_cast<char>(v & 0xFF); file += static_cast<char>(v >> 8); };
    auto f32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) file += static_cast<char>((v >> (8 * i)) & 0xFF); };
    f16(0); f16(1); f16(1);
    file += static_cast<char>(size); file += static_cast<char>(size); file += '\0'; file += '\0';
    f16(1); f16(32); f32(static_cast<std::uint32_t>(image.size())); f32(22);
    return file + image;
}

// Plain writes: making thousands of fixture files needs no durability.
inline void writePlain(const std::string& path, const std::string& bytes) {
    win::UniqueFile f(CreateFileW(gbk::widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD n = 0;
    WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
}

struct Folder {
    std::string path;
    Folder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        std::wstring p = std::wstring(base) + L"tessarin-bench-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(p.c_str(), nullptr);
        path = gbk::narrow(p);
        files::createDirectory(path + "\\data");
    }
    // Leave no files behind.
    ~Folder() {
        const std::string data = path + "\\data\\";
        for (const std::string& f : files::listDirectory(data + "*")) files::deleteFile(data + f);
        RemoveDirectoryW(gbk::widen(data).c_str());
        RemoveDirectoryW(gbk::widen(path).c_str());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

inline void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace bench
